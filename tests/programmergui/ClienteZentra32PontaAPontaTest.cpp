#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "PainelNaLinha.h"
#include "data/TAcessoBD.h"
#include "link/Imagem.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/editors/gui/TfrmCadZentra32.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TJanelasProgramador.h"
#include "programmer/gui/TfrmMain.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"
#include "support/Wait.h"

using namespace programador;
using enlace::Posicao;
using testsupport::TestDatabase;
using testsupport::waitUntil;

namespace {

constexpr quint32 kSerieSensor = 3000000001u;  // B2 D0 5E 01
constexpr quint8 kZonaSensor = 5;
constexpr quint8 kTempoEntrada = 30;
const QString kIpLocal = "192.168.10.20";
const QByteArray kRegistroSensor("\xB2\xD0\x5E\x01\x05\x00\x00\x00\x00", 9);

// Answers the windows' modal dialogs while `acao` runs: a file dialog
// chooses `arquivo`; a message box is noted and closed by its default. The
// file dialog's button is pressed from the event loop, not from the timer,
// so a box it opens in turn (a missing file) is answered too; a dialog still
// open at the next tick is answered again.
QStringList ComDialogos(const QString& arquivo, const std::function<void()>& acao) {
    QStringList mensagens;
    QTimer responde;
    QObject::connect(&responde, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialogo = qobject_cast<QFileDialog*>(modal)) {
            // The dialog does not type a chosen name into its focused name edit.
            if (QWidget* foco = dialogo->focusWidget()) foco->clearFocus();
            dialogo->selectFile(arquivo);
            // As its "Save" or "Open" button.
            QMetaObject::invokeMethod(
                dialogo, [dialogo] { static_cast<QDialog*>(dialogo)->accept(); }, Qt::QueuedConnection);
        } else if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            mensagens << caixa->text();
            caixa->done(QMessageBox::Yes);
        }
    });
    responde.start(20);
    qunsetenv(platform::env::kDialogosPadrao.name);
    acao();
    qputenv(platform::env::kDialogosPadrao.name, "1");
    return mensagens;
}

// The program's side of the Zentra 32 editor: the data module on a test
// database with the program's window side, the shell's factory with the
// editors registered on a program folder holding the factory file, the main
// window, and a simulated panel on the data module's serial cable.
struct Programa {
    Programa() {
        qputenv(platform::env::kDialogosPadrao.name, "1");
        const QString padrao = "DB/ProgramacaoPadrao_Zentra32_v4.0.txt";
        QDir(pasta.path()).mkpath("DB");
        QFile::copy(testsupport::sourceDir() + "/" + padrao, pasta.filePath(padrao));
        tempos.pausaEnvioMs = 1;
        tempos.tempoRespostaMs = 2000;
        linha.painel.imagem[Posicao(63, 17)] = 160;
        dm.DefineMapaPortas(linha.linha.mapa);
        dm.VersaoParametro = 0x40;
        janelas.DefineDM(&dm);
        dm.DefineJanelasEnlace(janelas);
        RegistraJanelasEditores(fabrica, dm, janelas.Editores(), tempos, nullptr, pasta.path());
        principal.show();
    }
    ~Programa() { qunsetenv(platform::env::kDialogosPadrao.name); }

    // Runs `passos` on the Zentra 32 editor that `abre` shows modally from
    // the main window; an editor the steps left open is then closed.
    void noEditor(const std::function<void()>& abre, const std::function<void(TfrmCadZentra32&)>& passos) {
        QTimer procura;
        bool visto = false;
        QObject::connect(&procura, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<TfrmCadZentra32*>(QApplication::activeModalWidget());
            if (!editor || !editor->isVisible()) return;
            procura.stop();
            visto = true;
            passos(*editor);
            if (editor->isVisible()) editor->done(QDialog::Rejected);
        });
        procura.start(20);
        abre();
        EXPECT_TRUE(visto) << "no Zentra 32 editor showed";
    }
    bool livre(TfrmCadZentra32& editor) const {
        return waitUntil([&] { return editor.conexao().online() && editor.conexao().online()->Comando() == 0; }, 20000);
    }
    // A programming file: the factory image with one sensor in block 104.
    QString arquivoComSensor() {
        QFile padrao(pasta.filePath("DB/ProgramacaoPadrao_Zentra32_v4.0.txt"));
        padrao.open(QIODevice::ReadOnly);
        QByteArray bytes = padrao.readAll();
        bytes.replace(Posicao(104, 0), kRegistroSensor.size(), kRegistroSensor);
        const QString caminho = pasta.filePath("ComSensor.txt");
        QFile arquivo(caminho);
        arquivo.open(QIODevice::WriteOnly);
        arquivo.write(bytes);
        return caminho;
    }

    PainelNaLinha linha{0x40};
    enlace::TTemposEnlace tempos;
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasProgramador janelas;
    enlace::TDM dm{acesso, janelas};
    QTemporaryDir pasta;
    TFabricaJanelas fabrica{{}};
    TfrmMain principal{dm, fabrica, nullptr};
};

