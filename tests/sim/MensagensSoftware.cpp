/*
 * Builds the messages of software clients and reads the replies they get. Addressed commands all
 * pass through montarComandoSoftware, which joins type, sub, id and payload with commas; the
 * console frame instead starts with "{" and ends in an XOR byte. The readers return nullopt for a
 * message of another form, so one message can be tried against several of them.
 */
#include "sim/MensagensSoftware.h"

#include "sim/Bytes.h"

namespace sim {

namespace {
const QByteArray Etiqueta = "KRV";
constexpr quint8 MarcaCota = 0x80;
}  // namespace

QByteArray montarAnuncioConsole() { return "<"; }

QByteArray montarAnuncioReplica(char digitoCota, const QByteArray& meio) {
    // Five bytes whatever the length of meio: "7" and digit '2' give "Y7002".
    return "Y" + meio.left(3).leftJustified(3, '0') + QByteArray(1, digitoCota);
}

QByteArray montarSaudacaoProgramador(TipoProgramador tipo) {
    switch (tipo) {
        case TipoProgramador::Painel: return "RAPIX";
        case TipoProgramador::Modulo: return "PROGRA";
        default: return {};
    }
}

QByteArray montarComandoSoftware(quint8 tipo, const QByteArray& sub, const QByteArray& id, const QByteArray& carga) {
    // Nothing is escaped, so a comma inside sub or id would look like a separator.
    return umByte(tipo) + ',' + sub + ',' + id + ',' + carga;
}

QByteArray montarComandoSoftwareConsole(const QByteArray& id, const QByteArray& corpo) {
    return montarComandoSoftware(0xAE, " ", id, corpo);
}

QByteArray montarComandoConsole(quint8 operacao, const QByteArray& id) {
    // The second byte is fixed, not computed from id: it equals the frame's size for an id of 10
    // bytes, 5 + 10 + 1 = 16.
    const QByteArray q = "{" + umByte(0x10) + umByte(0x00) + umByte(0xAE) + umByte(operacao) + id;
    return q + umByte(xorDe(q));
}

QByteArray montarConsultaOnLine(quint8 sub, const QByteArray& id) {
    return montarComandoSoftware(0xB3, umByte(sub), id, {});
}

QByteArray montarQuadroEnderecado(quint8 sub, const QByteArray& id, const QByteArray& quadro) {
    return montarComandoSoftware(0xB3, umByte(sub), id, quadro);
}

QByteArray montarReenvio() { return umByte(0xA9); }

QByteArray montarConfirmacaoReplicacao(const QList<qint64>& ids) {
    QByteArray m;
    // The marker goes before each id and nothing closes the last: 7 and 12 give 0xB0 "7" 0xB0
    // "12". An empty list gives an empty message.
    for (qint64 id : ids) m += umByte(0xB0) + QByteArray::number(id);
    return m;
}

QByteArray montarRespostaKRV(RespostaKRV r) { return Etiqueta + umByte(quint8(r)); }

std::optional<RespostaKRV> lerRespostaKRV(const QByteArray& mensagem) {
    if (mensagem.size() != 4 || !mensagem.startsWith(Etiqueta)) return std::nullopt;
    for (RespostaKRV r : {RespostaKRV::Aceito, RespostaKRV::OffLine, RespostaKRV::NaoCadastrado})
        if (byteEm(mensagem, 3) == quint8(r)) return r;
    return std::nullopt;
}

QByteArray montarRespostaCota(int cota) { return umByte(MarcaCota) + QByteArray::number(cota) + umByte(MarcaCota); }

std::optional<int> lerRespostaCota(const QByteArray& mensagem) {
    // At least 3 bytes leave one between the markers, so digitos.front() below has a byte to read.
    if (mensagem.size() < 3 || byteEm(mensagem, 0) != MarcaCota || byteEm(mensagem, mensagem.size() - 1) != MarcaCota)
        return std::nullopt;
    bool ok = false;
    const QByteArray digitos = mensagem.mid(1, mensagem.size() - 2);
    const int cota = digitos.toInt(&ok);
    // toInt accepts a leading sign, which montarRespostaCota writes only for negative values;
    // signed text is refused here.
    if (!ok || digitos.front() == '+' || digitos.front() == '-') return std::nullopt;
    return cota;
}

std::optional<QByteArray> lerMensagemDoDispositivo(const QByteArray& mensagem, const QByteArray& id) {
    const QByteArray inicio = Etiqueta + id;
    // A message that ends right after the id carries nothing and counts as no match.
    if (!mensagem.startsWith(inicio) || mensagem.size() == inicio.size()) return std::nullopt;
    return mensagem.mid(inicio.size());
}

bool isConfirmacaoConsole(const QByteArray& mensagem) {
    static const QByteArray bytes = QByteArray("6ACDHKLO{") + umByte(0x83) + umByte(0x8F);
    if (mensagem.isEmpty()) return false;
    // The first byte decides, but the tag counts at any position.
    return bytes.contains(mensagem.at(0)) || mensagem.contains(Etiqueta);
}

}  // namespace sim
