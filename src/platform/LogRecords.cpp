/*
 * Builds each log record in memory by passing its parts to lines, which ends each one with CR LF.
 * Nothing here opens a log or reads the clock: the time stamp comes in from the caller. QString
 * texts are converted to Latin-1, while device bytes are joined as they are, even when they hold
 * line breaks of their own.
 */
#include "platform/LogRecords.h"

#include <initializer_list>

namespace platform {

namespace {

QByteArray lines(std::initializer_list<QByteArray> parts) {
    QByteArray text;
    for (const QByteArray& line : parts) text += line + "\r\n";
    return text;
}

// The body shared by received and sent records. The count is of the data alone, without the label:
// "$1" gives "Quantidade: 2".
QByteArray rawRecord(const QByteArray& title, const QByteArray& timeStamp, const QByteArray& label,
                     const QByteArray& data) {
    return lines(
        {title, timeStamp + "     Quantidade: " + QByteArray::number(data.size()), label + data, hexLine(data), " "});
}

}  // namespace

QByteArray hexLine(const QByteArray& data) {
    QByteArray line = "Hex: ";
    // Two upper-case digits for each byte, leading zero kept: a line feed becomes " [0A]".
    for (const char byte : data) line += " [" + QByteArray(1, byte).toHex().toUpper() + ']';
    return line;
}

QByteArray exchangeRecord(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                          const QByteArray& resposta) {
    return lines({"Resumo de dados recebidos e enviados:",
                  "Id: " + id.toLatin1() + "    Tipo: " + tipo.toLatin1() + "    Conta: " + conta.toLatin1(),
                  "Request: " + msgEnviada, "Reply: " + resposta, " "});
}

QByteArray rawReceivedRecord(const QByteArray& timeStamp, const QByteArray& data) {
    return lines({QByteArray(150, '-')}) + rawRecord("Dado bruto recebido:", timeStamp, "Dados: ", data);
}

QByteArray rawSentRecord(const QByteArray& timeStamp, const QByteArray& data) {
    return rawRecord("Dado bruto enviado:", timeStamp, "Enviado: ", data);
}

QByteArray errorRecord(const QByteArray& timeStamp, const QString& message) {
    return lines({timeStamp, "Log exception: ", "Mensagem: " + message.toLatin1(), " "});
}

}  // namespace platform
