#pragma once

#include <QString>

#include "link/ConectaAlarme.h"

class QWidget;

namespace programador {

class TDiscagemAlarme;

// The editors' phone connect: opens the modem's port, starts the dial-up
// (a callback one when the pressed button's caption says "CALLBACK") and
// shows its window modally until the dial-up ends or is cancelled; the
// dial-up's end then reaches the program queued. `dados` holds the editor's
// phone, codes and answering-machine bypass. False when the port did not
// open, its failure shown.
bool ConectaPorTelefone(TDiscagemAlarme& discagem, enlace::TDadosDiscagem dados, const QString& legendaBotao,
                        bool editorPainel, QWidget* pai = nullptr);

}  // namespace programador
