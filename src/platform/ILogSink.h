#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Where a program's log records go: a summary of an exchange with a device,
// the raw bytes received and sent, and an error. Each program's log writer
// implements it in its own folder and words; logging never stops the caller.
class ILogSink {
public:
    virtual ~ILogSink() = default;

    // Summary of an exchange.
    virtual void registraLog(const QString& id, const QString& tipo, const QString& conta, const QByteArray& msgEnviada,
                             const QByteArray& resposta) = 0;
    // Raw bytes received; nothing is written for no bytes.
    virtual void registraLogBruto(const QByteArray& recebido) = 0;
    // Raw bytes sent; nothing is written for no bytes.
    virtual void registraLogEnviado(const QByteArray& enviado) = 0;
    // What the program could not do.
    virtual void registrarLogErro(const QString& MensagemErro) = 0;
};

}  // namespace platform
