// The console's responsiveness with a full database: its data hub and main
// window (offscreen) on the database named by config.ini of VELTRACOM_HOME,
// while another connection writes one event a second and changes a device
// with it. Two phases: while the console purges the sent events, and then
// steady for --segundos. The figures are the window's thread's free time and
// the latency of a click posted every 250 ms. bench/console-run prepares the
// database and the server and runs it.
#include <QApplication>
#include <QCommandLineParser>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "Escritor.h"
#include "SondaJanela.h"
#include "console/IMensagens.h"
#include "console/TExpurgoEventos.h"
#include "console/TServicos.h"
#include "console/TdmLocal.h"
#include "console/gui/TfrmMain.h"
#include "platform/SoundPlayer.h"
#include "support/Wait.h"

using namespace console;

namespace {

// Stands in for the operator: every question is answered yes at once, so no dialog holds the
// thread being measured, and errors are counted for the closing line.
struct MensagensNaSaida : IMensagens {
    void Erro(const QString& texto) override {
        ++erros;
        std::fprintf(stderr, "erro: %s\n", qPrintable(texto));
    }
    bool Pergunta(const QString&) override { return true; }
    void Aviso(const QString&) override {}
    int erros = 0;
};

struct SemSom : platform::SoundPlayer {
    void playFile(const QString&, Repeat) override {}
    void playBuiltIn(Repeat) override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
};

// Takes the value at index p times the count in sorted order: of 10 values, 0.5 gives index 5, the
// sixth smallest, and 0.99 gives index 9. The min keeps p = 1 inside the list. The list comes by
// value because it is sorted here.
double percentil(QList<double> valores, double p) {
    if (valores.isEmpty()) return 0;
    std::sort(valores.begin(), valores.end());
    return valores[std::min<qsizetype>(valores.size() - 1, qsizetype(p * double(valores.size())))];
}

// One table row; its columns must stay in the order of the heading that main prints. With no
// clicks answered, the latencies show as 0.
void linha(const char* fase, double segundos, const bench::SondaJanela& sonda) {
    const QList<double> l = sonda.LatenciasMs();
    std::printf("| %s | %.1f | %.1f %% | %lld | %.1f | %.1f | %.1f | %.0f |\n", fase, segundos,
                100.0 * sonda.FracaoLivre(), static_cast<long long>(l.size()), percentil(l, 0.5), percentil(l, 0.99),
                l.isEmpty() ? 0.0 : *std::max_element(l.begin(), l.end()), sonda.MaiorRetencaoMs());
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the default has to be set
    // before that; a value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    opcoes.addOption({"segundos", "length of the steady phase", "s", "60"});
    opcoes.addOption({"dispositivos", "devices the writer changes", "n", "19000"});
    opcoes.process(app);
    const int segundos = opcoes.value("segundos").toInt();

    auto& arquivo = dados::TConfigArquivoIniDAO::getInstance();
    const dados::TConfigArquivoIni config = arquivo.LerArquivoINI();
    const dados::TCredenciaisBD credenciais = arquivo.LerCredenciais();
    MensagensNaSaida mensagens;
    SemSom som;
    // The services get an empty folder that is removed at the end of main.
    QTemporaryDir semProgramas;
    TServicos servicos(semProgramas.path() + "/");
    TExpurgoEventos expurgo(config, credenciais);
    TdmLocal hub(config, credenciais, mensagens, som, servicos, &expurgo);
    if (!hub.DataModuleCreate() || !hub.LerConfiguracoes()) return 1;
    hub.SetStringAcesso(QString(31, 'T'));
    hub.RegistraEventosDoBanco();

    // The time covers building the window, showing it and waiting for the device grid to have
    // rows, at most 60 seconds.
    QElapsedTimer abertura;
    abertura.start();
    TfrmMain janela(hub, mensagens);
    QObject::connect(&expurgo, &TExpurgoEventos::Iniciado, &janela, &TfrmMain::ConfigureBackupProgressBar);
    QObject::connect(&expurgo, &TExpurgoEventos::Terminado, &janela, &TfrmMain::HideProgressBar);
    janela.resize(1280, 720);
    janela.show();
    janela.RibbonTabChange(TfrmMain::PaginaDispositivos);
    testsupport::waitUntil([&] { return janela.GradeDispositivos()->model()->rowCount() > 0; }, 60000);
    std::printf("main window with its lists: %.1f s\n\n", abertura.elapsed() / 1000.0);

    // A table view takes its mouse events on the viewport, so the probe posts to it and filters
    // there.
    bench::SondaJanela sonda(*janela.GradeDispositivos()->viewport());
    bench::Escritor escritor(config, credenciais, opcoes.value("dispositivos").toInt());
    std::printf(
        "| phase | seconds | window's thread free | clicks | click p50 ms | click p99 ms | click max ms | "
        "longest hold ms |\n|---|---|---|---|---|---|---|---|\n");
    bool iniciado = false;
    // The flag tells a purge that has not begun from one that has ended, since EmExecucao alone
    // cannot separate the two. It has to be connected before the wait below, which gives up after
    // ten minutes.
    QObject::connect(&expurgo, &TExpurgoEventos::Iniciado, [&] { iniciado = true; });
    QElapsedTimer fase;
    fase.start();
    sonda.Inicia();
    escritor.start();
    testsupport::waitUntil([&] { return iniciado && !expurgo.EmExecucao(); }, 600000);
    sonda.Para();
    linha(iniciado ? "purge of the sent events" : "purge (none started)", fase.elapsed() / 1000.0, sonda);

    // Inicia drops the purge's figures, so this row stands alone. The writer is not restarted and
    // keeps its pace through both phases.
    fase.start();
    sonda.Inicia();
    testsupport::pause(segundos * 1000);
    sonda.Para();
    linha("steady, one event a second", fase.elapsed() / 1000.0, sonda);
    // The event count covers both phases. On return the writer is destroyed before the window and
    // the hub, and its destructor waits for the thread.
    std::printf("\nevents written: %d; operator messages: %d\n", int(escritor.eventos), mensagens.erros);
    return 0;
}
