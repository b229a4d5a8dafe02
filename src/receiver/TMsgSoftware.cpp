/*
 * Takes apart what the software clients send, keeping no state between calls. Text commands enter
 * through TComandoSoftware::Ler, which picks the layout from the first byte and lets Separar cut
 * out the fields. Binary frames are recognised by QuadroDeSoftware from the command byte alone,
 * and are read by TQuadroConsole::Ler or TQuadroRepasse::Ler, which both put them through
 * QuadroInteiro before taking a field. Malformed input gives nullopt, not an exception.
 */
#include "receiver/TMsgSoftware.h"

#include "data/KRVUtils.h"

namespace rx {

using namespace dados;

namespace {

constexpr char Separador = ',';
constexpr int TamanhoMinimoQuadro = 5;  // '{', LEN, SEQ, CMD, XOR
constexpr int TamanhoId = 10;
// Positions from 0: the console frame's operation and identifier, the relay
// frame's identifier and inner frame.
constexpr int PosOperacao = 4;
constexpr int PosIdConsole = 5;
constexpr int PosIdRepasse = 4;
constexpr int PosInterno = PosIdRepasse + TamanhoId;
constexpr quint8 CmdRepasse = 0xAF;

constexpr quint8 TipoReenvio = 0xA9;
constexpr quint8 TipoConsole = 0xAE;
constexpr quint8 TipoProgramador = 0xB3;
constexpr quint8 SubEnviarPainel = 0xB3;
constexpr quint8 SubEnviarModulo = 0xB4;
constexpr quint8 SubConsultaPainel = 0xCC;
constexpr quint8 SubConsultaModulo = 0xCD;

// The cast matters where char is signed: 0xAE would otherwise be read as -82 and match none of the
// constants above. The position is not checked, so callers test the size first.
quint8 Byte(const QByteArray& dados, int posicao) { return static_cast<quint8>(dados[posicao]); }

// "{", its own length, and the XOR of the bytes before the last one in the last.
bool QuadroInteiro(const QByteArray& q) {
    // The size test must come first, as it protects the reads of bytes 0 and 1. The length is a
    // single byte, so a frame over 255 bytes can't pass.
    return q.size() >= TamanhoMinimoQuadro && q[0] == '{' && Byte(q, 1) == q.size() &&
           krv::CheckSum(q.chopped(1)) == Byte(q, q.size() - 1);
}

}  // namespace

std::optional<TMsgSoftware> TMsgSoftware::Separar(const QByteArray& comando) {
    QByteArray campos[3];
    qsizetype inicio = 0;
    for (QByteArray& campo : campos) {
        // With the bytes 0xAE ',' 'X' ',' '1' '2' ',' 'L', the separators are found at 1, 3 and 6:
        // the id is "12" and the payload starts at 7. Starting one past inicio also means that
        // none of the three fields is ever empty.
        const qsizetype separador = comando.indexOf(Separador, inicio + 1);
        if (separador < 0) return std::nullopt;
        campo = comando.mid(inicio, separador - inicio);
        inicio = separador + 1;
    }
    return TMsgSoftware{campos[0], campos[1], QString::fromLatin1(campos[2]), comando.mid(inicio)};
}

TPedidoConsole PedidoDoConsole(char operacao) {
    switch (operacao) {
        case 'L': return TPedidoConsole::Desconectar;
        case 'M': return TPedidoConsole::AtualizarKeepAlive;
        case 'N': return TPedidoConsole::Bloquear;
        default: return TPedidoConsole::Enviar;
    }
}

bool TComandoSoftware::EhComando(const QByteArray& dados) {
    if (dados.isEmpty()) return false;
    const quint8 tipo = Byte(dados, 0);
    return tipo == TipoReenvio || tipo == TipoConsole || tipo == TipoProgramador;
}

std::optional<TComandoSoftware> TComandoSoftware::Ler(const QByteArray& dados) {
    if (!EhComando(dados)) return std::nullopt;
    TComandoSoftware comando;
    if (Byte(dados, 0) == TipoReenvio) {
        if (dados.size() != 1) return std::nullopt;
        comando.pedido = TPedido::Reenviar;
        return comando;
    }
    const std::optional<TMsgSoftware> msg = TMsgSoftware::Separar(dados);
    if (!msg) return std::nullopt;
    comando.id = msg->Id;
    comando.carga = msg->Carga;
    if (Byte(dados, 0) == TipoConsole) {
        // The payload may be empty, when the third separator ends the message, so this test has to
        // precede the read of its first byte. That byte stays in carga as well.
        if (msg->Carga.isEmpty()) {
            comando.pedido = TPedido::ConsoleSemConteudo;
        } else {
            comando.pedido = TPedido::Console;
            comando.pedidoConsole = PedidoDoConsole(msg->Carga[0]);
        }
        return comando;
    }
    // Sub holds at least one byte, as Separar guarantees, so reading the first is within bounds.
    // Further bytes in it are ignored.
    switch (Byte(msg->Sub, 0)) {
        case SubEnviarPainel:
        case SubEnviarModulo: comando.pedido = TPedido::Enviar; break;
        case SubConsultaPainel:
        case SubConsultaModulo: comando.pedido = TPedido::ConsultarOnLine; break;
        default: comando.pedido = TPedido::Nenhum; break;
    }
    return comando;
}

bool QuadroDeSoftware(const QByteArray& quadro) {
    return quadro.size() >= TamanhoMinimoQuadro &&
           (Byte(quadro, 3) == TQuadroConsole::Comando || Byte(quadro, 3) == CmdRepasse);
}

std::optional<TQuadroConsole> TQuadroConsole::Ler(const QByteArray& quadro) {
    // QuadroInteiro goes first because it ensures the command byte exists. In 16 bytes the
    // operation is at 4, the identifier at 5 to 14 and the check byte at 15.
    if (!QuadroInteiro(quadro) || quadro.size() != Tamanho || Byte(quadro, 3) != TQuadroConsole::Comando)
        return std::nullopt;
    return TQuadroConsole{quadro[PosOperacao], QString::fromLatin1(quadro.mid(PosIdConsole, TamanhoId))};
}

std::optional<TQuadroRepasse> TQuadroRepasse::Ler(const QByteArray& quadro) {
    // The smallest relay frame is 20 bytes: 14 up to the inner frame, 5 for the shortest inner
    // frame and 1 for the outer check byte.
    if (!QuadroInteiro(quadro) || quadro.size() < PosInterno + TamanhoMinimoQuadro + 1 || Byte(quadro, 3) != CmdRepasse)
        return std::nullopt;
    // All between the identifier and the outer check byte must be one frame: its own length byte
    // has to equal this size, so stray bytes around it make the relay frame fail.
    const QByteArray interno = quadro.mid(PosInterno, quadro.size() - PosInterno - 1);
    if (!QuadroInteiro(interno)) return std::nullopt;
    return TQuadroRepasse{QString::fromLatin1(quadro.mid(PosIdRepasse, TamanhoId)), interno};
}

protocolo::TTipoProduto TQuadroRepasse::Remetente() const { return protocolo::TipoDoRepasse(ComandoInterno()); }

}  // namespace rx
