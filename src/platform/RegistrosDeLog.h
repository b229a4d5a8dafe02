#pragma once

#include <QByteArray>
#include <QString>

// The records of the daily text logs, byte for byte: 8-bit text, every line
// ended by CR LF, every record ended by a line holding one blank. Bytes
// received or sent are written unchanged.
namespace platform::registros {

// "Hex:  [24] [31]" for the bytes "$1".
QByteArray linhaHex(const QByteArray& dados);

// "Resumo de dados recebidos e enviados:", the id, type and account, the
// request and the reply.
QByteArray resumo(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                  const QByteArray& resposta);

// A line of 150 '-', "Dado bruto recebido:", the time stamp and byte count,
// "Dados: " and the bytes, the hex line.
QByteArray brutoRecebido(const QByteArray& carimbo, const QByteArray& dados);

// "Dado bruto enviado:", the time stamp and byte count, "Enviado: " and the
// bytes, the hex line.
QByteArray brutoEnviado(const QByteArray& carimbo, const QByteArray& dados);

// The time stamp, "Log exception: " and "Mensagem: " with the text.
QByteArray erro(const QByteArray& carimbo, const QString& mensagem);

}  // namespace platform::registros
