#pragma once

#include <QTimer>
#include <QWidget>

class QSystemTrayIcon;

namespace tx {

// The transmitter's main window: what the program is and where its settings
// are. It starts minimised and hides itself at once; the tray icon (where the
// desktop has a tray) shows it again and carries the last message of the
// program in its tool tip.
class TFrmMainTx : public QWidget {
    Q_OBJECT
public:
    explicit TFrmMainTx(QWidget* parent = nullptr);

    // Shows a message of the program in the tray's tool tip.
    void mostraAviso(const QString& texto);

signals:
    // The hidden "Enviar Eventos" button.
    void enviarEventos();

private:
    void abrir();

    QSystemTrayIcon* m_tray = nullptr;
    QTimer m_TmrMinimizaFrm;
};

}  // namespace tx
