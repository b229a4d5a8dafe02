#pragma once

#include <QWidget>

class QDialog;

namespace widgets {

// The backdrop of a modal dialog (the login, the wait): a borderless black
// window, partly transparent, over the whole screen but the task bar (the
// screen's available area), so that nothing but the dialog can be used.
class TfrmSubModal : public QWidget {
    Q_OBJECT

public:
    // The console's opacity; the panel programmer's wait backdrop is lighter.
    static constexpr double Opacidade = 150.0 / 255.0;
    static constexpr double OpacidadeProgramador = 100.0 / 255.0;

    explicit TfrmSubModal(QWidget* parent = nullptr, double opacidade = Opacidade);

    // Shows the backdrop, runs the dialog on top of it and hides it again;
    // true when the dialog ended with OK.
    bool Execute(QDialog& dialogo);
};

}  // namespace widgets