template <class T>
T* Filho(QWidget& janela, const char* nome) {
    return janela.findChild<T*>(nome);
}

}  // namespace

// From the main window, a new Zentra 32 client: a programming file with one
// sensor opened, a field, an address and the name edited, saved to the
// database and to a file; reopened from the client list ("Editar"), its file
// opened on the cable and sent whole to the panel, which then holds the
// edited byte and the sensor in its list.
TEST(ClienteZentra32PontaAPonta, CriaEditaSalvaReabreEProgramaOPainel) {
    Programa p;
    const auto& sensores = p.dm.Dispositivos.virtualTableSensor;
    const QString salvo = p.pasta.filePath("LojaCentro");

    // "Novo" with the Zentra 32 model: a new row, the editor on it.
    p.noEditor([&] { p.principal.EscolheModelo(160); },
               [&](TfrmCadZentra32& editor) {
                   ASSERT_NE(p.dm.MatrizPC[Posicao(18, 1)], kTempoEntrada);
                   const QString comSensor = p.arquivoComSensor();
                   const QStringList aoAbrir =
                       ComDialogos(comSensor, [&] { Filho<QPushButton>(editor, "PngSpeedButtonAbrir")->click(); });
                   EXPECT_TRUE(aoAbrir.isEmpty()) << aoAbrir.join('|').toStdString();
                   ASSERT_EQ(sensores.Quantidade(), 1);
                   EXPECT_EQ(sensores.Linha(0).value("NUM_SERIE_PK").toString(), QString::number(kSerieSensor));
                   EXPECT_EQ(sensores.Linha(0).value("ARQUIVO_TXT").toString(), "1") << "a red row";

                   auto* entrada = Filho<QLineEdit>(editor, "edtTempGeraisEntrada");
                   ASSERT_TRUE(entrada);
                   QTest::keyClick(entrada, Qt::Key_A, Qt::ControlModifier);
                   QTest::keyClicks(entrada, QString::number(kTempoEntrada));
                   auto* nome = Filho<QLineEdit>(editor, "edtNomeCliente");
                   ASSERT_TRUE(nome);
                   QTest::keyClicks(nome, "Loja Centro");
                   // An address typed and not left is saved as shown.
                   auto* ip = Filho<QLineEdit>(editor, "ipaddCOM_ETH_IP_LOCAL");
                   ASSERT_TRUE(ip);
                   ip->clear();
                   QTest::keyClicks(ip, kIpLocal);

                   const QStringList aoSalvar =
                       ComDialogos(salvo, [&] { Filho<QPushButton>(editor, "btnSalvar")->click(); });
                   EXPECT_TRUE(aoSalvar.isEmpty()) << aoSalvar.join('|').toStdString();
                   EXPECT_TRUE(editor.close()) << "saved: nothing to ask";
               });

    const dados::TClientDataSet linha =
        p.acesso.ExecutaLeitura("select CAD_NOME_CLIENTE, PRODUTO, PROGRAMACAO_ESPELHO from KRV_PAINEL");
    ASSERT_EQ(linha.RecordCount(), 1);
    EXPECT_EQ(linha.Texto(0, "CAD_NOME_CLIENTE"), "Loja Centro");
    EXPECT_EQ(linha.Valor(0, "PRODUTO").toInt(), 160);
    EXPECT_EQ(linha.Valor(0, "PROGRAMACAO_ESPELHO").toByteArray().mid(Posicao(104, 0), kRegistroSensor.size()),
              kRegistroSensor)
        << "the row's mirror holds the wireless lists as the file does";
    QFile arquivo(salvo + ".txt");
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    ASSERT_EQ(bytes.size(), 128 * enlace::kBytesPorBloco);
    EXPECT_EQ(quint8(bytes[Posicao(18, 1)]), kTempoEntrada);
    EXPECT_EQ(bytes.mid(Posicao(104, 0), kRegistroSensor.size()), kRegistroSensor);
    EXPECT_EQ(bytes.mid(Posicao(103, 0), enlace::kBytesPorBloco), QByteArray(enlace::kBytesPorBloco, '\0'))
        << "no keypads";

    // Reopened from the client list ("Editar"); on the cable, the client's
    // file opened (its sensor red again) and "Enviar tudo": the blocks and
    // the wireless lists go.
    p.noEditor(
        [&] { p.principal.btnEditarClick(); },
        [&](TfrmCadZentra32& editor) {
            EXPECT_EQ(Filho<QLineEdit>(editor, "edtNomeCliente")->text(), "Loja Centro");
            EXPECT_EQ(Filho<QLineEdit>(editor, "edtTempGeraisEntrada")->text(), QString::number(kTempoEntrada));
            EXPECT_EQ(Filho<QLineEdit>(editor, "ipaddCOM_ETH_IP_LOCAL")->text(), kIpLocal);
            EXPECT_EQ(p.dm.MatrizPC[Posicao(18, 1)], kTempoEntrada);
            EXPECT_EQ(sensores.Quantidade(), 0) << "the wireless lists come from the panel or a file, not the row";

            ASSERT_TRUE(p.dm.ConectaCabo(1));
            editor.conexao().ligaCabo();
            ASSERT_TRUE(p.livre(editor));
            const QStringList aoReabrir =
                ComDialogos(salvo + ".txt", [&] { Filho<QPushButton>(editor, "PngSpeedButtonAbrir")->click(); });
            EXPECT_TRUE(aoReabrir.isEmpty()) << aoReabrir.join('|').toStdString();
            ASSERT_EQ(sensores.Quantidade(), 1);
            EXPECT_EQ(sensores.Linha(0).value("ARQUIVO_TXT").toString(), "1");
            EXPECT_EQ(p.dm.MatrizPC[Posicao(18, 1)], kTempoEntrada);
            auto* enviarTudo = Filho<QPushButton>(editor, "btnUploadCompleto");
            ASSERT_TRUE(enviarTudo);
            ASSERT_TRUE(enviarTudo->isEnabled());
            enviarTudo->click();
            // The run ends with the panel's list read again, which confirms the sensor.
            ASSERT_TRUE(waitUntil(
                [&] { return sensores.Quantidade() == 1 && sensores.Linha(0).value("ARQUIVO_TXT").toString() == "0"; },
                20000));
            ASSERT_TRUE(p.livre(editor));
            EXPECT_EQ(p.linha.painel.imagem[Posicao(18, 1)], kTempoEntrada);
            ASSERT_EQ(p.linha.painel.sensores.size(), 1);
            EXPECT_EQ(p.linha.painel.sensores[0].left(5), kRegistroSensor.left(5));
            editor.PressionaDesconectar();
        });
}

