#pragma once

#include <QTimer>
#include <QWidget>

#include "platform/MessageWindow.h"
#include "platform/TerminationSignal.h"

class QSystemTrayIcon;

namespace rx {

class TdmLocal;

// The receiver's main window: hidden 200 ms after start and shown again from
// the tray menu "Abrir". Its class name is how the console finds the receiver
// to send it the close and stop-receiving messages.
class TfrmMainRx : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMainRx(TdmLocal& dm, QWidget* parent = nullptr);

    // Starts taking window messages; false when another receiver already does.
    bool escutaMensagens();

private:
    void WMFechar();
    void terminar();
    void WMPararReceber();
    void mostraAviso(const QString& mensagem);

    TdmLocal& m_dm;
    platform::MessageWindow m_mensagens;
    platform::TerminationSignal m_termino;
    QSystemTrayIcon* m_bandeja = nullptr;
    QTimer TmrMinimizaFrm;
};

}  // namespace rx
