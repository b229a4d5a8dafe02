#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "EditorFalso.h"
#include "JanelasFalsas.h"
#include "LinhaSerial.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TPerfisModem.h"
#include "link/gui/TfrmConectaAlarme.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/TEditoresEnlace.h"
#include "programmer/gui/ConexaoTelefone.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"

using namespace enlace;
using namespace programador;
using testsupport::TestDatabase;

namespace {

// An editor's phone connect on the modem port COM 1, mapped to a
// pseudo-terminal whose modem answers its commands but never connects.
class ConexaoTelefoneTest : public ::testing::Test {
protected:
    ConexaoTelefoneTest() {
        TPerfisModem(acesso).GravaPorta(1);
        editores.Registra(editor70);
    }

    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    TDM dm{acesso, janelas};
    sim::SimPainelProgramacao painel{sim::SimPainelProgramacao::Modo::ComTag, 4, 0x10};
    sim::SimModem modem{painel};
    LinhaSerial linha{[this](const QByteArray& b) { return modem.recebe(b); }};
    EditorFalso editor70{TJanela::Editor70, true};
    TEditoresEnlace editores;
    TDiscagemAlarme discagem{dm, editores};
};

}  // namespace

// The dial-up window shows its steps while the dial-up runs; "Cancelar"
// hangs up and closes it, and the dial-up's end then sets the editor's
// connect button back.
TEST_F(ConexaoTelefoneTest, TheDialUpWindowShowsTheStepsAndCancels) {
    dm.DefineMapaPortas(linha.mapa);
    QStringList passos;
    QTimer::singleShot(300, [&] {
        auto* janela = qobject_cast<TfrmConectaAlarme*>(QApplication::activeModalWidget());
        if (!janela) return;
        for (int i = 0; i < janela->JvInstallLabel1.count(); ++i) passos << janela->JvInstallLabel1.item(i)->text();
        salvaImagem(*janela, "TfrmConectaAlarme.png");
        janela->Button1.click();
    });
    TDadosDiscagem dados;
    dados.telefone = "5551234";
    EXPECT_TRUE(ConectaPorTelefone(discagem, dados, "Conectar", true));
    ASSERT_EQ(passos.size(), 5);
    EXPECT_TRUE(passos[0].endsWith("Software conectado a porta Com 1"));
    EXPECT_TRUE(passos[2].endsWith("Discando para telefone nº 5551234"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !discagem.Alarme(); }, 6000));
    EXPECT_EQ(editor70.chamadas, (QStringList{"conectado", "desconectado"}));
    EXPECT_TRUE(linha.recebidos.contains("+++"));
    EXPECT_FALSE(dm.PortaSerial().Aberta());
}

// A port that does not open says why, in the port chooser turned into a
// notice (no port list, "Ok" disabled), and starts nothing.
TEST_F(ConexaoTelefoneTest, APortThatDoesNotOpenSaysWhy) {
    dm.DefineMapaPortas({{1, "/dev/nao-existe"}});
    QString texto;
    QTimer::singleShot(0, [&] {
        if (auto* aviso = qobject_cast<TfrmDialogSerial*>(QApplication::activeModalWidget())) {
            texto = aviso->findChild<QLabel*>("Label2")->text() + '\n' + aviso->findChild<QLabel*>("Label3")->text();
            EXPECT_TRUE(aviso->cmbPortaSerial()->isHidden());
            EXPECT_FALSE(aviso->btnOk()->isEnabled());
            aviso->reject();
        }
    });
    EXPECT_FALSE(ConectaPorTelefone(discagem, {}, "Conectar", true));
    EXPECT_TRUE(texto.startsWith("Porta serial inválida!\nVerifique se o Veltracom")) << texto.toStdString();
    EXPECT_FALSE(discagem.Alarme());
    EXPECT_TRUE(editor70.chamadas.isEmpty());
}
