#pragma once

#include <functional>

#include "platform/Clock.h"
#include "platform/IServidorFirebird.h"

namespace platform {

// Stops the system's own Firebird server and starts it again, before the
// console opens the database. Each phase checks once a second; its command
// goes out on the first pass and again every 15th pass; a phase that has not
// reached its goal within its bound ends anyway. A command that cannot go out
// (a pid file the user may not read, a process of another user) ends the
// restart at once, leaving the server as it is. A server that is not the
// system's own is left alone at once.
class ReinicioServidorFirebird {
public:
    static constexpr int PassoMs = 1000;
    static constexpr int PassosEntreComandos = 15;
    static constexpr int LimiteFasePadraoMs = 60000;

    // dorme waits the given milliseconds (tests advance their clock).
    ReinicioServidorFirebird(IServidorFirebird& servidor, const Clock& relogio, std::function<void(int)> dorme,
                             int limiteFaseMs = LimiteFasePadraoMs);

    static const QString MensagemFalha;

    // Empty when the server was restarted (or is not the system's own), else
    // MensagemFalha followed by the cause.
    QString Executa();

private:
    // Repeats while continua() holds, sending comando on the first and every
    // 15th pass, for at most the phase's bound; the cause when the command
    // could not go out or the bound passed (naming what did not happen).
    QString fase(const std::function<bool()>& continua, const std::function<QString()>& comando,
                 const QString& naoAconteceu);

    IServidorFirebird& m_servidor;
    const Clock& m_relogio;
    std::function<void(int)> m_dorme;
    int m_limiteFaseMs;
};

}  // namespace platform
