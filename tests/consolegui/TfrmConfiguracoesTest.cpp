// The settings window and the report's windows, offscreen, over the data hub
// on a test database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "MensagensGravadas.h"
#include "RecordingSoundPlayer.h"
#include "console/gui/TProgressoTarefa.h"
#include "console/gui/TUTFConsulta.h"
#include "console/gui/TfrmConfiguracoes.h"
#include "console/gui/TfrmRelatorio.h"
#include "platform/EnvironmentVariables.h"
#include "support/BarramentoDoTeste.h"
#include "support/TestDatabase.h"
#include "support/Wait.h"
#include "widgets/TBalao.h"

using namespace console;
using namespace dados;

namespace {

// Gives each test a hub with its configuration read, a home folder of its own and the full access
// string. TearDown releases the hub before it clears the home variable and before the members the
// hub was given are destroyed.
class TfrmConfiguracoesTest : public ::testing::Test {
protected:
    testsupport::BarramentoDoTeste barramento;  // before whatever uses the bus

    void SetUp() override {
        // Set before the hub is built and reads its configuration, so that both steps run with the
        // temporary folder as home.
        qputenv(platform::env::kHome.name, pastaPrograma.path().toUtf8());
        hub = std::make_unique<TdmLocal>(db.config(), TCredenciaisBD{"SYSDBA", "test"}, mensagens, som, servicos);
        ASSERT_TRUE(hub->DataModuleCreate());
        ASSERT_TRUE(hub->LerConfiguracoes());
        // 31 letters, one for each right from 0 to 30; a test that needs a refusal replaces the
        // string before it opens the window.
        hub->SetStringAcesso(QString(31, 'T'));
    }
    void TearDown() override {
        hub.reset();
        qunsetenv(platform::env::kHome.name);
    }
    // Looks a control up by its object name; when it is missing, the failure message gives that
    // name.
    template <class W>
    W* filho(QWidget& janela, const QString& nome) {
        W* w = janela.findChild<W*>(nome);
        EXPECT_TRUE(w) << nome.toStdString();
        return w;
    }
    void salvaImagem(QWidget& w, const QString& nome) {
        const QString pasta = qEnvironmentVariable("VELTRACOM_SCREENSHOTS");
        if (!pasta.isEmpty()) w.grab().save(pasta + "/" + nome);
    }
    // Events of one account, numbered in their description.
    void insereEventos(int quantos) {
        TAcessoBD& acesso = TAcessoBD::getInstance();
        // One transaction for the whole batch, so the rows are committed together and not one by
        // one.
        acesso.EmTransacao([&] {
            // The number is padded to three digits, so 7 gives "EVENTO NUMERO 007". No description
            // is then part of another, and the report tests can count each one exactly.
            for (int i = 0; i < quantos; ++i)
                acesso.ExecutaSQL("insert into EVENTOS (CONTA, EVENTO, DESCRICAO, ENVIADO) values (?, ?, ?, ?)",
                                  {"A001", "1130", QString("EVENTO NUMERO %1").arg(i, 3, 10, QChar('0')), "F"});
        });
    }

    testsupport::TestDatabase db;
    QTemporaryDir pastaPrograma;
    QTemporaryDir pastaProgramas;
    TServicos servicos{pastaProgramas.path() + "/"};
    MensagensGravadas mensagens;
    RecordingSoundPlayer som;
    std::unique_ptr<TdmLocal> hub;
};

}  // namespace

