/*
 * Builds the log records as byte arrays and hands them back, writing nothing itself. Records are
 * lists of parts given to linhas, which ends each part with CR LF; the last part is the single
 * blank that closes the record. Message bytes are joined in without conversion, so a CR LF inside
 * them also breaks the line in the log.
 */
#include "platform/RegistrosDeLog.h"

#include <initializer_list>

namespace platform::registros {

namespace {

QByteArray linhas(std::initializer_list<QByteArray> partes) {
    QByteArray texto;
    for (const QByteArray& linha : partes) texto += linha + "\r\n";
    return texto;
}

// The part shared by both directions; the quantity counts the bytes of dados alone, not the label.
QByteArray bruto(const QByteArray& titulo, const QByteArray& carimbo, const QByteArray& rotulo,
                 const QByteArray& dados) {
    return linhas({titulo, carimbo + "     Quantidade: " + QByteArray::number(dados.size()), rotulo + dados,
                   linhaHex(dados), " "});
}

}  // namespace

QByteArray linhaHex(const QByteArray& dados) {
    QByteArray linha = "Hex: ";
    // Always two digits, so byte 0x0A gives " [0A]"; without data only "Hex: " remains.
    for (const char byte : dados) linha += " [" + QByteArray(1, byte).toHex().toUpper() + ']';
    return linha;
}

// The id, type and account become Latin-1, which has no place for characters beyond U+00FF and
// loses them.
QByteArray resumo(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                  const QByteArray& resposta) {
    return linhas({"Resumo de dados recebidos e enviados:",
                   "Id: " + id.toLatin1() + "    Tipo: " + tipo.toLatin1() + "    Conta: " + conta.toLatin1(),
                   "Request: " + msgEnviada, "Reply: " + resposta, " "});
}

QByteArray brutoRecebido(const QByteArray& carimbo, const QByteArray& dados) {
    return linhas({QByteArray(150, '-')}) + bruto("Dado bruto recebido:", carimbo, "Dados: ", dados);
}

QByteArray brutoEnviado(const QByteArray& carimbo, const QByteArray& dados) {
    return bruto("Dado bruto enviado:", carimbo, "Enviado: ", dados);
}

QByteArray erro(const QByteArray& carimbo, const QString& mensagem) {
    return linhas({carimbo, "Log exception: ", "Mensagem: " + mensagem.toLatin1(), " "});
}

}  // namespace platform::registros
