#pragma once

#include <QDialog>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "link/ConectaAlarme.h"
#include "link/PassosDiscagem.h"

namespace enlace {

// The dial-up window: the steps with their done and current marks, the
// modem set-up progress, "Cancelar", and the button pressed on the second
// ring while the answering-machine time is learned. It follows the dial-up's
// signals and closes when it ends.
class TfrmConectaAlarme : public QDialog {
    Q_OBJECT
public:
    TfrmConectaAlarme(ConectaAlarme& alarme, TPassosDiscagem passos, const QString& titulo, QWidget* parent = nullptr);

    QListWidget JvInstallLabel1;
    QProgressBar JvSpecialProgress1;
    QPushButton Button1;
    QPushButton Button2;

protected:
    // Closing it (Esc, the title bar) cancels the dial-up like "Cancelar".
    void reject() override;

private:
    void etapa(TEtapaDiscagem e);
    void marca(int atual);
    void Preenche_Passos(const TPassosDiscagem& passos);

    ConectaAlarme& m_alarme;
    TPassosDiscagem m_passos;
    QStringList m_linhas;  // the lines the dial-up added
};

}  // namespace enlace
