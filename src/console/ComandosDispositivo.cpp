/*
 * Turns an operator's command into the bytes for one device. MontaComando finds the command's row
 * in a fixed table, lets IsProtocoloNovo choose the protocol, and wraps the row's operation with
 * QuadroComando or its body with ComandoSoftware. A T520 Ethernet module's own frame is not sent
 * bare: it travels as the body of the software command. A command without a form for the device
 * gives nothing, so callers must test the result.
 */
#include "console/ComandosDispositivo.h"

#include <QStringList>
#include <array>

#include "data/KRVUtils.h"

namespace console {

namespace {

const QStringList SempreNovos{"ZENTRA100MORV", "T-520+", "ZENTRA20MORV", "ZENTRAGRELM32"};
const QStringList NovosDesdeVersao5{"ZENTRA32ZOLT"};
const QStringList NovosDesdeVersao6{"ZENTRA20/ORVEL", "ZENTRA20ETHERNET", "ZENTRA8ORVEL"};

const QString T520Ethernet = "T520ETHERNET";

// A T520 Ethernet module's own frame: 0xB3, the command, five parameters and
// the XOR of the seven bytes before it.
QByteArray QuadroModulo(quint8 comando, quint8 parametro) {
    QByteArray quadro;
    // Only the first parameter varies and the other four are zero: command 0x36 with parameter 1
    // gives B3 36 01 00 00 00 00 and the XOR 84.
    quadro.append(char(0xB3)).append(char(comando)).append(char(parametro)).append(4, '\0');
    quadro.append(char(dados::krv::CheckSum(quadro)));
    return quadro;
}

// One row per command: its body for older-protocol devices (empty: none), its
// body for the T520 Ethernet module when it differs, and its operation in the
// new-protocol frame (0: none).
struct TFormasComando {
    TComando comando;
    QByteArray corpo;
    QByteArray corpoT520Ethernet;
    quint8 operacao;
};

const std::array<TFormasComando, 11>& Formas() {
    static const std::array<TFormasComando, 11> formas{{
        {TComando::UpDownload, "D", QuadroModulo(0x36, 1), 0},
        {TComando::CancelarUpDownload, "H", QuadroModulo(0x36, 2), 0},
        {TComando::Pgm1, "O", QuadroModulo(0x36, 3), 0},
        {TComando::Pgm2, QByteArray(1, char(0x8F)), QuadroModulo(0x36, 3), 0},
        {TComando::AtualizarT520, "A", QuadroModulo(0x93, 0), 0},
        {TComando::Reiniciar, "K", {}, 0},
        {TComando::Desconectar, "L", {}, 'L'},
        {TComando::AtualizarZentra20, QuadroModulo(0x93, 0), {}, 0},
        {TComando::AtualizarNovoProtocolo, {}, {}, 0x93},
        {TComando::AvisoAlteracao, "M", {}, 'M'},
        {TComando::Bloqueio, "N", {}, 'N'},
    }};
    return formas;
}

// Each TComando value needs a row in Formas: falling out of the loop reaches Q_UNREACHABLE, which
// is undefined behaviour.
const TFormasComando& FormasDe(TComando comando) {
    for (const auto& f : Formas())
        if (f.comando == comando) return f;
    Q_UNREACHABLE();
}

}  // namespace

std::optional<int> DigitoVersao(const QString& versao) {
    QString limpa = versao;
    limpa.remove(QChar('.')).remove(QChar('B'), Qt::CaseInsensitive);
    // isDigit also accepts digits of other scripts; the bound at '9' refuses them, so that
    // subtracting '0' stays within 0 to 9. "b6.02" becomes "602" and gives 6.
    if (limpa.isEmpty() || !limpa.at(0).isDigit() || limpa.at(0).unicode() > '9') return std::nullopt;
    return limpa.at(0).unicode() - '0';
}

bool IsProtocoloNovo(const QString& tipo, const QString& versao) {
    if (SempreNovos.contains(tipo)) return true;
    // A version without a digit becomes 0, below both thresholds.
    const int digito = DigitoVersao(versao).value_or(0);
    return (NovosDesdeVersao5.contains(tipo) && digito >= 5) || (NovosDesdeVersao6.contains(tipo) && digito >= 6);
}

QByteArray ComandoSoftware(const QByteArray& id, const QByteArray& corpo) {
    return QByteArray(1, char(0xAE)) + ", ," + id + ',' + corpo;
}

std::optional<QByteArray> QuadroComando(quint8 operacao, const QByteArray& id) {
    constexpr int TamanhoId = 10;
    if (id.size() != TamanhoId) return std::nullopt;
    // The length is given because the 0x00 byte would otherwise end the literal after two bytes. 4
    // + 1 + 10 + 1 makes the 16 bytes.
    QByteArray quadro("{\x10\x00\xAE", 4);
    quadro.append(char(operacao)).append(id);
    quadro.append(char(dados::krv::CheckSum(quadro)));
    return quadro;
}

std::optional<QByteArray> MontaComando(TComando comando, const TDispositivoComandado& dispositivo) {
    const TFormasComando& formas = FormasDe(comando);
    if (IsProtocoloNovo(dispositivo.tipo, dispositivo.versao)) {
        if (formas.operacao == 0) return std::nullopt;
        return QuadroComando(formas.operacao, dispositivo.id);
    }
    // The module body wins only where the row has one: Pgm1 for a T520ETHERNET uses the 0xB3
    // frame, while Reiniciar falls back to "K".
    const QByteArray& corpo = dispositivo.tipo == T520Ethernet && !formas.corpoT520Ethernet.isEmpty()
                                  ? formas.corpoT520Ethernet
                                  : formas.corpo;
    if (corpo.isEmpty()) return std::nullopt;
    return ComandoSoftware(dispositivo.id, corpo);
}

}  // namespace console
