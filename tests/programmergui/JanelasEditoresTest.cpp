#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "ProgramaComEditores.h"
#include "link/TDM.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/gui/TPaginaBufferEventos.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "support/SalvaImagem.h"
#include "support/TestEnvironment.h"

using namespace programador;

// The shell with the editors registered.
class JanelasEditores : public ::testing::Test, protected ProgramaComEditores {
protected:
    JanelasEditores() { Registra(); }
};

// The shell opens the Zentra 32 editor by its class name, with the events
// page on its page 9 and "Baixar buffer" in that page's buttons; without a
// saved client the download is refused with the program's message.
TEST_F(JanelasEditores, OEditorZentra32AbreComAPaginaDeEventos) {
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

// The shell's Zentra 32 editor keeps its client: at the first show a new
// client opens on the factory file of the program folder, and "Salvar" with a
// name saves the row (the file dialog, answered automatically, is cancelled).
TEST_F(JanelasEditores, OEditorZentra32AbreEGuardaOCliente) {
    const QString padrao = "DB/ProgramacaoPadrao_Zentra32_v4.0.txt";
    QDir(pasta.path()).mkpath("DB");
    ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/" + padrao, pasta.filePath(padrao)));
    dm.Produto = 160;
    dm.VersaoParametro = 0x40;
    dm.NovoRegistro("860000000000001");

    std::unique_ptr<QWidget> janela(fabrica.Cria("TfrmCadZentra32"));
    janela->show();
    QFile arquivo(pasta.filePath(padrao));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dm.MatrizPC.data()), enlace::kTamanhoImagem), arquivo.readAll());
    auto* nome = janela->findChild<QLineEdit*>("edtNomeCliente");
    ASSERT_TRUE(nome);
    nome->setText("Loja Centro");
    emit nome->textEdited(nome->text());
    janela->findChild<QPushButton*>("btnSalvar")->click();
    EXPECT_EQ(acesso.ExecutaLeitura("select CAD_NOME_CLIENTE from KRV_PAINEL").Texto(0, "CAD_NOME_CLIENTE"),
              "Loja Centro");
    EXPECT_TRUE(janela->close()) << "saved: nothing to ask";
}