// "Receber tudo" with nothing edited afterwards: what the panel holds is the
// saved copy, so "Sair" leaves without "Deseja salvar antes de sair?".
TEST(ClienteZentra32PontaAPonta, SairAposReceberTudoNaoPerguntaSeSalva) {
    Programa p;
    for (std::size_t i = 0; i < p.linha.painel.imagem.size(); ++i)
        if (i / enlace::kBytesPorBloco != 63) p.linha.painel.imagem[i] = quint8(i % 7);  // unlike the factory file
    p.noEditor([&] { p.principal.EscolheModelo(160); },
               [&](TfrmCadZentra32& editor) {
                   ASSERT_TRUE(p.dm.ConectaCabo(1));
                   editor.conexao().ligaCabo();
                   ASSERT_TRUE(p.livre(editor));
                   Filho<QPushButton>(editor, "btnDownloadCompleto")->click();
                   ASSERT_TRUE(waitUntil([&] { return p.dm.BlocosRecebidos[146] != 0; }, 20000));
                   ASSERT_TRUE(p.livre(editor));
                   QApplication::processEvents();
                   const QStringList aoSair = ComDialogos({}, [&] { Filho<QPushButton>(editor, "btnSair")->click(); });
                   EXPECT_TRUE(aoSair.isEmpty()) << aoSair.join('|').toStdString();
                   EXPECT_FALSE(editor.isVisible());
               });
}
