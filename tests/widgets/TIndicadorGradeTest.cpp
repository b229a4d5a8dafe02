/*
 * Checks the row marks and row colours of a grid against its selection, current row and data
 * state. The fixture shows a four-row grid with a known selection, and its helpers read the result
 * back either as mark values or as pixels grabbed from the widgets. Tests that compare images rely
 * on a row that is neither selected nor current as the blank reference.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTest>

#include "support/SalvaImagem.h"
#include "widgets/TIndicadorGrade.h"
#include "widgets/ThemedDBGrid.h"

using namespace widgets;

namespace {

// A grid of four rows that selects several, rows 0 and 2 selected, 2 current.
class TIndicadorGradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        modelo.setHorizontalHeaderLabels({"Um", "Dois"});
        grade.setModel(&modelo);
        grade.setSelectionMode(QAbstractItemView::ExtendedSelection);
        grade.resize(300, 200);
        grade.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
        grade.selectRow(0);
        // Select without Clear adds row 2 to the selection and makes it current; a flag that
        // clears would drop row 0, which the tests expect to stay selected.
        grade.selectionModel()->setCurrentIndex(modelo.index(2, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    TIndicadorGrade& indicador() { return grade.Indicador(); }
    QList<TMarcaIndicador> marcas() {
        QList<TMarcaIndicador> m;
        for (int linha = 0; linha < modelo.rowCount(); ++linha) m << indicador().Marca(linha);
        return m;
    }
    // The indicator cell of a row as drawn.
    QImage celula(int linha) {
        // Grabs the whole viewport, then cuts out the strip from the row's top with the row's
        // height.
        const QImage imagem = indicador().viewport()->grab().toImage();
        return imagem.copy(0, indicador().sectionViewportPosition(linha), indicador().width(),
                           indicador().sectionSize(linha));
    }
    QColor fundo(int linha) {
        const QRect r = grade.visualRect(modelo.index(linha, 0));
        // Samples two pixels inside the first cell's corner, to read the background rather than
        // the cell's edge.
        return grade.viewport()->grab().toImage().pixelColor(r.topLeft() + QPoint(2, 2));
    }

    // Declared before the grid, so it is destroyed after the view that uses it.
    QStandardItemModel modelo{4, 2};
    ThemedDBGrid grade;
};

using enum TMarcaIndicador;

TEST_F(TIndicadorGradeTest, TheCurrentRowShowsTheDataStateAndOtherSelectedRowsTheDot) {
    const struct {
        TEstadoDados estado;
        TMarcaIndicador atual;
    } casos[] = {
        {TEstadoDados::Navegando, Seta}, {TEstadoDados::Editando, Edicao}, {TEstadoDados::Inserindo, Insercao}};
    QList<QImage> desenhos;
    for (const auto& caso : casos) {
        grade.DefineEstado(caso.estado);
        EXPECT_EQ(marcas(), QList<TMarcaIndicador>({Selecao, Nenhuma, caso.atual, Nenhuma}));
        desenhos << celula(2);
        // Row 3 is neither selected nor current, so its cell shows how an unmarked one looks.
        EXPECT_NE(desenhos.last(), celula(3)) << "a mark is drawn";
    }
    // Compares each pair, since three distinct mark values could still be drawn alike.
    EXPECT_NE(desenhos[0], desenhos[1]);
    EXPECT_NE(desenhos[1], desenhos[2]);
    EXPECT_NE(desenhos[0], desenhos[2]);
    EXPECT_NE(celula(0), celula(1)) << "the selection dot is drawn";
    EXPECT_NE(celula(0), desenhos[0]);
    salvaImagem(grade, "TIndicadorGrade.png");
}

TEST_F(TIndicadorGradeTest, ACellEditorOpenShowsTheEditMarkUntilItCloses) {
    grade.setCurrentIndex(modelo.index(1, 1));
    grade.edit(modelo.index(1, 1));
    EXPECT_EQ(indicador().Marca(1), Edicao);
    EXPECT_EQ(grade.Estado(), TEstadoDados::Editando);
    // The key goes to the focused child of the viewport, the open editor, where Escape cancels the
    // edit.
    QTest::keyClick(grade.viewport()->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(indicador().Marca(1), Seta);
}

TEST_F(TIndicadorGradeTest, AGridThatSelectsOneRowShowsNoDot) {
    // With single selection, choosing row 3 leaves rows 0 and 2 unselected, so only the current
    // row's arrow remains.
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.selectRow(3);
    EXPECT_EQ(marcas(), QList<TMarcaIndicador>({Nenhuma, Nenhuma, Nenhuma, Seta}));
    ThemedDBGrid semDados;
    EXPECT_EQ(semDados.Indicador().Marca(0), Nenhuma) << "no data, no mark";
}

TEST_F(TIndicadorGradeTest, TheCurrentRowIsSkyBlueAndOtherSelectedRowsNavy) {
    EXPECT_EQ(fundo(2), ThemedDBGrid::kAzulCeu);
    EXPECT_EQ(fundo(0), ThemedDBGrid::kMarinho);
    EXPECT_EQ(fundo(1), QColor(Qt::white));
    EXPECT_EQ(fundo(3), QColor(Qt::white));
}

}  // namespace
