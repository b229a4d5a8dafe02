/*
 * Drives the events page against a test database with the events of two clients. SetUp fills
 * BUFFER_EVENTOS, makes client 7 the current record and shows the page, which loads its list. The
 * tests then act on the grid as a user would, with title clicks, keys and selections, and compare
 * what the grid shows with the query text and with counts read straight from the table. The second
 * client's rows are there to reveal a query or a deletion that reaches too far.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/gui/TPaginaBufferEventos.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "widgets/TCabecalhoGrade.h"
#include "widgets/TIndicadorGrade.h"
#include "widgets/ThemedDBGrid.h"

using namespace programador;
using testsupport::TestDatabase;

namespace {

// The event ids run on across the two clients: 1-400 belong to client 7 and 401-410 to client 8.
// The column numbers follow the order of titles checked in the first test.
constexpr int kPainel = 7;
constexpr int kOutroPainel = 8;
constexpr int kEventosDoPainel = 400;
constexpr int kEventosDoOutro = 10;
constexpr int kColunaZona = 3;
constexpr int kColunaDataHora = 4;

// The events page of the client with ID_PAINEL 7, whose buffer holds 400
// events (ids 1-400, the later the id the earlier the event), beside 10
// events of client 8. Message boxes answer with their default button.
class TPaginaBufferEventosTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv(platform::env::kDialogosPadrao.name, "1");
        const QDateTime inicio(QDate(2026, 12, 1), QTime(8, 0, 0));
        // One transaction holds the 410 inserts, so they are committed together and not one by
        // one.
        acesso.EmTransacao([&] {
            for (int id = 1; id <= kEventosDoPainel + kEventosDoOutro; ++id)
                acesso.ExecutaSQL(
                    "insert into BUFFER_EVENTOS (ID_BUFFER_EVENTOS, ID_PAINEL, CONTADOR_EVENTOS, "
                    "DATAHORA, PARTICAO, ZONA, COD_EVENTO, EVENTO) values (?, ?, ?, ?, ?, ?, ?, ?)",
                    {id, id <= kEventosDoPainel ? kPainel : kOutroPainel, id, inicio.addSecs(-60 * id + 42),
                     id % 2 ? "A" : "B", QString::number(id % 32 + 1), "20", "DISPARO DA ZONA"});
        });
        // The current client must be set before the page is shown, because showing it runs the
        // query for that ID_PAINEL.
        dm.DtSetPainel.Insere();
        dm.DtSetPainel.setValor("ID_PAINEL", kPainel);
        pagina.resize(760, 420);
        pagina.show();
    }
    // The variable belongs to the whole process, so it is removed again to keep later tests from
    // inheriting it.
    void TearDown() override { qunsetenv(platform::env::kDialogosPadrao.name); }

    widgets::ThemedDBGrid& grade() { return pagina.dbgBuffer(); }
    int linhas() { return grade().model()->rowCount(); }
    QString celula(int linha, int coluna) { return grade().model()->index(linha, coluna).data().toString(); }
    QStringList coluna(int c) {
        QStringList valores;
        for (int linha = 0; linha < linhas(); ++linha) valores << celula(linha, c);
        return valores;
    }
    // Counts in the table and not in the grid, so a deletion that merely emptied the display would
    // be noticed.
    int eventos(int painel) {
        return acesso.ExecutaLeitura("select count(*) QTDE from BUFFER_EVENTOS where ID_PAINEL = ?", {painel})
            .Inteiro(0, "QTDE");
    }
    void clicaTitulo(int secao) {
        const widgets::TCabecalhoGrade& c = grade().Cabecalho();
        // The click goes to the middle of the title, away from the edges where a header starts
        // resizing. The section position is relative to the viewport, so it holds even when the
        // grid is scrolled.
        QTest::mouseClick(c.viewport(), Qt::LeftButton, {},
                          {c.sectionViewportPosition(secao) + c.sectionSize(secao) / 2, c.height() / 2});
    }
    int selecionadas() { return int(grade().selectionModel()->selectedRows().size()); }

    // Order matters: each object below uses one above it, and destruction in reverse takes the
    // page away before the data module and the database.
    TestDatabase krv2{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{krv2.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    TPaginaBufferEventos pagina{dm};
};

TEST_F(TPaginaBufferEventosTest, ListsThisClientsEventsWithTheCellRulesOnTheLastRow) {
    ASSERT_EQ(linhas(), kEventosDoPainel);
    QStringList titulos;
    for (int c = 0; c < grade().model()->columnCount(); ++c)
        titulos << grade().model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, QStringList({"Nº do Evento", "Evento", "Descrição", "Zona/Usuário", "Data e Hora", "Partição"}));
    EXPECT_EQ(celula(0, 0), "1");
    // Event 1 has zone 1 % 32 + 1 = 2, hence "002".
    EXPECT_EQ(celula(0, kColunaZona), "002") << "zone padded with '0' to three characters";
    EXPECT_EQ(celula(0, kColunaDataHora), "01/12/2026 07:59") << "day, month, year, hour and minute";
    EXPECT_EQ(celula(0, 5), "A");
    EXPECT_EQ(grade().LinhaAtual(), kEventosDoPainel - 1);
    EXPECT_TRUE(grade().viewport()->rect().contains(
        grade().visualRect(grade().model()->index(kEventosDoPainel - 1, 2)).center()))
        << "the last row is in sight";
    for (int c = 0; c < grade().model()->columnCount(); ++c)
        EXPECT_GE(grade().columnWidth(c), grade().fontMetrics().horizontalAdvance(celula(0, c))) << c;
    salvaImagem(pagina, "TPaginaBufferEventosAberta.png");
    EXPECT_EQ(grade().DestaqueAtual(), widgets::TDestaqueAtual::Italico);
    // The last row is current but not selected, and the button depends on the selection.
    EXPECT_FALSE(pagina.btnBufferApagar().isEnabled()) << "nothing selected";
    EXPECT_EQ(falsas.contagemBuffer, kEventosDoPainel);

    pagina.hide();
    EXPECT_FALSE(dm.qryBuffer.Aberta()) << "the list closes when the page is left";
    EXPECT_EQ(linhas(), 0);
}

TEST_F(TPaginaBufferEventosTest, ATitleClickedTwiceSortsUpThenDownKeepingTheCurrentEvent) {
    // Row 9 holds event 10, a row away from both ends, so keeping the event can be told from
    // keeping the row: ascending order moves it to row 390.
    grade().setCurrentIndex(grade().model()->index(9, 0));  // event 10
    clicaTitulo(kColunaDataHora);
    EXPECT_EQ(dm.qryBuffer.SQL(), "select * from BUFFER_EVENTOS where ID_PAINEL = ? order by DATAHORA asc");
    EXPECT_EQ(celula(0, 0), QString::number(kEventosDoPainel)) << "the earliest event first";
    EXPECT_EQ(celula(linhas() - 1, 0), "1");
    EXPECT_EQ(celula(grade().LinhaAtual(), 0), "10");
    EXPECT_EQ(grade().Cabecalho().sortIndicatorSection(), kColunaDataHora);
    EXPECT_EQ(grade().Cabecalho().sortIndicatorOrder(), Qt::AscendingOrder);

    clicaTitulo(kColunaDataHora);
    EXPECT_EQ(dm.qryBuffer.SQL(), "select * from BUFFER_EVENTOS where ID_PAINEL = ? order by DATAHORA desc");
    EXPECT_EQ(celula(0, 0), "1");
    EXPECT_EQ(celula(linhas() - 1, 0), QString::number(kEventosDoPainel));
    EXPECT_EQ(celula(grade().LinhaAtual(), 0), "10");
    EXPECT_EQ(grade().Cabecalho().sortIndicatorOrder(), Qt::DescendingOrder);
    // The new order must not lose the ID_PAINEL condition, or the 10 events of client 8 would join
    // the list.
    EXPECT_EQ(linhas(), kEventosDoPainel) << "still this client's events only";
    EXPECT_GE(grade().Cabecalho().sectionSize(kColunaDataHora),
              grade().Cabecalho().fontMetrics().horizontalAdvance("Data e Hora") + 16);
}

TEST_F(TPaginaBufferEventosTest, SelectAllThenApagarDeletesThisClientsEventsOnly) {
    QTest::keyClick(&grade(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selecionadas(), kEventosDoPainel);
    grade().clearSelection();
    EXPECT_FALSE(pagina.btnBufferApagar().isEnabled());
    pagina.popmnuSelecionarTudo().trigger();
    EXPECT_EQ(selecionadas(), kEventosDoPainel);
    EXPECT_TRUE(pagina.btnBufferApagar().isEnabled());
    EXPECT_EQ(grade().Indicador().Marca(0), widgets::TMarcaIndicador::Selecao);
    salvaImagem(pagina, "TPaginaBufferEventos.png");

    // The click asks first, and the refusal must keep both the rows and the selection, since the
    // next deletion works on that same selection.
    pagina.btnBufferApagarClick();  // "Não", the default, answers
    EXPECT_EQ(eventos(kPainel), kEventosDoPainel);

    // Called directly, the deletion skips the question and removes the 400 selected events.
    pagina.ApagaEventosSelecionados();
    EXPECT_EQ(eventos(kPainel), 0);
    EXPECT_EQ(eventos(kOutroPainel), kEventosDoOutro);
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(pagina.btnBufferApagar().isEnabled());
}

TEST_F(TPaginaBufferEventosTest, ApagarDeletesOnlyTheSelectedRows) {
    grade().selectRow(0);
    // With Ctrl the click adds row 2 to the selection instead of replacing row 0, leaving a gap at
    // row 1.
    QTest::mouseClick(grade().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      grade().visualRect(grade().model()->index(2, 0)).center());
    // Stops here if the selection is wrong, as the deletion would then remove other rows than
    // events 1 and 3.
    ASSERT_EQ(selecionadas(), 2);
    pagina.ApagaEventosSelecionados();
    EXPECT_EQ(eventos(kPainel), kEventosDoPainel - 2);
    // With events 1 and 3 gone the list starts 2, 4, 5: event 2, between them, was spared, and the
    // grid was refreshed after the deletion.
    EXPECT_EQ(coluna(0).mid(0, 3), QStringList({"2", "4", "5"}));
}

}  // namespace
