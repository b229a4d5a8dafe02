/*
 * Drives the wireless device page against a simulated link and panel, with no hardware. Each test
 * builds its own Pagina and acts on the page or on the logic behind it; where the panel has to
 * answer, it then calls roda() to let the exchange run, and until that call a learning dialog
 * stays open waiting. Results are read back through the grid models, the dialogs and the balloons.
 * With ProgramacaoArquivo set, Confirma() puts a row in the table without a turn of roda().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "JanelasFalsas.h"
#include "SemFioSimulado.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/gui/TFrmApreender.h"
#include "programmer/editors/gui/TGradeSemFio.h"
#include "programmer/editors/gui/TPaginaSemFio.h"
#include "support/SalvaImagem.h"
#include "widgets/TBalao.h"
#include "widgets/ThemedDBGrid.h"

using namespace programador;
using enlace::TTipoDispositivo;

namespace {

// The wireless page on the data module's tables, linked by cable to the
// simulated panel.
struct Pagina {
    Pagina() {
        // The names shown beside the devices come from these controls: a sensor in zone 5 gets the
        // text of edtIdentificacao05. They are filled in before the tests add rows.
        janelas.controles = {{"edtIdentificacao05", "Porta da cozinha"},
                             {"edtIdentificacao12", "Garagem"},
                             {"edtNomeMestre", "Ana"},
                             {"edtNomeUsuario03", "Bruno"}};
        e.estado.VersaoPainel = 0x35;
        pagina.Logica().acompanha(e.editor);
        pagina.resize(900, 360);
        pagina.show();
    }
    void roda() { RodaComEventos(e); }
    QAbstractItemModel& modelo(TTipoDispositivo tipo) { return *pagina.Grade(tipo).Grade().model(); }

    // Message boxes answer themselves; the test program's main makes the application.
    bool dialogosPadrao = qputenv(platform::env::kDialogosPadrao.name, "1");
    // Members are built in declaration order: the environment variable above is set first, and
    // pagina comes last because it takes e.estado and dispositivos, which itself takes janelas.
    // Destruction runs the other way, so the page goes before the objects it was given.
    EnlaceSimulado e;
    TJanelasFalsas janelas;
    enlace::TDispositivosSemFio dispositivos{janelas};
    TPaginaSemFio pagina{e.estado, dispositivos};
};

// Builds a 15-byte sensor record in the form the simulated panel keeps; bytes not set here stay
// zero. The serial is stored high byte first: 2952790021 is 0xB0000005, so bytes 0 to 3 are B0 00
// 00 05, and the zone follows in byte 4.
QByteArray Sensor(quint32 serie, int zona) {
    QByteArray r(15, '\0');
    for (int i = 0; i < 4; ++i) r[i] = char(serie >> (24 - 8 * i));
    r[4] = char(zona);
    r[5] = char(0x10);
    r[6] = char(180);
    return r;
}

}  // namespace

TEST(TPaginaSemFio, LinhasDoArquivoEmVermelhoEDoPainelNormais) {
    Pagina p;
    // These two sensors are in the panel and reach the grid through Atualizar() and roda(); the
    // third one is never given to the panel.
    p.e.painel.sensores << Sensor(2952790021u, 5) << Sensor(2969567244u, 12);
    p.pagina.Logica().Atualizar(TTipoDispositivo::Sensor);
    p.roda();
    // The flag is raised for this one Confirma() only, so the new row counts as a file row while
    // the two already read keep their normal colour.
    p.pagina.Logica().ProgramacaoArquivo = true;
    p.pagina.Logica().Confirma(TTipoDispositivo::Sensor, {"2986344462", 14});
    p.pagina.Logica().ProgramacaoArquivo = false;

    QAbstractItemModel& m = p.modelo(TTipoDispositivo::Sensor);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("Nº SÉRIE"));
    EXPECT_EQ(m.headerData(8, Qt::Horizontal).toString(), QString::fromUtf8("ÚLTIMA TRANSMISSÃO"));
    EXPECT_EQ(m.index(0, 7).data().toString(), "Porta da cozinha");
    EXPECT_EQ(m.index(0, 1).data().toString(), "SX-51 Zolt");
    // An invalid foreground means the model names no colour, so the view draws the row in its
    // default one.
    EXPECT_FALSE(m.index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(m.index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m.index(2, 0).data().toString(), "2986344462");
    p.pagina.Grade(TTipoDispositivo::Sensor).Grade().selectRow(0);
    salvaImagem(p.pagina, "PaginaSemFio.png");
}

TEST(TPaginaSemFio, DialogoEsperaARespostaSemBloquearEFechaNoSucesso) {
    Pagina p;
    p.pagina.setCurrentIndex(0);
    p.pagina.findChild<QPushButton*>("btnApreenderSensores")->click();
    TFrmApreender* dialogo = p.pagina.Dialogo(TTipoDispositivo::Sensor);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->windowTitle(), QString::fromUtf8("Programação de sensores"));
    EXPECT_EQ(dialogo->Escolha().currentText(), "--Selecione a Zona--");
    // The prompt at index 0 plus 32 zones, which makes an index equal to its zone number: index 5,
    // chosen below, ends up as "05" in the grid.
    EXPECT_EQ(dialogo->Escolha().count(), 33);

    // Nine digits, one short of the ten required, so OK answers with a balloon on the serial field
    // and nothing goes out to the panel.
    dialogo->Serie().setText("123456789");
    dialogo->findChild<QPushButton*>("btnOK")->click();
    EXPECT_EQ(widgets::TBalao::DaJanela(&dialogo->Serie()).texto(),
              QString::fromUtf8("O número serial deve conter 10 dígitos!"));
    EXPECT_TRUE(p.e.transporte.enviados.isEmpty());

    dialogo->Serie().setText("2952790021");
    dialogo->Escolha().setCurrentIndex(5);
    dialogo->findChild<QPushButton*>("btnOK")->click();
    EXPECT_TRUE(dialogo->isVisible()) << "waits for the panel";
    // The panel's reply is handled in here. The dialog closes during this call, so the dialogo
    // pointer is not used after it.
    p.roda();
    EXPECT_EQ(p.pagina.Dialogo(TTipoDispositivo::Sensor), nullptr) << "closed by the panel's acceptance";
    QCoreApplication::processEvents();
    ASSERT_EQ(p.modelo(TTipoDispositivo::Sensor).rowCount(), 1);
    EXPECT_EQ(p.modelo(TTipoDispositivo::Sensor).index(0, 4).data().toString(), "05");
}

TEST(TPaginaSemFio, EditarMostraOControleComSerieFixa) {
    Pagina p;
    p.pagina.Logica().ProgramacaoArquivo = true;
    // Position 4 is shown in the dialog as user 03, one less than the stored number.
    p.pagina.Logica().Confirma(TTipoDispositivo::Controle, {"3221225479", 4, {4, 9, 5, 1}});
    p.pagina.setCurrentIndex(1);
    auto& grade = p.pagina.Grade(TTipoDispositivo::Controle).Grade();
    grade.selectRow(0);
    p.pagina.findChild<QPushButton*>("btnEditarControle")->click();
    TFrmApreender* dialogo = p.pagina.Dialogo(TTipoDispositivo::Controle);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_EQ(dialogo->Serie().text(), "3221225479");
    EXPECT_FALSE(dialogo->Serie().isEnabled());
    EXPECT_EQ(dialogo->Escolha().currentText(), QString::fromUtf8("Usuário 03"));
    EXPECT_EQ(dialogo->Tecla(1).currentText(), QString::fromUtf8("Acionar Pânico"));
    salvaImagem(*dialogo, "FrmApreenderControle.png");
    dialogo->findChild<QPushButton*>("btnCancelar")->click();
    EXPECT_FALSE(p.dispositivos.virtualTableControle.EditarAtual) << "closing clears the editing mark";
}

TEST(TPaginaSemFio, AprenderTodosExplicaSeuCliqueAoPassarOMouse) {
    Pagina p;
    p.pagina.setCurrentIndex(2);
    auto* botao = p.pagina.findChild<QPushButton*>("btnApreendeTecladoArquivo");
    ASSERT_NE(botao, nullptr);
    // A made-up enter event stands for the mouse. sendEvent() delivers it before returning and
    // does not take ownership, so it can live on the stack.
    QEvent entrada(QEvent::Enter);
    QCoreApplication::sendEvent(botao, &entrada);
    EXPECT_EQ(widgets::TBalao::DaJanela(botao).texto(),
              QString::fromUtf8("O clique neste botão apreende todos os teclados que estiverem em vermelho!"));
}
