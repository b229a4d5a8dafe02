/*
 * Checks two pictures of the main window: the trash icon, compared with the program's resources,
 * and the relay icon, which appears once a local TCP server accepts the greeting. The record is
 * put in the trash before the window is created, while the relay is switched on afterwards, so
 * that the change itself is seen.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>

#include "ClienteDeTeste.h"
#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "link/TTransporteRelay.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TfrmMain.h"
#include "support/SalvaImagem.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"

using namespace programador;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

// The main window's own pictures: the trash of "Apagar", empty or full, and
// the relay icon while the receiving program has accepted the relay.
class TfrmMainFigurasTest : public ::testing::Test {
protected:
    TestDatabase krv2{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{krv2.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    TFabricaJanelas fabrica{{}};
};

// Icons have no comparison of their own, so they are drawn and compared as images. The match with
// a resource holds only while 32 pixels needs no scaling.
QImage Figura(const QIcon& icone) { return icone.pixmap(32).toImage(); }

TEST_F(TfrmMainFigurasTest, TheTrashPictureFollowsTheTrashFromTheStart) {
    const int id = GravaClienteDeTeste(dm, 161, "Lixo");
    acesso.ExecutaSQL("update KRV_PAINEL set LIXEIRA = 'T' where ID_PAINEL = ?", {id});
    TfrmMain j(dm, fabrica, nullptr);
    const QImage cheia = Figura(j.AcaoApagar().icon());
    // Image equality includes the pixel format, so the resource is converted to the icon's format
    // first.
    EXPECT_EQ(cheia, QImage(":/principal/LIXEIRACHEIA.png").convertToFormat(cheia.format()));
    j.MostraLixeira(false);
    const QImage vazia = Figura(j.AcaoApagar().icon());
    EXPECT_EQ(vazia, QImage(":/principal/LIXEIRAVAZIA.png").convertToFormat(vazia.format()));
    // Also catches resources that did not load, as two null images would pass both comparisons
    // above.
    EXPECT_NE(cheia, vazia);
}

TEST_F(TfrmMainFigurasTest, TheRelayIconShowsWhileTheRelayIsAccepted) {
    // A stand-in receiver: it accepts the relay's greeting.
    QTcpServer receptor;
    ASSERT_TRUE(receptor.listen(QHostAddress::LocalHost));
    QObject::connect(&receptor, &QTcpServer::newConnection, [&] {
        QTcpSocket* conexao = receptor.nextPendingConnection();
        QObject::connect(conexao, &QTcpSocket::readyRead, [conexao] {
            if (conexao->readAll().contains("RAPIX")) conexao->write("KRV\xC7");
        });
    });
    enlace::TTemposEnlace tempos;
    enlace::TTransporteRelay relay(platform::Clock::system(), tempos,
                                   enlace::TConfigRelay{"127.0.0.1", receptor.serverPort(), {}});
    GravaClienteDeTeste(dm, 160, "Cliente do relay");
    TfrmMain j(dm, fabrica, &relay);
    j.show();
    auto* icone = j.findChild<QLabel*>("imgRelay");
    ASSERT_NE(icone, nullptr);
    EXPECT_FALSE(icone->isVisible());
    // The picture is loaded from the start; the relay's state changes only whether it shows.
    EXPECT_FALSE(icone->pixmap().isNull());
    relay.Liga();
    ASSERT_TRUE(waitUntil([&] { return icone->isVisible(); }, 10000));
    salvaImagem(j, "TfrmMainRelay.png");
    relay.Desliga();
}

}  // namespace
