/*
 * Feeds made-up status replies to the data module and checks that the windows' side passes them on
 * once a status object is set, and that the object's password mark sets the number of digits.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Respostas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "programmer/TStatusPainel.h"
#include "programmer/gui/TJanelasProgramador.h"
#include "programmer/gui/TfrmMain.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

// The data module's status replies reach the program's one status object
// through the windows' side, and its password mark comes back.
TEST(TJanelasProgramador, StatusRepliesReachTheStatusObject) {
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasProgramador janelas;
    enlace::TDM dm{acesso, janelas};
    TStatusPainel status(dm);
    QSignalSpy mudou(&status, &TStatusPainel::StatusMudou);
    dm.Produto = 4;
    dm.DecodificaStatusPainel(RespostaStatus(33, {{12, 0x40}}));
    EXPECT_EQ(mudou.count(), 0) << "nothing is forwarded before the status object is set";

    janelas.DefineStatus(&status);
    // The same reply as before, so the status object is the only difference between 0 and 1
    // signals. Its mark P goes with 6 digits; the restart below brings back D.
    dm.DecodificaStatusPainel(RespostaStatus(33, {{12, 0x40}}));
    EXPECT_EQ(mudou.count(), 1);
    EXPECT_EQ(status.MarcaTamanhoSenha(), "P");
    EXPECT_EQ(dm.DigitosSenha, 6);
    janelas.ReiniciaStatus();
    EXPECT_EQ(status.MarcaTamanhoSenha(), "D");
}

}  // namespace
