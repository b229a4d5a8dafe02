/*
 * Checks how TExibeStatus paints a panel's status on a monitor window. JanelaDe builds the window
 * from a control set, Resposta builds the raw reply, and TStatusPainel decodes it into the status
 * that the painter follows. Widgets are found by object name, and the tests read back their
 * picture names, captions and enabled state. The painter works only while the window is visible
 * and remembers what it painted, so the order of show, hide, close and decode is part of each
 * test.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <memory>

#include "platform/ManualClock.h"
#include "programmer/ControlesMonitor.h"
#include "programmer/gui/TExibeStatus.h"
#include "programmer/gui/TMedidorBateria.h"

using namespace programador;

namespace {

// A monitor window built from a window's control set, each control a plain
// widget of its kind, laid out in a grid.
std::unique_ptr<QWidget> JanelaDe(TJanelaMonitor tipo) {
    auto janela = std::make_unique<QWidget>();
    janela->resize(1200, 900);
    int i = 0;
    for (const TControleMonitor& c : ControlesMonitor(tipo)) {
        QWidget* w = nullptr;
        // A new control kind needs a case here, because w starts null and is used right after the
        // switch.
        switch (c.tipo) {
            case TTipoControle::Imagem:
            case TTipoControle::Rotulo: w = new QLabel(janela.get()); break;
            case TTipoControle::Botao: w = new QPushButton(janela.get()); break;
            case TTipoControle::Caixa: w = new QCheckBox(janela.get()); break;
            case TTipoControle::Medidor: w = new TMedidorBateria(janela.get()); break;
            case TTipoControle::Barra: w = new QSlider(janela.get()); break;
        }
        w->setObjectName(c.nome);
        // Twelve controls to a row: number 13 goes to column 1 of row 1, at x 105 and y 40. Each
        // control gets its own place, which makes the comparison of a panel's geometry with its
        // zone's meaningful.
        w->setGeometry(10 + (i % 12) * 95, 10 + (i / 12) * 30, 90, 26);
        ++i;
    }
    // Set before the window is returned, so the picture and tooltip are in place when TExibeStatus
    // is built on it. The marks on the zones are later expected to carry this same tooltip.
    auto* proibido = janela->findChild<QLabel*>("imgProibidoInibir");
    proibido->setPixmap(TPintorStatus::Figura("PROBLEMA"));
    proibido->setToolTip("Zona não pode ser inibida");
    return janela;
}

// "KRV", 0x36, zeros, and the given bytes.
QByteArray Resposta(int tamanho, std::initializer_list<std::pair<int, quint8>> bytes) {
    // Positions count from the start of the reply, header included, so the first byte after
    // "KRV\x36" is 4. Each position must be below tamanho.
    QByteArray r(tamanho, '\0');
    r.replace(0, 4, QByteArray("KRV\x36", 4));
    for (const auto& [posicao, valor] : bytes) r[posicao] = char(valor);
    return r;
}

// The 70-block clock bytes of a date (second, minute, hour, day, month, year).
std::initializer_list<std::pair<int, quint8>> kHoje = {{22, 0x01}, {23, 0x01}, {24, 0x26}};
// The hex digits read as the decimal date: 0x19 is 2019, and bytes 22 and 23 are day 1 and month
// 1. The time bytes stay zero, giving "01/01/2019 00:00:00". The 0x26 in kHoje matches the 2026 of
// the fixture's clock.
std::initializer_list<std::pair<int, quint8>> k2019 = {{22, 0x01}, {23, 0x01}, {24, 0x19}};

// The default type is enough for checks such as isEnabled(); name the real class to read a text,
// pixmap or height. findChild matches class and name together, so a wrong class also counts as a
// missing control.
template <class T = QWidget>
T* controle(QWidget& janela, const QString& nome) {
    T* w = janela.findChild<T*>(nome);
    EXPECT_NE(w, nullptr) << nome.toStdString();
    return w;
}

// A 70-block monitor window and its painter over the program's status; the
// date-and-time button's presses are what a link would be asked to send.
class Monitor70 : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the painter is attached before the
    // window first shows.
    Monitor70() {
        estado.Produto = 4;
        QObject::connect(controle<QPushButton>(*janela, "PngBtnEnvDataHora"), &QPushButton::clicked,
                         [this] { ++escritasDataHora; });
        janela->show();
    }

    // The order of these members is needed: status refers to estado, and exibe refers to the
    // window, status, estado and clock, so it comes after them and is destroyed before them.
    platform::ManualClock relogio{QDateTime(QDate(2026, 1, 1), QTime(10, 0))};
    enlace::TEstadoProgramacao estado;
    TStatusPainel status{estado};
    std::unique_ptr<QWidget> janela = JanelaDe(TJanelaMonitor::Zentra20);
    TExibeStatus exibe{*janela, TJanelaMonitor::Zentra20, status, estado, relogio};
    int escritasDataHora = 0;
};

}  // namespace

TEST_F(Monitor70, AReplyChangesTheNamedPicturesAndCaptions) {
    // Byte 4 opens zone 1, byte 10 arms partition 1 and byte 14 lets zone 1 be inhibited, while
    // zone 2 stays barred and shows its mark. Bytes 17 and 18 carry the battery and signal levels.
    status.DecodificaStatus70(Resposta(33, {{4, 0x01}, {10, 0x01}, {14, 0x01}, {17, 159}, {18, 37}}));
    auto* zona = controle<QLabel>(*janela, "ImgZona01");
    EXPECT_EQ(TPintorStatus::FiguraDe(*zona), "ZONA_ABERTA");
    EXPECT_FALSE(zona->pixmap().isNull());
    EXPECT_EQ(TPintorStatus::FiguraDe(*controle(*janela, "ImgStatusPart1")), "PARTICAO_ARMADA");
    EXPECT_EQ(controle<QLabel>(*janela, "LblStatusPart1")->text(), "       Armada");
    EXPECT_EQ(controle<TMedidorBateria>(*janela, "ImgNivelBat")->altura(), -39);
    EXPECT_EQ(controle<QLabel>(*janela, "LblNivelBateria")->text(), "60%");
    EXPECT_EQ(TPintorStatus::FiguraDe(*controle(*janela, "ImgNivelGPRS")), "nivelgprs_4");
    EXPECT_TRUE(controle(*janela, "ChkBoxInbZona01")->isEnabled());
    EXPECT_TRUE(controle(*janela, "imgChkBoxInbZona02")->isVisible());

    // A hidden window is not painted.
    janela->hide();
    // This reply closes zone 1, yet the picture keeps its old name because nothing is painted
    // while the window is hidden.
    status.DecodificaStatus70(Resposta(33, {{4, 0x00}}));
    EXPECT_EQ(TPintorStatus::FiguraDe(*zona), "ZONA_ABERTA");
}

TEST_F(Monitor70, MarksAndPanelsAreMadeWithTheWindow) {
    auto* marca = controle<QLabel>(*janela, "imgChkBoxInbZona20");
    EXPECT_TRUE(marca->isHidden());
    EXPECT_EQ(marca->toolTip(), "Zona não pode ser inibida");
    EXPECT_FALSE(marca->pixmap().isNull());
    auto* painel = controle<QLabel>(*janela, "pnlImgZona20");
    EXPECT_TRUE(painel->isHidden());
    EXPECT_EQ(painel->text(), "Zona Desabilitada");
    EXPECT_EQ(painel->geometry(), controle(*janela, "ImgZona20")->geometry());

    // One bit per zone, lowest first: 0xFF, 0xFF and 0x07 cover zones 1 to 19. Zone 20 is bit 3 of
    // byte 31, the only one left clear, so its "Zona Desabilitada" panel appears.
    status.DecodificaStatus70(Resposta(33, {{29, 0xFF}, {30, 0xFF}, {31, 0x07}}));
    EXPECT_TRUE(painel->isVisible());
}

TEST_F(Monitor70, AnUnchangedPartitionLeavesItsButtonsAsTheWindowSetThem) {
    status.DecodificaStatus70(Resposta(33, kHoje));
    auto* armar = controle(*janela, "pngbtnArmarPartA");
    EXPECT_TRUE(armar->isEnabled());
    armar->setEnabled(false);  // the window while a command runs
    // The partition is the same as in the last reply, so its buttons are not set again; otherwise
    // polling would enable a button that the window turned off during a command.
    status.DecodificaStatus70(Resposta(33, kHoje));
    EXPECT_FALSE(armar->isEnabled());
    status.DecodificaStatus70(Resposta(33, {{10, 0x01}}));
    EXPECT_FALSE(armar->isEnabled());
    EXPECT_TRUE(controle(*janela, "pngbtnDesarmarPartA")->isEnabled());
}

TEST_F(Monitor70, ThePanelsClockIsSetOncePerShowingWhenItsDateDiffers) {
    status.DecodificaStatus70(Resposta(33, k2019));
    // The panel's date is still wrong in this second reply, but the one attempt for this showing
    // has been made, so the count stays at 1.
    status.DecodificaStatus70(Resposta(33, k2019));
    EXPECT_EQ(escritasDataHora, 1);
    EXPECT_EQ(controle<QLabel>(*janela, "lblDataHoraPainel")->text(), "01/01/2019 00:00:00");

    janela->hide();
    janela->show();
    status.DecodificaStatus70(Resposta(33, k2019));
    EXPECT_EQ(escritasDataHora, 2);

    janela->hide();
    janela->show();
    // A matching date also uses up the check for this showing, so the 2019 reply after it sends
    // nothing.
    status.DecodificaStatus70(Resposta(33, kHoje));
    status.DecodificaStatus70(Resposta(33, k2019));  // checked already in this showing
    EXPECT_EQ(escritasDataHora, 2);
}

TEST_F(Monitor70, NoClockWriteWhereTheWindowDisablesItsButton) {
    // A disabled QPushButton emits no clicked signal when pressed from code, so the counter stays
    // at 0 although the dates differ.
    controle(*janela, "PngBtnEnvDataHora")->setEnabled(false);  // editor-bound
    status.DecodificaStatus70(Resposta(33, k2019));
    EXPECT_EQ(escritasDataHora, 0);
}

TEST(MonitorV3, PicturesReloadOnlyWhenTheirNameChanges) {
    platform::ManualClock relogio;
    enlace::TEstadoProgramacao estado;
    estado.Produto = 160;
    estado.VersaoParametro = 0x40;
    TStatusPainel status(estado);
    // Decoded before the painter exists, so the shared status still holds this value when
    // TExibeStatus is built, and building it must bring EletrificadorPresente back to 0.
    status.DecodificaStatus147(Resposta(69, {{67, 2}}));  // an earlier panel's fence
    std::unique_ptr<QWidget> janela = JanelaDe(TJanelaMonitor::Zentra32);
    TExibeStatus exibe(*janela, TJanelaMonitor::Zentra32, status, estado, relogio, false);
    EXPECT_EQ(status.StatusV3().EletrificadorPresente, 0);
    EXPECT_TRUE(controle(*janela, "btn1ArmarPart9")->isHidden());
    EXPECT_EQ(controle<TMedidorBateria>(*janela, "ImgNivelBat")->altura(), -2);
    janela->show();

    auto* zona = controle<QLabel>(*janela, "ImgZona1");
    // Bytes 5 and 30 stay the same in all three replies, so byte 34 alone moves zone 1 from closed
    // (0x88) to open (0x07).
    status.DecodificaStatus147(Resposta(69, {{34, 0x88}, {5, 1}, {30, 0x01}}));
    const qint64 fechada = zona->pixmap().cacheKey();
    EXPECT_EQ(TPintorStatus::FiguraDe(*zona), "ZONA_FECHADA");
    EXPECT_TRUE(controle(*janela, "ChkBoxInbZona01")->isEnabled());
    EXPECT_EQ(TPintorStatus::FiguraDe(*controle(*janela, "imgStatusPart1")), "PARTICAO_DESARMADA");

    status.DecodificaStatus147(Resposta(69, {{34, 0x88}, {5, 1}, {30, 0x01}}));
    // The cache key tells pixmap objects apart even when they look alike, so an equal key shows
    // that the picture was not set anew.
    EXPECT_EQ(zona->pixmap().cacheKey(), fechada);
    status.DecodificaStatus147(Resposta(69, {{34, 0x07}, {5, 1}, {30, 0x01}}));
    EXPECT_NE(zona->pixmap().cacheKey(), fechada);
    EXPECT_EQ(TPintorStatus::FiguraDe(*zona), "ZONA_ABERTA");
    EXPECT_TRUE(controle(*janela, "imgChkBoxInbZona01")->isVisible());
}

TEST(TMedidorBateria, TheBarGrowsUpwardAndIsFullAboveTheRange) {
    TMedidorBateria medidor;
    // Heights are negative because the bar grows upward, and 69 is the full range: -39 fills
    // 39/69, about 0.57. Zero and positive heights count as empty, and -73 is held at 1.0.
    const struct {
        int altura;
        double fracao;
    } casos[] = {{2, 0.0}, {0, 0.0}, {-39, 39 / 69.0}, {-69, 1.0}, {-73, 1.0}};
    for (const auto& c : casos) {
        medidor.defineAltura(c.altura);
        EXPECT_DOUBLE_EQ(medidor.fracao(), c.fracao) << c.altura;
    }
}

TEST_F(Monitor70, ClosingForgetsTheZoneFlagsAndRepaintsThePartitionsNext) {
    status.DecodificaStatus70(Resposta(33, {{14, 0x01}, {29, 0xFE}}));
    auto* armar = controle(*janela, "pngbtnArmarPartA");
    armar->setEnabled(false);
    // Closing does more than hiding: both zone strings return to their 20-character starting
    // values, and the remembered partitions are dropped.
    janela->close();
    EXPECT_EQ(status.Status().ZonasHabilitadas, QString(20, u'X'));
    EXPECT_EQ(status.Status().ZonasInibiveis, QString(20, u'D'));
    janela->show();
    // The same reply as before the close, yet the arm button is enabled again, because the
    // partition now counts as not yet painted.
    status.DecodificaStatus70(Resposta(33, {{14, 0x01}, {29, 0xFE}}));
    EXPECT_TRUE(armar->isEnabled());
}
