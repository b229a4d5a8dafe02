/*
 * Sends made-up wheel turns to a spin box inside a scroll area and to one beside it, and checks
 * that TRolagemRoda gives the first to the scroll bars and leaves the second to the control.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "console/gui/TRolagemRoda.h"

using namespace console;

namespace {

void Gira(QWidget* alvo, int delta, Qt::KeyboardModifiers teclas = {}) {
    // A delta of 120 is one notch away from the user, -120 one towards. sendEvent delivers at
    // once, so the values can be read right after.
    QWheelEvent roda(QPointF(5, 5), alvo->mapToGlobal(QPointF(5, 5)), {}, {0, delta}, Qt::NoButton, teclas,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(alvo, &roda);
}

TEST(TRolagemRoda, TheWheelScrollsTheBoxAroundTheControlUnderTheCursor) {
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* caixa = new QScrollArea(&janela);
    auto* conteudo = new QWidget;
    // Larger than the 300 by 300 window both ways, so both scroll bars have room to move.
    conteudo->setFixedSize(2000, 3000);
    auto* numero = new QSpinBox(conteudo);
    caixa->setWidget(conteudo);
    auto* fora = new QSpinBox(&janela);
    layout->addWidget(caixa);
    layout->addWidget(fora);
    janela.resize(300, 300);
    janela.show();
    TRolagemRoda rolagem(&janela);
    QScrollBar* vertical = caixa->verticalScrollBar();
    QScrollBar* horizontal = caixa->horizontalScrollBar();
    // Single steps per notch: with three wheel lines set, 5 * 3 = 15.
    const int passo = 5 * QApplication::wheelScrollLines();

    Gira(numero, -120);
    EXPECT_EQ(vertical->value(), passo * vertical->singleStep()) << "a turn down scrolls down";
    EXPECT_EQ(numero->value(), 0) << "the control under the cursor does not take the turn";
    Gira(numero, 120);
    EXPECT_EQ(vertical->value(), 0);
    Gira(numero, -120, Qt::ShiftModifier);
    EXPECT_EQ(horizontal->value(), passo * horizontal->singleStep());
    EXPECT_EQ(vertical->value(), 0);

    fora->setValue(5);
    Gira(fora, 120);
    EXPECT_EQ(fora->value(), 6) << "outside a scroll box the wheel works as usual";
}

}  // namespace
