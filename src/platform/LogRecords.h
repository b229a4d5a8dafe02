#pragma once

#include <QByteArray>
#include <QString>

// The records of the daily text logs, byte for byte: 8-bit text, every line
// ended by CR LF, every record ended by a line holding one blank. Bytes
// received or sent are written unchanged.
namespace platform {

// "Hex:  [24] [31]" for the bytes "$1".
QByteArray hexLine(const QByteArray& data);

// "Resumo de dados recebidos e enviados:", the id, type and account, the
// request and the reply.
QByteArray exchangeRecord(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                          const QByteArray& resposta);

// A line of 150 '-', "Dado bruto recebido:", the time stamp and byte count,
// "Dados: " and the bytes, the hex line.
QByteArray rawReceivedRecord(const QByteArray& timeStamp, const QByteArray& data);

// "Dado bruto enviado:", the time stamp and byte count, "Enviado: " and the
// bytes, the hex line.
QByteArray rawSentRecord(const QByteArray& timeStamp, const QByteArray& data);

// The time stamp, "Log exception: " and "Mensagem: " with the text.
QByteArray errorRecord(const QByteArray& timeStamp, const QString& message);

}  // namespace platform
