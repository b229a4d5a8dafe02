#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace console {

// The controls of the console's windows that the logged-in user's rights
// govern, each named by its object name: the actions of the main window, its
// pages and ribbon buttons, and the pages and "Salvar" of the settings window.
// The windows apply what ControlesHabilitados answers when they are shown and
// after every login and logoff, so that a control is usable only while the
// user logged in now may use it.
struct TControleGuardado {
    const char* nome;
    int direito;                      // its right; DireitosAcesso::SemDireito: none
    bool soComGerenciamento = false;  // usable only while users are managed
};

// Every governed control.
const QList<TControleGuardado>& ControlesGuardados();

// Whether each governed control is usable for that access string: its right
// granted (a control without one is usable), and a users' control only while
// user management is on.
QHash<QString, bool> ControlesHabilitados(const QString& acesso, bool gerenciamentoDeUsuarios);

}  // namespace console
