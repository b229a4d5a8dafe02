#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/editors/gui/TfrmCadZentrasV3.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TJanelasProgramador.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

// The shell makes the 3.0 editor by the name the main window asks for, on
// the data module's product, and the seconds a dial-up measured for the
// answering machine reach its field, where the next dial-up reads them.
TEST(JanelaZentrasV3, AFabricaCriaOEditorEODiscadorDevolveOsSegundos) {
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasProgramador janelas;
    enlace::TDM dm{acesso, janelas};
    janelas.DefineDM(&dm);
    dm.DefineJanelasEnlace(janelas);
    enlace::TTemposEnlace tempos;
    TDiscagemAlarme discagem{dm, janelas.Editores()};
    TFabricaJanelas fabrica{{}};
    RegistraJanelasEditores(fabrica, dm, janelas.Editores(), tempos, nullptr, QDir::tempPath(), &discagem);
    for (int produto : {161, 162}) {
        SCOPED_TRACE(produto);
        dm.Produto = produto;
        std::unique_ptr<QWidget> w(fabrica.Cria("TfrmCadZentrasV3"));
        auto* janela = qobject_cast<TfrmCadZentrasV3*>(w.get());
        ASSERT_TRUE(janela);
        EXPECT_EQ(janela->modelo().produto(), produto);
        EXPECT_EQ(janela->Janela(), enlace::TJanela::EditorV3);
        emit discagem.TempoEnganaAprendido(17);
        EXPECT_EQ(janela->TempoEnganaSecretaria(), "17");
        EXPECT_EQ(dm.MatrizPC[enlace::Posicao(61, 11)], 17);
    }
}
