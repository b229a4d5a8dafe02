/*
 * Runs the storage bar of a client window end to end on a temporary folder and a test database. A
 * client record is prepared in TDM, an editor and its field widgets are built on it, and
 * TCadastroNaJanela147 is attached to a bare window through callbacks. Showing the window loads
 * the factory image and locks the password edits; an edit through the engine then marks a change,
 * and closing the window goes through the question about it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "JanelasFalsas.h"
#include "campos/gui/TLigadorCampos.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/TEditorZentra32.h"
#include "programmer/editors/gui/TCadastroNaJanela147.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

using namespace programador;
using testsupport::TestDatabase;

// A window with the storage's bar, nine pages and the password edits: the
// first show opens the new client from the factory file, a user who may not
// see client passwords sees them masked and disabled, and closing with a
// change asks (the automatic answer, No, closes).
TEST(TCadastroNaJanela147, AbreAoMostrarTravaSenhasEPerguntaAoFechar) {
    qputenv(platform::env::kDialogosPadrao.name, "1");
    QTemporaryDir pasta;
    QDir(pasta.path()).mkpath("DB");
    const QString fabrica = "DB/ProgramacaoPadrao_Zentra32_v4.0.txt";
    // The copy keeps the relative path DB/..., because the storage receives the temporary folder
    // as its base. Without the file the opening would have no image to load, so the test stops
    // here.
    ASSERT_TRUE(QFile::copy(testsupport::sourceDir() + "/" + fabrica, pasta.filePath(fabrica)));
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    enlace::TDM dm{acesso, janelas};
    dm.Produto = 160;
    dm.VersaoParametro = 0x40;
    dm.PermissoesUsuario = "101";
    dm.NovoRegistro("860000000000001");
    TEditorZentra32 editor{dm};
    campos::TLigadorCampos ligador{editor.motor()};

    // Declared after the editor, the binder and TDM, so the window and its child widgets are
    // destroyed before the objects that they and the callbacks use.
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* barra = new QHBoxLayout;
    layout->addLayout(barra);
    auto* paginas = new QTabWidget;
    layout->addWidget(paginas);
    for (int p = 0; p < 10; ++p) paginas->addTab(new QWidget, QString::number(p));
    const QStringList senhas = {"edtSenhaComumMestre", "edtSenhaComumInstalador", "edtSenhaUsuarioComum01"};
    // The edits must exist before the window is shown, since the storage reaches them through the
    // widget callback.
    for (const QString& campo : senhas) ligador.cria(campo, paginas->widget(2));
    auto* armazenamento = new TCadastroNaJanela147(
        {.dialogos = {.janela = &janela,
                      .paginas = paginas,
                      .widget = [&](const QString& campo) { return ligador.widget(campo); },
                      .mostraPagina = [&](int p) { paginas->setCurrentIndex(p); },
                      .progressoVisivel = [] { return false; }},
         .barra = barra},
        dm,
        {editor.quadro(), editor.motor(), [&](campos::EMotivo m) { editor.carrega(m); }, [&] { editor.ajustaRings(); }},
        ArmazenamentoZentra32(), pasta.path());
    // The buttons are looked up by object name before the show, so building the storage must
    // already have filled the bar.
    for (const char* nome : {"PngSpeedButtonAbrir", "PngSpdBtnProgPadrao", "btnSalvar", "btnSair"})
        EXPECT_NE(janela.findChild<QPushButton*>(nome), nullptr) << nome;

    janela.show();
    QFile arquivo(pasta.filePath(fabrica));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // Comparing whole arrays also checks the length: the factory file must hold exactly
    // kTamanhoImagem bytes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(dm.MatrizPC.data()), enlace::kTamanhoImagem), arquivo.readAll());
    for (const QString& campo : senhas) {
        auto* edit = qobject_cast<QLineEdit*>(ligador.widget(campo));
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << campo.toStdString();
        EXPECT_FALSE(edit->isEnabled());
    }
    // Masking affects the display only; text() still returns the real value, which shows that the
    // field was filled from the image.
    EXPECT_EQ(qobject_cast<QLineEdit*>(ligador.widget("edtSenhaComumMestre"))->text(), "7469");

    // The change goes in through the engine and not through a widget, so the registration must
    // notice it there.
    editor.motor().altera("edtNomeParticao1", "SALA");
    EXPECT_TRUE(armazenamento->cadastro().HaAlteracao());
    EXPECT_TRUE(janela.close());
    EXPECT_EQ(dm.VersaoPainel, 0);
}