// An empty "Telefone:" stops the save while "Geral" is shown: its page comes
// up, the field takes the focus and shows the balloon, and nothing is written.
TEST_F(TfrmConfiguracoesTest, TelefoneVazioParaOSalvarComSeuBalao) {
    TfrmConfiguracoes janela(*hub, mensagens);
    janela.show();
    // A field only reports hasFocus() in the active window, so the window is activated before the
    // focus is checked.
    QApplication::setActiveWindow(&janela);
    // The telephone field is on another page; starting from "Geral" makes its visibility after the
    // save prove that the page was changed.
    janela.MostraPagina(TPagina::Geral);
    salvaImagem(janela, "configuracoes-geral.png");
    QLineEdit* telefone = janela.Campo(TCampo::Telefone);
    telefone->clear();
    QTest::keyClick(telefone, Qt::Key_Backspace);  // as the operator empties it
    janela.actSalvarExecute();

    EXPECT_TRUE(telefone->isVisible());
    EXPECT_TRUE(telefone->hasFocus());
    const widgets::TBalao& balao = widgets::TBalao::DaJanela(telefone);
    EXPECT_TRUE(balao.isVisible());
    EXPECT_TRUE(balao.texto().contains("Este campo deve ser preenchido"));
    salvaImagem(janela, "configuracoes-balao.png");
    EXPECT_TRUE(mensagens.erros.isEmpty());
    // The hub still gives the number it had before the field was emptied, so the refused save did
    // not reach it.
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio().Telefone, "(00) 0000-0000");
}

// The controls follow the rules and what they show is what is saved.
TEST_F(TfrmConfiguracoesTest, ControlesSeguemAsRegrasEGravam) {
    TfrmConfiguracoes janela(*hub, mensagens);
    janela.show();
    janela.MostraPagina(TPagina::Monitoramento);
    auto* ativada = filho<QCheckBox>(janela, "chkComunicacaoAtivada");
    // A click toggles, so it is sent only when the box is unticked. The point is near the left
    // edge, on the tick mark, because a click past the label's text would not count.
    if (!ativada->isChecked()) QTest::mouseClick(ativada, Qt::LeftButton, {}, QPoint(4, ativada->height() / 2));
    QTest::mouseClick(filho<QCheckBox>(janela, "chkSoftwareSSM"), Qt::LeftButton, {}, QPoint(4, 4));
    // Ticking this software picks its protocol and locks the baud rate, the parity and the date
    // format, while the serial port stays free to choose.
    EXPECT_EQ(filho<QComboBox>(janela, "cbbProtocolo")->currentText(), "CMPLUS");
    EXPECT_FALSE(filho<QComboBox>(janela, "cbbBaudrate")->isEnabled());
    EXPECT_FALSE(filho<QComboBox>(janela, "cbbParidade")->isEnabled());
    EXPECT_TRUE(filho<QComboBox>(janela, "cbbPortaSerial")->isEnabled());
    EXPECT_FALSE(filho<QComboBox>(janela, "cbbFormatoDataMCDI")->isEnabled());
    salvaImagem(janela, "configuracoes-monitoramento.png");

    janela.MostraPagina(TPagina::EventosInternos);
    // Restoring fills the fields and marks the window as altered; the codes reach the database
    // only with the save further down.
    QTest::mouseClick(filho<QPushButton>(janela, "btnRestaurarPadraoEmTodos"), Qt::LeftButton);
    EXPECT_EQ(filho<QLineEdit>(janela, "edtFalhaKeepAlive")->text(), "1250");
    EXPECT_EQ(filho<QLineEdit>(janela, "edtResetSoft")->text(), "3253");
    EXPECT_TRUE(janela.Alterado());
    salvaImagem(janela, "configuracoes-eventos-internos.png");

    // No serial port on this machine: untick the link so the save goes through.
    janela.MostraPagina(TPagina::Monitoramento);
    QTest::mouseClick(ativada, Qt::LeftButton, {}, QPoint(4, ativada->height() / 2));
    janela.actSalvarExecute();
    // A refused save would leave the window altered; the recorded errors are printed then, to show
    // the reason.
    EXPECT_FALSE(janela.Alterado()) << mensagens.erros.join("|").toStdString();
    // Read back through the action objects and not from the controls, so it checks what was
    // stored.
    const auto eventos = TEventosInternosAction::getInstance().lerPorId({});
    EXPECT_EQ(eventos->Codigo(TTipoEventoInterno::Falha_Keep_Alive), "1250");
    EXPECT_EQ(eventos->Codigo(TTipoEventoInterno::Reset_Sistema), "3253");
    EXPECT_TRUE(TMonitoramentoAction::getInstance().lerPorId({})->Software_SSM());
    EXPECT_EQ(TMonitoramentoAction::getInstance().lerPorId({})->Protocolo(), TProtocoloComunicacao::pcCMPLUS);
}

