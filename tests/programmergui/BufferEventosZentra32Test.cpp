/*
 * Downloads the event buffer of a simulated panel through the Zentra 32 editor and follows it into
 * the database, the grid and back out by deletion. The fixture prepares a saved client first,
 * because events are stored under that client's panel id. The test then connects the cable, opens
 * the events page, downloads, and compares the table with the grid.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ProgramaComEditores.h"
#include "PainelNaLinha.h"
#include "link/Imagem.h"
#include "link/OnLine.h"
#include "link/TDM.h"
#include "link/TPortaSerial.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/gui/TPaginaBufferEventos.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"
#include "widgets/ThemedDBGrid.h"

using namespace programador;
using testsupport::waitUntil;

namespace {

// Turns spaced hexadecimal text into bytes: "1130 07" gives 0x11, 0x30, 0x07.
QByteArray Hex(const char* texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }

// The shell's Zentra 32 editor on a client saved from the factory file, with
// a simulated panel on the data module's cable (COM1); message boxes answer
// with their default button.
struct EditorComCliente : ProgramaComEditores {
    // The order matters: the folder must exist before QFile::copy(), which does not create it, and
    // product, version and factory file are in place before the new record and the window are
    // made.
    EditorComCliente() {
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        Registra();
        const QString padrao = "DB/ProgramacaoPadrao_Zentra32_v4.0.txt";
        QDir(pasta.path()).mkpath("DB");
        QFile::copy(testsupport::sourceDir() + "/" + padrao, pasta.filePath(padrao));
        dm.Produto = 160;
        dm.VersaoParametro = 0x35;
        dm.NovoRegistro("860000000000001");
        dm.DefineMapaPortas(linha.linha.mapa);
        dm.VelocidadeCabo = enlace::VelocidadeCabo(160);
        linha.painel.imagem[enlace::Posicao(63, 17)] = 160;  // the product the progress close checks

        janela.reset(fabrica.Cria("TfrmCadZentra32"));
        editor = qobject_cast<TfrmCadZentra32*>(janela.get());
        janela->resize(1000, 640);
        janela->show();
        auto* nome = janela->findChild<QLineEdit*>("edtNomeCliente");
        nome->setText("Loja Centro");
        // setText() does not emit textEdited(), so it is emitted by hand to make the name count as
        // typed before saving.
        emit nome->textEdited(nome->text());
        janela->findChild<QPushButton*>("btnSalvar")->click();
        pagina = editor->paginas()->widget(kPaginaBufferZentra32)->findChild<TPaginaBufferEventos*>();
    }
    // Destroys the window while the simulated line and the base's data module still exist.
    ~EditorComCliente() { janela.reset(); }

    bool livre() const {
        return waitUntil([&] { return editor->conexao().online() && editor->conexao().online()->Comando() == 0; },
                         20000);
    }
    // Counts in the database itself, so the result does not depend on what the grid shows.
    int eventos(const QVariant& painel) {
        return acesso.ExecutaLeitura("select count(*) QTDE from BUFFER_EVENTOS where ID_PAINEL = ?", {painel})
            .Inteiro(0, "QTDE");
    }
    // Reads the display text of one column, row by row, through the grid's model.
    QStringList coluna(int c) const {
        QStringList valores;
        const QAbstractItemModel& m = *pagina->dbgBuffer().model();
        for (int linha = 0; linha < m.rowCount(); ++linha) valores << m.index(linha, c).data().toString();
        return valores;
    }

    PainelNaLinha linha;
    std::unique_ptr<QWidget> janela;
    TfrmCadZentra32* editor = nullptr;
    TPaginaBufferEventos* pagina = nullptr;
};

}  // namespace

// By cable, on the events page: "Baixar buffer" stores the panel's events
// (two packages; a record whose time cannot exist is left out) for the
// client, the page lists them, and "Apagar" on all of them empties the
// client's buffer.
TEST(BufferEventosZentra32, BaixaListaEApagaOsEventosDoPainel) {
    EditorComCliente e;
    // The fixture's constructor cannot use ASSERT, so its two lookups are checked here before use.
    ASSERT_TRUE(e.editor && e.pagina);
    const QVariant painel = e.dm.DtSetPainel.Valor("ID_PAINEL");
    ASSERT_FALSE(painel.isNull()) << "the client is saved";
    // Nine fixed bytes plus a last one from 1 to 6 make six distinct records.
    for (int s = 1; s <= 6; ++s)
        e.linha.painel.eventosBuffer << Hex("1130 07 02 17 12 26 23 59") + char(s);
    // Placed fourth of seven, so the download must skip it and still store the three after it.
    e.linha.painel.eventosBuffer.insert(3, Hex("1130 07 02 17 13 26 23 59 00"));  // month 13

    ASSERT_TRUE(e.dm.ConectaCabo(1)) << e.dm.PortaSerial().Erro().toStdString();
    e.editor->conexao().ligaCabo();
    ASSERT_TRUE(e.livre());
    e.editor->mostraPagina(kPaginaBufferZentra32);
    ASSERT_TRUE(e.editor->botaoBaixarBuffer()->isEnabled());
    e.editor->botaoBaixarBuffer()->click();
    ASSERT_TRUE(e.livre());

    EXPECT_EQ(e.eventos(painel), 6);
    EXPECT_EQ(e.coluna(1), QStringList(6, "1130"));
    // The byte 07 is listed with three digits.
    EXPECT_EQ(e.coluna(3), QStringList(6, "007"));

    // Selects all the rows, since the deletion below acts on the selection.
    QTest::keyClick(&e.pagina->dbgBuffer(), Qt::Key_A, Qt::ControlModifier);
    e.pagina->ApagaEventosSelecionados();
    EXPECT_EQ(e.eventos(painel), 0);
    EXPECT_TRUE(e.coluna(0).isEmpty());
}
