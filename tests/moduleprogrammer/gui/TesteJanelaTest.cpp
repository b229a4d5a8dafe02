// The jig-test windows over the link, offscreen.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/TProtocoloModulo.h"
#include "moduleprogrammer/gui/TFrmTesteEnvioComando.h"
#include "moduleprogrammer/gui/TFrmTesteEnvioComando_nesko.h"

using namespace t520;

namespace {

// A link that is open at all times and keeps what is sent in one string, so a test can compare the
// whole history. It never answers: the tests hand the module's answers to ProcessaResposta
// themselves.
class TransporteGravado : public ITransporteModulo {
public:
    bool abre() override { return true; }
    bool aberto() const override { return true; }
    void envia(const QByteArray& mensagem) override { enviados += mensagem; }
    QByteArray enviados;
};

// The same button texts appear in several groups, so the group's title is needed too, with its
// spaces. Null means there is no such button, which the nesko test relies on.
QPushButton* botao(QWidget& janela, const QString& grupo, const QString& texto) {
    for (auto* g : janela.findChildren<QGroupBox*>())
        if (g->title() == grupo)
            for (auto* b : g->findChildren<QPushButton*>())
                if (b->text() == texto) return b;
    return nullptr;
}

TEST(TesteJanela, OutputButtonsSendTheirCommandsAndTheStatusShows) {
    TModeloModulo modelo({true, false, false});
    TransporteGravado transporte;
    const TTemposModulo tempos;
    TProtocoloModulo protocolo(modelo, transporte, platform::Clock::system(), tempos, 1);
    TFrmTesteEnvioComando janela(protocolo);
    janela.show();
    EXPECT_EQ(transporte.enviados, "x") << "showing asks for the status";
    EXPECT_EQ(janela.windowTitle(), "Teste do Módulo T-520 - V2");

    QPushButton* desacionar = botao(janela, " Relé de Retorno ", "Desacionar");
    ASSERT_TRUE(desacionar);
    QTest::mouseClick(desacionar, Qt::LeftButton);
    EXPECT_EQ(transporte.enviados, "xu");
    // The module's answer to the command makes the window ask for the status again, hence the
    // third byte.
    protocolo.ProcessaResposta("u");
    EXPECT_EQ(transporte.enviados, "xux");

    // The outputs byte 0x01 switches PGM 1 on. The inputs byte 0x14 is 16 + 4, the alarm and the
    // test key, and its lowest bit is 0, so input 1 shows as open.
    protocolo.ProcessaResposta(QByteArray("x\x01\x14", 3));
    EXPECT_FALSE(janela.findChild<QLabel*>("ImgPGM1Acion")->isHidden());
    EXPECT_TRUE(janela.findChild<QLabel*>("ImgPGM1Des")->isHidden());
    EXPECT_FALSE(janela.findChild<QLabel*>("LblAlarmeDet")->isHidden());
    EXPECT_FALSE(janela.findChild<QLabel*>("LblChTesteFechada")->isHidden());
    EXPECT_FALSE(janela.findChild<QLabel*>("LblIn1Aberta")->isHidden());
    EXPECT_TRUE(janela.findChild<QPushButton*>("BtnInciarteste")->isEnabled());
    EXPECT_FALSE(janela.findChild<QPushButton*>("btnCancelar")->isEnabled());
    janela.close();
    // The same answer brought a new status request while the window was open.
    protocolo.ProcessaResposta("u");
    EXPECT_EQ(transporte.enviados, "xux") << "closed, the window takes no answers";
}

TEST(TesteJanela, TheNeskoWindowHasOnlyItsOutputs) {
    TModeloModulo modelo({true, true, false});
    TransporteGravado transporte;
    const TTemposModulo tempos;
    TProtocoloModulo protocolo(modelo, transporte, platform::Clock::system(), tempos, 1);
    TFrmTesteEnvioComando_nesko janela(protocolo);
    // The children exist from construction on, so the window need not be shown to be searched.
    EXPECT_TRUE(botao(janela, " PGM 1 ", "Acionar"));
    EXPECT_TRUE(botao(janela, " Relé Online ", "Acionar"));
    EXPECT_FALSE(botao(janela, " PGM 2 ", "Acionar"));
    EXPECT_FALSE(janela.findChild<QLabel*>("LblLTdet"));
    EXPECT_TRUE(janela.findChild<QLabel*>("LblAlarmeDet"));
}

}  // namespace