// A page whose right is refused cannot be chosen; without right 8 a change
// leaves "Salvar" disabled.
TEST_F(TfrmConfiguracoesTest, DireitosGuardamPaginasESalvar) {
    QString acesso(31, 'T');
    // Position 6 guards the database page and position 8 the save. The string goes to the hub
    // before the window is built, so the window starts with both refused.
    acesso[6] = 'F';
    acesso[8] = 'F';
    hub->SetStringAcesso(acesso);
    TfrmConfiguracoes janela(*hub, mensagens);
    janela.show();
    auto* lista = janela.findChild<QListWidget*>();
    // No flags at all means the entry can be neither selected nor enabled, so the page cannot be
    // reached from the list.
    EXPECT_EQ(lista->item(int(TPagina::BancoDeDados))->flags(), Qt::NoItemFlags);
    EXPECT_NE(lista->item(int(TPagina::Geral))->flags(), Qt::NoItemFlags);
    QTest::keyClicks(janela.Campo(TCampo::Nome), "x");
    EXPECT_TRUE(janela.Alterado());
    EXPECT_FALSE(filho<QPushButton>(janela, "actSalvar")->isEnabled());
}

// The account list: typed text is upper-cased and padded, "Adicionar" follows
// the switch and the list, and the filter reads the ticked entries.
TEST_F(TfrmConfiguracoesTest, FiltroDeContas) {
    TfrmRelatorio janela(*hub, mensagens);
    janela.show();
    auto* adicionar = filho<QPushButton>(janela, "btnAddConta");
    auto* edicao = filho<QLineEdit>(janela, "edtAddConta");
    EXPECT_FALSE(filho<QWidget>(janela, "pnlConta")->isEnabled());
    QTest::mouseClick(filho<QCheckBox>(janela, "chkConta"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(filho<QWidget>(janela, "pnlConta")->isEnabled());
    // Typed key by key so that the field's own filtering acts: the comma and the space are dropped
    // and the letter is raised, which leaves "A1".
    QTest::keyClicks(edicao, "a1, ");
    EXPECT_EQ(edicao->text(), "A1");
    EXPECT_TRUE(adicionar->isEnabled());
    QTest::mouseClick(adicionar, Qt::LeftButton);
    // The account is padded with zeros on the left to four characters: "A1" becomes "00A1".
    EXPECT_EQ(filho<QListWidget>(janela, "chklstConta")->item(0)->text(), "00A1");
    // Compared in its padded form: "A1" stands for "00A1", which is already listed, so it cannot
    // be added twice.
    QTest::keyClicks(edicao, "A1");
    EXPECT_FALSE(adicionar->isEnabled());
    // A new entry starts ticked, since the filter takes it without a further click.
    EXPECT_EQ(janela.Filtro().contas.valores, QStringList{"00A1"});

    // Ticking the events' switch with an empty number leaves its "Adicionar" off.
    QTest::mouseClick(filho<QCheckBox>(janela, "chkEventos"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(filho<QListWidget>(janela, "chklstEventosInternos")->isEnabled());
    EXPECT_TRUE(filho<QListWidget>(janela, "chklstEvento")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(janela, "btnAddEvento")->isEnabled());
    salvaImagem(janela, "relatorio-filtro.png");

    // "Limpar tudo" empties the lists and unticks the switches.
    janela.btnLimparClick();
    EXPECT_EQ(filho<QListWidget>(janela, "chklstConta")->count(), 0);
    EXPECT_FALSE(filho<QCheckBox>(janela, "chkConta")->isChecked());
    EXPECT_FALSE(filho<QWidget>(janela, "pnlConta")->isEnabled());
    EXPECT_TRUE(janela.Filtro().eventos.valores.isEmpty());
}

// The report's PDF, HTML and RTF hold the header on every page (the RTF as
// its page header), the logo once, and one line per event.
TEST_F(TfrmConfiguracoesTest, RelatorioEmPdfHtmlERtf) {
    insereEventos(45);  // two pages
    QImage figura(120, 40, QImage::Format_RGB32);
    figura.fill(Qt::darkBlue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    // The buffer has to be open before the image is saved into it; && keeps that order and stops
    // if opening fails.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && figura.save(&buffer, "BMP"));
    ASSERT_TRUE(hub->SetConfigRelatorio({"Central Exemplo", "Curitiba", "(41) 5555-0100", bmp}));
    EXPECT_EQ(hub->GetConfigCabecalhoRelatorio().Logo, bmp);  // the bitmap's bytes as they are
    TFiltroRelatorio filtro;
    // The first value is the switch and the second the list, the same pair that the filter window
    // fills from its controls.
    filtro.contas = {true, {"A001"}};
    // Read here directly, without the filter window and its worker, so this test covers just the
    // layout and the three files.
    const TClientDataSet eventos = LeEventosDoRelatorio(TAcessoBD::getInstance(), filtro.Consulta());
    TUTFConsulta consulta(eventos,
                          std::make_shared<TLayoutRelatorio>(hub->GetConfigCabecalhoRelatorio(), eventos,
                                                             filtro.Criterios(), QDateTime::currentDateTime()),
                          mensagens);
    consulta.show();
    EXPECT_EQ(consulta.Grade()->model()->rowCount(), 45);
    salvaImagem(consulta, "relatorio-consulta.png");

    QTemporaryDir pasta;
    for (const char* sufixo : {"pdf", "html", "rtf"}) {
        ASSERT_TRUE(consulta.Salvar(pasta.filePath(QString("r.") + sufixo)));
        // Salvar only starts the writing and refuses a second file while one is in progress, so
        // each file is awaited before the next is asked for.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !consulta.Progresso()->EmExecucao(); }, 30000));
    }
    EXPECT_TRUE(mensagens.erros.isEmpty()) << mensagens.erros.join('\n').toStdString();
    QProcess pdftotext;
    // The page text cannot be searched in the raw PDF bytes, so the pdftotext program extracts it;
    // the final "-" sends the result to standard output. The program must be installed where the
    // tests run.
    pdftotext.start("pdftotext", {"-layout", pasta.filePath("r.pdf"), "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    ASSERT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QFile html(pasta.filePath("r.html")), rtf(pasta.filePath("r.rtf"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly) && rtf.open(QIODevice::ReadOnly));
    const QString textoHtml = QString::fromUtf8(html.readAll());
    const QString textoRtf = QString::fromLatin1(rtf.readAll());
    // Header count expected in each output: the PDF and the HTML repeat it on both pages, while
    // the RTF states it once and the reader repeats it.
    for (const auto& [saida, paginas] : {std::pair{texto, 2}, std::pair{textoHtml, 2}, std::pair{textoRtf, 1}}) {
        for (const char* cabecalho : {"Central Exemplo", "Curitiba", "(41) 5555-0100"})
            EXPECT_EQ(saida.count(cabecalho), paginas) << cabecalho;
        // Exactly one of each shows that no event is lost or repeated where the first page ends.
        for (int i = 0; i < 45; ++i)
            EXPECT_EQ(saida.count(QString("EVENTO NUMERO %1").arg(i, 3, 10, QChar('0'))), 1) << i;
    }
    EXPECT_TRUE(texto.contains("Página 2 de 2"));
    EXPECT_TRUE(texto.contains("Contas: A001"));
    // The events were inserted with ENVIADO "F", shown as "Não" on each of the 45 lines; a minimum
    // is checked because the word may also occur elsewhere.
    EXPECT_GE(texto.count("Não"), 45);
    EXPECT_EQ(textoRtf.count("\\dibitmap0"), 1);
    EXPECT_EQ(textoHtml.count("data:image/bmp;base64"), 1);
    QFile pdf(pasta.filePath("r.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdf.readAll().count("/Subtype /Image"), 1) << "the logo is stored once, not once a page";
    // QFile::copy does not overwrite, so copies left in the folder by an earlier run stay as they
    // are.
    if (const QString destino = qEnvironmentVariable("VELTRACOM_SCREENSHOTS"); !destino.isEmpty())
        for (const char* sufixo : {"pdf", "html", "rtf"})
            QFile::copy(pasta.filePath(QString("r.") + sufixo), destino + "/relatorio." + sufixo);
}

// "Filtrar" reads the report on a worker: the window answers at once and
// shows the progress, and the preview opens when the events are read; the
// preview writes its files the same way, one at a time, and says when one
// cannot be written.
TEST_F(TfrmConfiguracoesTest, RelatorioLidoEGravadoEmSegundoPlano) {
    insereEventos(45);
    TfrmRelatorio janela(*hub, mensagens);
    janela.show();
    auto* filtrar = filho<QPushButton>(janela, "btnFiltrar");
    janela.btnFiltrarClick();
    // No event loop has run since the click, so these checks see the state that btnFiltrarClick
    // itself left: work started, button off, no preview yet.
    EXPECT_EQ(janela.Consulta(), nullptr);
    EXPECT_TRUE(janela.Progresso()->isVisible());
    EXPECT_FALSE(filtrar->isEnabled());
    salvaImagem(janela, "relatorio-lendo.png");
    ASSERT_TRUE(testsupport::waitUntil([&] { return janela.Consulta() != nullptr; }, 30000));
    EXPECT_TRUE(filtrar->isEnabled());
    EXPECT_FALSE(janela.Progresso()->isVisible());
    TUTFConsulta& consulta = *janela.Consulta();
    EXPECT_EQ(consulta.Grade()->model()->rowCount(), 45);

    QTemporaryDir pasta;
    ASSERT_TRUE(consulta.Salvar(pasta.filePath("r.pdf")));
    EXPECT_TRUE(consulta.Progresso()->isVisible());
    EXPECT_FALSE(consulta.Salvar(pasta.filePath("s.pdf"))) << "one at a time";
    // Sent while the file is still being written: the request to close is ignored and the writing
    // goes on.
    consulta.reject();
    EXPECT_TRUE(consulta.isVisible()) << "it does not close while it writes";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !consulta.Progresso()->EmExecucao(); }, 30000));
    // The pair ends with both values at 2, the number of pages that 45 events fill.
    EXPECT_EQ(consulta.Progresso()->Avanco(), (std::pair{2, 2}));
    EXPECT_TRUE(QFile::exists(pasta.filePath("r.pdf")));
    EXPECT_TRUE(mensagens.erros.isEmpty());

    // The folder "nenhuma" does not exist. Salvar still returns true, because the file is opened
    // by the work it starts; the failure shows up later as a recorded error.
    ASSERT_TRUE(consulta.Salvar(pasta.filePath("nenhuma/r.rtf")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !consulta.Progresso()->EmExecucao(); }, 30000));
    // Fatal on purpose: the next line reads the first error, which must exist.
    ASSERT_EQ(mensagens.erros.size(), 1);
    EXPECT_TRUE(mensagens.erros[0].startsWith("Não foi possível gravar " + pasta.filePath("nenhuma/r.rtf")));
    consulta.close();
}
