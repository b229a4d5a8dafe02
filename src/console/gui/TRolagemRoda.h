#pragma once

#include <QObject>

class QWidget;

namespace console {

// Wheel turns over a window go to the nearest scroll box around the control
// under the cursor, which scrolls (sideways with Shift) five times the
// system's wheel lines; the control itself does not see them. Outside a
// scroll box the wheel works as usual.
class TRolagemRoda : public QObject {
    Q_OBJECT

public:
    // Watches the application's events for the windows of janela.
    explicit TRolagemRoda(QWidget* janela);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QWidget* m_janela;
};

}  // namespace console
