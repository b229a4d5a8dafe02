#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "support/SalvaImagem.h"
#include "widgets/TBalao.h"

using widgets::TBalao;

// Below the control from its middle where it fits; moved left at the right
// edge, above the control at the bottom, never past the top or left edge.
TEST(TBalaoTest, StaysInsideTheScreen) {
    const QRect tela(0, 0, 800, 600);
    const QSize balao(200, 60);
    const struct {
        const char* nome;
        QRect alvo;
        QPoint esperado;
    } casos[] = {
        {"room below and right", {100, 100, 80, 20}, {140, 120}},
        {"at the right edge", {700, 100, 80, 20}, {600, 120}},
        {"at the bottom: above the control", {100, 560, 80, 20}, {140, 500}},
        {"bottom right corner", {760, 580, 40, 20}, {600, 520}},
        {"off the left edge", {-50, 100, 40, 20}, {0, 120}},
        {"no room above or below: at the top", {100, 10, 80, 570}, {140, 0}},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(TBalao::Posicao(c.alvo, balao, tela), c.esperado) << c.nome;
        EXPECT_TRUE(tela.contains(QRect(TBalao::Posicao(c.alvo, balao, tela), balao))) << c.nome;
    }
    // A screen that does not start at 0, 0 (a second monitor).
    EXPECT_EQ(TBalao::Posicao({1900, 100, 40, 20}, balao, {1024, 0, 1000, 700}), QPoint(1824, 120));
}

// A long hint for a field in the screen's bottom right corner shows whole.
TEST(TBalaoTest, ShownForAFieldInTheCorner) {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    campo->setGeometry(0, 0, 120, 24);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    janela.setGeometry(area.right() - 130, area.bottom() - 30, 120, 24);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    TBalao& balao = TBalao::DaJanela(campo);
    balao.mostra(campo, "Programador", QString("Este campo aceita somente números. ").repeated(4), 5000);
    salvaImagem(balao, "TBalao-canto.png");
    EXPECT_TRUE(area.contains(balao.frameGeometry())) << balao.frameGeometry().x() << "," << balao.frameGeometry().y();
}
