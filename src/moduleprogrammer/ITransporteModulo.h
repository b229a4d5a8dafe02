#pragma once

#include <QByteArray>
#include <QObject>

namespace t520 {

// The way to the module: the serial cable or the relay through the
// receiver's programmer port. Bytes go out as they are given (the relay wraps
// them in its frame) and come back in whatever pieces they arrive in.
class ITransporteModulo : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ITransporteModulo() override = default;

    // Opens the way when it is closed; false when it cannot be opened.
    virtual bool abre() = 0;
    virtual bool aberto() const = 0;
    // Sends one message, opening the way first when it is closed.
    virtual void envia(const QByteArray& mensagem) = 0;

signals:
    // Bytes of the module's answers.
    void recebido(const QByteArray& bytes);
    // The receiver answered that it has no device of the module's identifier
    // (through the receiver only).
    void moduloDesconhecido();
};

}  // namespace t520
