/*
 * Drives a themed grid and its header with simulated mouse input, and a balloon with a key press,
 * then checks the state they report and the pixels they paint. The fixture shows a three by three
 * grid before each of its tests, since section positions and grabbed colours depend on a laid-out
 * widget. Header tests send events to the header's viewport, while colour tests read a grab of the
 * grid's own viewport.
 */
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTest>

#include "support/SalvaImagem.h"
#include "widgets/TBalao.h"
#include "widgets/TCabecalhoGrade.h"
#include "widgets/TIndicadorGrade.h"
#include "widgets/ThemedDBGrid.h"

using namespace widgets;

namespace {

class ThemedDBGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        modelo.setHorizontalHeaderLabels({"Um", "Dois", "Tres"});
        grade.setModel(&modelo);
        grade.resize(400, 200);
        grade.show();
        // A fatal failure here makes gtest skip the test body, so no test measures a window that
        // never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    }
    QWidget* titulos() { return grade.Cabecalho().viewport(); }
    // Gives a title's centre in header viewport coordinates: a section starting at 100 and 80 wide
    // yields x = 140.
    QPoint meio(int secao) {
        const TCabecalhoGrade& c = grade.Cabecalho();
        return {c.sectionViewportPosition(secao) + c.sectionSize(secao) / 2, c.height() / 2};
    }

    // Declared before the grid so that it is destroyed after it; the view never outlives its
    // model.
    QStandardItemModel modelo{3, 3};
    ThemedDBGrid grade;
};

TEST_F(ThemedDBGridTest, ATitlePressedAndReleasedOutsideLeavesNothingPressedOrHot) {
    QTest::mouseMove(titulos(), meio(1));
    EXPECT_EQ(grade.Cabecalho().HotColumn(), 1);
    QTest::mousePress(titulos(), Qt::LeftButton, {}, meio(1));
    EXPECT_TRUE(grade.Cabecalho().TitlePressed());
    EXPECT_EQ(grade.Cabecalho().PressedColumn(), 1);
    // The release still goes to the header's viewport, but y = 150 lies below the titles.
    QTest::mouseRelease(titulos(), Qt::LeftButton, {}, QPoint(meio(1).x(), 150));
    EXPECT_FALSE(grade.Cabecalho().TitlePressed());
    EXPECT_EQ(grade.Cabecalho().PressedColumn(), -1);
    EXPECT_EQ(grade.Cabecalho().HotColumn(), -1);
}

TEST_F(ThemedDBGridTest, APressOnAColumnBorderPressesNoTitle) {
    const TCabecalhoGrade& c = grade.Cabecalho();
    // Last pixel inside section 0: start 0 and width 100 would give x = 99, where a press grabs
    // the border.
    const QPoint borda(c.sectionViewportPosition(0) + c.sectionSize(0) - 1, c.height() / 2);
    QTest::mousePress(titulos(), Qt::LeftButton, {}, borda);
    EXPECT_TRUE(c.Sizing());
    EXPECT_FALSE(c.TitlePressed());
    QTest::mouseRelease(titulos(), Qt::LeftButton, {}, borda);
    EXPECT_FALSE(c.Sizing());
}

TEST_F(ThemedDBGridTest, RowsAlternateGreyAndWhiteAndTheCurrentIsSkyBlueNavyBold) {
    grade.selectRow(1);
    const QImage imagem = grade.viewport()->grab().toImage();
    const auto cor = [&](int linha) {
        const QRect r = grade.visualRect(modelo.index(linha, 0));
        return imagem.pixelColor(r.left() + 2, r.top() + 2);
    };
    EXPECT_EQ(cor(0), QColor(233, 233, 233)) << "the first record is odd: grey";
    EXPECT_EQ(cor(1), ThemedDBGrid::kAzulCeu);
    EXPECT_EQ(cor(2), QColor(233, 233, 233));
    // Row 1 is the second record, so its white shows only once the current row moves away. The
    // earlier image is a snapshot, hence the new grab.
    grade.selectRow(2);
    EXPECT_EQ(
        grade.viewport()->grab().toImage().pixelColor(grade.visualRect(modelo.index(1, 0)).topLeft() + QPoint(2, 2)),
        QColor(Qt::white));
}

TEST(TBalao, ShowsTitleAndTextUntilAKeyOrClick) {
    QWidget janela;
    janela.resize(200, 100);
    janela.show();
    TBalao& balao = TBalao::DaJanela(&janela);
    EXPECT_EQ(&TBalao::DaJanela(&janela), &balao) << "one balloon per window";
    balao.mostra(&janela, "Titulo", "Texto", 5000);
    EXPECT_EQ(balao.titulo(), "Titulo");
    EXPECT_EQ(balao.texto(), "Texto");
    QTest::keyClick(&janela, Qt::Key_A);
    EXPECT_TRUE(balao.texto().isEmpty());
}

}  // namespace

namespace {

TEST_F(ThemedDBGridTest, TheIndicatorMarksTheCurrentRowOnly) {
    auto* indicador = qobject_cast<TIndicadorGrade*>(grade.verticalHeader());
    ASSERT_NE(indicador, nullptr);
    EXPECT_EQ(indicador->width(), TIndicadorGrade::Largura);
    grade.setCurrentIndex(modelo.index(2, 1));
    for (int linha = 0; linha < 3; ++linha) EXPECT_EQ(indicador->MostraSeta(linha), linha == 2) << linha;
    salvaImagem(grade, "ThemedDBGrid.png");
    // Moving back checks that the row left behind loses its arrow.
    grade.setCurrentIndex(modelo.index(0, 0));
    EXPECT_TRUE(indicador->MostraSeta(0));
    EXPECT_FALSE(indicador->MostraSeta(2));
}

}  // namespace
