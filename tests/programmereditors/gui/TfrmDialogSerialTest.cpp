/*
 * Checks the serial port dialog against a fake port, with no hardware. The list of port names
 * given to the constructor decides what is offered, and the fake's livre flag decides whether
 * opening succeeds. Ok stays disabled until a port is chosen, and the dialog closes as accepted
 * only once the port has opened.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "PortaCaboFalsa.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "support/SalvaImagem.h"

using namespace programador;

namespace {

// Message boxes answer themselves: their text goes to standard error. The
// test program's main makes the application.
void App() { qputenv("VELTRACOM_DIALOGOS_PADRAO", "1"); }

}  // namespace

// With no port it says why instead of an empty list, and "Ok" stays disabled.
TEST(TfrmDialogSerial, SemPortasDizPorque) {
    App();
    PortaCaboFalsa porta;
    TfrmDialogSerial dialogo(porta, 250000, {});
    dialogo.show();
    EXPECT_EQ(dialogo.cmbPortaSerial()->count(), 0);
    EXPECT_TRUE(dialogo.cmbPortaSerial()->isHidden());
    EXPECT_EQ(dialogo.findChild<QLabel*>("Label2")->text(),
              QString::fromUtf8("Nenhuma porta serial foi encontrada neste computador."));
    EXPECT_TRUE(dialogo.findChild<QLabel*>("Label3")->isVisible());
    EXPECT_FALSE(dialogo.btnOk()->isEnabled());
    salvaImagem(dialogo, "TfrmDialogSerial-sem-portas.png");
}

TEST(TfrmDialogSerial, PortaQueNaoAbreAvisaEAJanelaFica) {
    App();
    PortaCaboFalsa porta;
    porta.livre = false;
    TfrmDialogSerial dialogo(porta, 250000, {"COM2", "COM5"});
    dialogo.show();
    // Names are shown with a space, COM5 as "COM 5". Item 1 must later open port 5, so the number
    // comes from the name and not from the index.
    EXPECT_EQ(dialogo.cmbPortaSerial()->itemText(1), "COM 5");
    EXPECT_FALSE(dialogo.btnOk()->isEnabled());
    dialogo.cmbPortaSerial()->setCurrentIndex(1);
    emit dialogo.cmbPortaSerial()->activated(1);
    EXPECT_TRUE(dialogo.btnOk()->isEnabled());
    dialogo.btnOk()->click();
    // Rejected is also the result of a dialog that has not finished, so it is the visibility that
    // proves the window stayed.
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Rejected);
    EXPECT_EQ(porta.numero, 5);

    porta.livre = true;
    dialogo.btnOk()->click();
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
}
