#pragma once

#include <QWidget>

class QDialog;

namespace console {

// The backdrop of the login: a borderless black window, partly transparent,
// over the whole screen but the task bar (the screen's available area), so
// that nothing but the login dialog can be used.
class TfrmSubModal : public QWidget {
    Q_OBJECT

public:
    static constexpr double Opacidade = 150.0 / 255.0;

    explicit TfrmSubModal(QWidget* parent = nullptr);

    // Shows the backdrop, runs the dialog on top of it and hides it again;
    // true when the dialog ended with OK.
    bool Execute(QDialog& dialogo);
};

}  // namespace console
