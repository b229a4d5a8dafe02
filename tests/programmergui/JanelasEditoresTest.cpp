#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/TEditoresEnlace.h"
#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/gui/TPaginaBufferEventos.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "support/BarramentoDoTeste.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"

using namespace programador;
using testsupport::TestDatabase;

// The shell opens the Zentra 32 editor by its class name, with the events
// page on its page 9 and "Baixar buffer" in that page's buttons; without a
// saved client the download is refused with the program's message.
TEST(JanelasEditores, OEditorZentra32AbreComAPaginaDeEventos) {
    testsupport::BarramentoDoTeste barramento;
    qputenv(platform::env::kDialogosPadrao.name, "1");
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    enlace::TTemposEnlace tempos;
    QTemporaryDir pasta;
    TFabricaJanelas fabrica{{}};
    TEditoresEnlace editores;
    RegistraJanelasEditores(fabrica, dm, editores, tempos, nullptr, pasta.path());

    std::unique_ptr<QWidget> janela(fabrica.Cria("TfrmCadZentra32"));
    auto* editor = qobject_cast<TfrmCadZentra32*>(janela.get());
    ASSERT_TRUE(editor);
    auto* eventos = editor->paginas()->widget(9)->findChild<TPaginaBufferEventos*>();
    ASSERT_TRUE(eventos);
    EXPECT_EQ(eventos->findChild<QPushButton*>("btnBufferDownload"), editor->botaoBaixarBuffer());
    EXPECT_FALSE(editor->botaoBaixarBuffer()->isEnabled()) << "off line";
    EXPECT_FALSE(dm.Conectado);
    // The wireless grids sit on the wireless page, their buttons off line disabled.
    auto* sensores = editor->paginas()->widget(kPaginaSemFioZentra32)->findChild<QWidget*>("grdSensores");
    ASSERT_TRUE(sensores);
    EXPECT_TRUE(sensores->parentWidget()->isAncestorOf(editor->findChild<QPushButton*>("btnApreenderSensores")));
    EXPECT_FALSE(editor->findChild<QPushButton*>("btnApreenderSensores")->isEnabled());
    editor->paginas()->setCurrentIndex(kPaginaSemFioZentra32);
    auto* subPaginas = qobject_cast<QTabWidget*>(editor->paginas()->widget(kPaginaSemFioZentra32));
    ASSERT_TRUE(subPaginas);
    EXPECT_EQ(subPaginas->tabText(1), "Sensores");
    subPaginas->setCurrentIndex(1);
    editor->resize(1000, 640);
    editor->show();
    QCoreApplication::processEvents();
    salvaImagem(*editor, "Zentra32SemFio.png");
    qunsetenv(platform::env::kDialogosPadrao.name);
}
