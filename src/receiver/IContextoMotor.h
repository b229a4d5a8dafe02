#pragma once

#include <QString>
#include <functional>

#include "data/TDispositivo.h"
#include "platform/Clock.h"

namespace dados {
class TAcessoBD;
}

namespace rx {

class TDispositivosLidos;

// What the message engine needs of the program around it: the access object
// of the database connection, the undoing of in-memory changes when a batch's
// transaction does not commit, the disconnection list, the error log and the
// two clocks. The receiver's data module provides it; tests provide their own.
class IContextoMotor {
public:
    virtual ~IContextoMotor() = default;

    // The access object of the connection the messages are handled on: the
    // engine's statements run on it, inside the transaction of their batch.
    virtual dados::TAcessoBD& Acesso() = 0;

    // While a batch of messages is being handled: acao undoes an in-memory
    // change of that handling should its transaction not commit (the batch
    // then runs again, or message by message). Outside a batch it is dropped.
    virtual void AoDesfazer(std::function<void()> acao) = 0;
    // While a message is being handled: its answers wait for the commit of
    // the rows of the device with this key that earlier messages left to
    // commit, and are dropped should those rows not be committed.
    virtual void AguardaGravacaoDe(const QString& chave) { (void)chave; }
    // The devices' rows read ahead for the identifications of the batch
    // being handled; none when nothing was read ahead.
    virtual TDispositivosLidos* DispositivosLidos() { return nullptr; }
    // Removes every entry of the device (same key) from the disconnection list.
    virtual void ApagaLista(const dados::TDispositivo& dispositivo) = 0;
    // A line of the error log.
    virtual void registrarLogErro(const QString& mensagem) = 0;
    // The wall clock (the time reply) and the clock the devices' keep-alive
    // and disconnection times are read on.
    virtual const platform::Clock& relogio() const = 0;
    virtual const platform::Clock& relogioDispositivos() const = 0;
};

}  // namespace rx
