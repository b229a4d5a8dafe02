/*
 * Runs the whole benchmark of the receiver: it starts worker processes that play the devices,
 * steers them with text commands, adds up the counters they report and turns differences between
 * two sums into figures for a Markdown table. executa fixes the order of the scenarios, and later
 * ones lean on earlier ones: manutencao starts the workers and connects the devices, and the
 * throughput run supplies the rate for the 80 % and double-rate runs. The check against the
 * database needs the workers alive, because they hold the lists of acknowledged events. Resultados
 * carries the figures from the scenarios to tabela.
 */
#include "bench/Coordenador.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <limits>

#include "bench/Espera.h"
#include "bench/Identidades.h"
#include "bench/LimiteDoArmazenamento.h"
#include "bench/MedidasDoSistema.h"
#include "bench/Relogio.h"
#include "data/TAcessoBD.h"
#include "data/TSessaoFirebird.h"

namespace bench {

namespace {

constexpr int kRespostaMs = 30000;      // a worker answers a command within this
constexpr int kAquecimentoMs = 3000;    // a rate settles before it is measured
constexpr int kEsvaziamentoMs = 40000;  // outstanding events are answered or given up by then
constexpr int kAcomodacaoMs = 5000;     // after the devices are identified, before memory is read
constexpr int kEsperaPortaMs = 120000;  // the device port opens by then after a start
// Bounds the wait for every device to be identified again after a restart, after the mass drop and
// after the stream. Running out of it leaves the time concerned at NAN and does not end the run.
constexpr int kReidentificacaoMaxMs = 300000;
constexpr double kMetaDispositivos = 19000;
constexpr double kMetaKiBPorDispositivo = 20;
constexpr double kMetaEventosPorSegundo = 5000;
constexpr double kMetaFracaoDoArmazenamento = 0.6;  // of the store-only limit
constexpr int kLoteDoReceptor = 1000;               // the receiver's batch under one commit
constexpr double kArmazenamentoS = 10;
constexpr double kMetaP99Ms = 100;
constexpr double kMetaReidentificacaoS = 30;
constexpr double kMetaP99CargaMs = 250;     // at 80 % of the sustained rate, and keep-alives in a mass drop
constexpr double kMetaFracaoNoDobro = 0.9;  // of the sustained rate, offered twice it
constexpr double kMetaPioraComJorro = 1.2;  // the others' p99 beside a streaming device, against without it
// The full-size drop is 10,000 of 19,000 devices; a smaller run drops the same share, so 1,900
// devices lose 1,000.
constexpr double kFracaoSolta = 10000.0 / 19000.0;
constexpr int kSupervisaoMs = 30000;     // the receiver's supervision pass
constexpr int kKeepAliveCadaMs = 10000;  // each held device's keep-alive in a mass drop, about
constexpr quint32 kNumeroDoJorro = 48;   // after the devices: the streaming device's number

// The English locale groups thousands, so 19000 prints as 19,000 whatever the machine's locale. A
// figure that was not measured prints as nan.
QString mil(double v, int casas = 0) { return QLocale(QLocale::English).toString(v, 'f', casas); }

// Nearest-rank percentile of latencies in microseconds, answered in milliseconds. The list must be
// sorted ascending and p above 0. With 150 samples, p99 gives ceil(148.5) = 149, so index 148. An
// empty list answers NAN, which fails the goals, since a comparison such as NAN < 100 is false.
double percentil(const std::vector<quint32>& ordenadas, double p) {
    if (ordenadas.empty()) return NAN;
    const size_t i = std::min(ordenadas.size() - 1, size_t(std::ceil(p / 100.0 * double(ordenadas.size()))) - 1);
    return ordenadas[i] / 1000.0;
}

const char* marca(bool atingida) { return atingida ? "met" : "NOT met"; }

}  // namespace

// The workers' counters added up.
struct Coordenador::Soma {
    qint64 t = 0;  // the oldest of the reports summed
    QHash<QByteArray, qint64> c;
    // A name that was not summed reads as 0 and raises no error, so a misspelt counter shows up
    // only as a figure that stays at zero.
    qint64 operator[](const char* nome) const { return c.value(nome); }
};

// What one scenario of events measured.
struct Coordenador::FaseEventos {
    // Stays false when the scenario was not run or was given a rate or duration of zero or less;
    // the goals built on this scenario then count as not met.
    bool feita = false;
    double oferecida = 0;
    double confirmada = 0;   // acknowledgements per second over the measured time
    double menorJanela = 0;  // the lowest 5-s average within it
    double segundos = 0;
    // Differences between the sums at the start and the end of the measured time, not totals since
    // the workers started.
    qint64 eventos = 0, confirmados = 0, semConfirmacao = 0, naoEnviados = 0, fechadas = 0;
    double p50 = NAN, p90 = NAN, p99 = NAN, maximo = NAN;
    size_t amostras = 0;
    double keepAliveP99 = NAN, keepAliveMaximo = NAN;  // the devices' keep-alives meanwhile
    size_t keepAlives = 0;
    // Percent of one core: the time each ran, and the time it was ready to
    // run but waited for a CPU (other work of the machine); and how busy the
    // machine's cores were on the whole, in percent of all of them.
    double cpuReceptor = NAN, esperaReceptor = NAN, cpuFirebird = NAN, esperaFirebird = NAN, maquina = NAN;

    QString resumo() const {
        // arg fills the lowest-numbered placeholders still left, so the calls below must keep the
        // order of the numbers. Adding a figure in the middle means renumbering the ones after it.
        return QString(
                   "offered %1/s, acknowledged %2/s over %3 s (lowest 5-s window %4/s); sent %5, "
                   "acknowledged %6, unanswered %7, not sent (outstanding bound or no free device) %8; latency p50 %9 "
                   "ms, "
                   "p90 %10 ms, p99 %11 ms, max %12 ms (%13 samples); keep-alives p99 %14 ms, max %15 ms (%16 "
                   "samples); CPU receiver %17% (waiting for a CPU %18%), Firebird %19% (waiting %20%), machine "
                   "%21% busy")
            .arg(mil(oferecida), mil(confirmada, 1), mil(segundos, 1), mil(menorJanela, 1))
            .arg(eventos)
            .arg(confirmados)
            .arg(semConfirmacao)
            .arg(naoEnviados)
            .arg(mil(p50, 1), mil(p90, 1), mil(p99, 1), mil(maximo, 1))
            .arg(amostras)
            .arg(mil(keepAliveP99, 1), mil(keepAliveMaximo, 1))
            .arg(keepAlives)
            .arg(mil(cpuReceptor), mil(esperaReceptor), mil(cpuFirebird), mil(esperaFirebird), mil(maquina));
    }
};

// A stop and start of the receiver, by its close message or killed.
struct Coordenador::Religamento {
    bool feito = false;
    bool todos = false;
    // From the port opening until the last device was identified; stays NAN unless all of them
    // were.
    double reidentificacaoS = NAN;
    qint64 reidentificados = 0, recusadasAposAbrir = 0, fechadasAposAbrir = 0;
    double paradoS = 0;  // the receiver stopped until its device port opened again
    qint64 rssAposReligarKiB = 0;
    FaseEventos antes;  // the load it was killed under
    FaseEventos apos;   // a few seconds of events once it serves again
    QStringList notas;
};

// Most devices' connections closed at once.
struct Coordenador::Queda {
    bool feita = false;
    // registrados is the growth in off-line rows since just before the drop, so devices already
    // off line then are not counted.
    qint64 soltos = 0, registrados = 0;
    double registroS = NAN;                     // from their disconnection time until every one is recorded off line
    double p50 = NAN, p99 = NAN, maximo = NAN;  // of the others' keep-alive replies, throughout
    size_t amostras = 0;
    qint64 keepAlives = 0, semResposta = 0, fechadas = 0;
    double voltaS = NAN;  // until every device let go was identified again
};

// Each scenario fills its own share, and tabela reads it at the end. What a skipped scenario
// leaves at its default makes its goal fail and not pass: a rate of zero, NAN for a time, false
// for a flag.
struct Coordenador::Resultados {
    int trabalhadores = 0;
    qint64 identificados = 0;
    double tempoIdentificacaoS = 0;
    qint64 mantidos = 0;  // identified and connected at the end of the scenarios before the restart
    qint64 keepAlives = 0, keepAlivesRespondidos = 0, keepAlivesSemResposta = 0, fechadasMantendo = 0;
    qint64 rssAntesKiB = 0, rssComDispositivosKiB = 0, rssDepoisEventosKiB = 0, arquivosReceptor = 0;
    FaseEventos vazao, latencia, soak, oitenta, dobro, jorro;
    qint64 jorroEnviados = 0, jorroRespostas = 0;
    double jorroRecuperacaoS = NAN;  // until the others were served again after the stream
    Queda queda;
    Religamento religamento, morte;
    QString soakResumo;
    qint64 rssAntesSoakKiB = 0, rssDepoisSoakKiB = 0;
    bool soakServiu = false;
    MedidaDoArmazenamento armazenamento, armazenamentoUmAUm;  // grouped, and one statement per event
    qint64 confirmados = 0, ausentes = 0, duplicados = 0;
    bool verificado = false;
    QStringList exemplosAusentes;
    QStringList notas;
};

Coordenador::Coordenador(ParametrosCoordenador parametros) : m_p(std::move(parametros)) {}

// Does nothing after a normal run, because the list of workers is already empty by then.
Coordenador::~Coordenador() { encerraTrabalhadores(); }

// Progress goes to standard error, so that standard output carries the result table alone and can
// be redirected.
void Coordenador::registra(const QString& texto) {
    const QByteArray linha = (QDateTime::currentDateTime().toString("HH:mm:ss ") + texto).toLocal8Bit();
    std::fprintf(stderr, "%s\n", linha.constData());
    std::fflush(stderr);
}

// Worker 0 takes the loopback address ending in 2, worker 3 the one ending in 5. TCP tells
// connections apart by address and port at both ends, so a source address of its own gives each
// process its own range of local ports towards the receiver. The soak and the streaming device
// take the indices after the workers.
QString Coordenador::origem(int indice) const { return QString("127.0.0.%1").arg(2 + indice); }

// Asked for again by each scenario and not kept for the run, because religamento replaces the
// receiver's process.
std::optional<qint64> Coordenador::pidReceptor() const { return pidDoArquivo(m_p.pidReceptor); }

std::optional<qint64> Coordenador::pidFirebird() const { return pidDoArquivo(m_p.pidFirebird); }

// Shared by the workers, the soak and the streaming device. The time limit is handed over in
// seconds: 30 minutes become 1800.
QStringList Coordenador::argumentosComuns(int indice) const {
    return {"--host",   m_p.host,       "--porta",    QString::number(m_p.porta),
            "--origem", origem(indice), "--limite-s", QString::number(m_p.limiteMinutos * 60)};
}

// Answers 0 when the devices could be held and the events could be checked, 1 otherwise, and ends
// the process with 2 at the time limit. A missed goal, or a missing event, shows in the table and
// not in the status.
int Coordenador::executa() {
    // Whatever happens, the run ends: the workers end by their own limit too.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [this] {
        registra("time limit of the run reached; stopping");
        encerraTrabalhadores();
        // The timer fires inside a wait of some scenario, whose list of workers has just been
        // emptied. Returning there would carry on with objects that are gone, so the process ends
        // on the spot, without a table.
        std::_Exit(2);
    });
    limite.start(m_p.limiteMinutos * 60 * 1000);

    Resultados r;
    registra(QString("machine: %1 cores (%2), %3 MiB, load average %4")
                 .arg(nucleos())
                 .arg(modeloCpu())
                 .arg(memoriaTotalMiB())
                 .arg(cargaMedia()));
    // The 64 numbers kept free follow the devices: the soak starts at the first of them and the
    // streaming device uses number 48. They must stay below kMaxDispositivos too.
    if (m_p.dispositivos < 1 || quint32(m_p.dispositivos) + 64 > kMaxDispositivos) {
        registra(QString("the device count must lie between 1 and %1").arg(kMaxDispositivos - 64));
        return 1;
    }
    if (!leConfiguracao()) return 1;
    // If the devices cannot be held, the scenarios are skipped, but the check and the table still
    // follow.
    const bool ok = manutencao(r);
    if (ok) {
        limiteDoArmazenamento(r);
        r.vazao = eventos(m_p.taxa, m_p.segundos, "vazao");
        r.latencia = eventos(m_p.taxaLatencia, m_p.segundos, "latencia");
        if (const auto pid = pidReceptor()) r.rssDepoisEventosKiB = memoriaResidenteKiB(*pid).value_or(0);
        // Both rates come from what was acknowledged, not from what was offered: 5,000/s sustained
        // gives runs at 4,000/s and 10,000/s. With nothing acknowledged there is no rate to
        // derive, and the table says "not run".
        if (r.vazao.confirmada > 0) {
            r.oitenta = eventos(0.8 * r.vazao.confirmada, m_p.segundos, "oitenta");
            r.dobro = eventos(2 * r.vazao.confirmada, m_p.segundos, "dobro");
        }
        jorro(r);
        if (m_p.soak) soak(r);
        // Taken before the mass drop and the restarts, which break connections on purpose; their
        // losses would otherwise count against holding the devices.
        const Soma s = instantaneo();
        // The smaller of the two counters, so that neither a connection without identification nor
        // an identification without connection raises the figure.
        r.mantidos = std::min(s["identificados"], s["conectados"]);
        r.keepAlives = s["keepAlives"];
        r.keepAlivesRespondidos = s["keepAlivesRespondidos"];
        r.keepAlivesSemResposta = s["keepAlivesSemResposta"];
        r.fechadasMantendo = s["fechadas"];
        quedaEmMassa(r);
        religamento(r.religamento, false);
        religamento(r.morte, true);
    }
    // Must come before the workers are closed, because they write out their acknowledged events on
    // request. It also runs after the crash, so events acknowledged just before the kill are
    // covered.
    verificacao(r);
    encerraTrabalhadores();

    const QString t = tabela(r);
    std::fprintf(stdout, "%s", t.toLocal8Bit().constData());
    std::fflush(stdout);
    if (!m_p.resultado.isEmpty()) {
        QFile f(m_p.resultado);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(t.toUtf8());
    }
    return ok && r.verificado ? 0 : 1;
}

// The keep-alive intervals the devices are given, from the settings.
bool Coordenador::leConfiguracao() {
    // Registered under the name "bench"; foraDeLinha and verificacao fetch this same connection by
    // that name later.
    QSqlDatabase banco = QSqlDatabase::addDatabase("QIBASE", "bench");
    banco.setHostName(m_p.bancoHost);
    banco.setPort(m_p.bancoPorta);
    banco.setDatabaseName(m_p.bancoArquivo);
    const dados::TCredenciaisBD credenciais = credenciaisDoBanco();
    banco.setUserName(credenciais.usuario);
    banco.setPassword(credenciais.senha);
    banco.setConnectOptions("ISC_DPB_LC_CTYPE=ISO8859_1");
    if (!banco.open()) {
        registra("cannot open the database: " + banco.lastError().text());
        return false;
    }
    QSqlQuery q(banco);
    if (!q.exec("select KEEP_ALIVE_ETH_DEFAULT, KEEP_ALIVE_GPRS_DEFAULT, TIMEOUT_KEEP_ALIVE_GPRS_DEFAULT, "
                "TIMEOUT_KEEP_ALIVE_ETHE_DEFAULT, TIMEOUT_DESCONECTAR_DEFAULT from CONFIGURACAO") ||
        !q.next()) {
        registra("cannot read CONFIGURACAO: " + q.lastError().text());
        return false;
    }
    // The settings are in minutes, and the scale shortens them: at scale 60 a minute lasts 1000
    // ms, so an interval of 5 minutes becomes 5 s. The lower bound of 1 avoids a division by zero.
    const qint64 minuto = 60000 / std::max(1, m_p.escala);
    m_intervaloEthMs = q.value(0).toLongLong() * minuto;
    m_intervaloGprsMs = q.value(1).toLongLong() * minuto;
    // The longer of the two keep-alive timeouts plus the disconnection time, so the result holds
    // for Ethernet and GPRS devices alike. Timeouts of 3 and 2 minutes and a disconnection time of
    // 5 give 8 minutes before scaling.
    m_desconexaoMs = (std::max(q.value(2).toLongLong(), q.value(3).toLongLong()) + q.value(4).toLongLong()) * minuto;
    q.finish();
    banco.commit();
    registra(QString("keep-alive intervals: Ethernet %1 s, GPRS %2 s; a closed device goes off line after %3 s "
                     "(device times %4 times faster)")
                 .arg(m_intervaloEthMs / 1000)
                 .arg(m_intervaloGprsMs / 1000)
                 .arg(m_desconexaoMs / 1000)
                 .arg(m_p.escala));
    // An interval of zero is refused here. It comes from a zero setting, or from a scale above
    // 60000, where a minute rounds down to 0 ms.
    return m_intervaloEthMs > 0 && m_intervaloGprsMs > 0;
}

bool Coordenador::iniciaTrabalhadores() {
    const int n = m_p.dispositivos;
    // Rounds up, so 19,000 devices at 5,000 a worker need 4 processes. Two are used whenever there
    // is more than one device, even if one process could hold them all.
    const int w = std::max(n > 1 ? 2 : 1, (n + m_p.porTrabalhador - 1) / m_p.porTrabalhador);
    const QString programa = QCoreApplication::applicationFilePath();
    int primeiro = 0;
    for (int i = 0; i < w; ++i) {
        // The first n % w workers take one device more: 10 devices over 3 workers make 4, 3 and 3,
        // starting at numbers 0, 4 and 7. The ranges are contiguous and do not overlap, so no two
        // workers play the same device.
        const int quantos = n / w + (i < n % w ? 1 : 0);
        auto t = std::make_unique<ProcessoAuxiliar>(QString("worker %1").arg(i));
        QStringList args = {"trabalhador"};
        args << argumentosComuns(i) << QStringList{"--primeiro",   QString::number(primeiro),
                                                   "--quantos",    QString::number(quantos),
                                                   "--antigos",    QString::number(m_p.percentualAntigos),
                                                   "--ka-eth-ms",  QString::number(m_intervaloEthMs),
                                                   "--ka-gprs-ms", QString::number(m_intervaloGprsMs)};
        // Workers started before a failure stay in m_trabalhadores, and executa closes them at its
        // end.
        if (!t->inicia(programa, args)) {
            registra(QString("worker %1 did not start").arg(i));
            return false;
        }
        registra(QString("worker %1: devices %2 to %3 from %4")
                     .arg(i)
                     .arg(primeiro)
                     .arg(primeiro + quantos - 1)
                     .arg(origem(i)));
        primeiro += quantos;
        // Kept in step with m_trabalhadores, index by index; quedaEmMassa shares out its drop by
        // these counts.
        m_quantos.push_back(quantos);
        m_trabalhadores.push_back(std::move(t));
    }
    return true;
}

void Coordenador::encerraTrabalhadores() {
    // Each live worker is asked to leave and given 5 s before its object is destroyed. Dead ones
    // are skipped, as waiting for their answer would only cost time.
    for (auto& t : m_trabalhadores)
        if (t->vivo()) t->pede("sair", "ok sair", 5000);
    m_trabalhadores.clear();
    if (m_perturbador && m_perturbador->vivo()) m_perturbador->pede("sair", "ok sair", 5000);
    m_perturbador.reset();
}

// Every worker reports now; their counters added up.
Coordenador::Soma Coordenador::instantaneo() {
    // Taken before the requests go out, so that only a report newer than this counts as an answer.
    // A dead worker is not waited for, and after 5 s the sum is made from the reports at hand,
    // however old.
    const qint64 pedido = agoraMs();
    for (auto& t : m_trabalhadores) t->envia("estado");
    esperaAte(
        [&] {
            return std::all_of(m_trabalhadores.begin(), m_trabalhadores.end(),
                               [&](const auto& t) { return t->relatoEm() >= pedido || !t->vivo(); });
        },
        5000);
    return ultimo();
}

// Adds up the latest report of each worker without asking for a new one. t starts at the largest
// value so that the first report replaces it; without workers it stays there.
Coordenador::Soma Coordenador::ultimo() const {
    Soma s;
    s.t = std::numeric_limits<qint64>::max();
    for (const auto& t : m_trabalhadores) {
        s.t = std::min(s.t, t->relatoEm());
        // Only the counters listed here reach Soma. A scenario that needs another one must add its
        // name, or it reads 0.
        for (const char* nome :
             {"conectados", "identificados", "emAndamento", "pendentes", "conexoes", "recusadas", "falhasConexao",
              "fechadas", "identificacoes", "semIdentificacao", "eventos", "confirmados", "semConfirmacao",
              "naoEnviados", "keepAlives", "keepAlivesRespondidos", "keepAlivesSemResposta", "inesperadas"})
            s.c[nome] += t->campo(nome);
    }
    return s;
}

void Coordenador::taxaEmTodos(double taxa) {
    // Equal shares whatever number of devices each worker holds; those numbers differ by one at
    // most. 1,000 events/s over 4 workers are sent as "taxa 250.000". The workers are told one
    // after another, each confirming before the next.
    const double cada = taxa / double(m_trabalhadores.size());
    for (auto& t : m_trabalhadores) t->pede("taxa " + QByteArray::number(cada, 'f', 3), "ok taxa", kRespostaMs);
}

bool Coordenador::esvazia(int timeoutMs) {
    // Asks for new reports at each try, since an old one could still show events that have been
    // answered meanwhile, or hide ones just sent.
    return esperaAte([&] { return instantaneo()["pendentes"] == 0; }, timeoutMs);
}

// Each worker writes its samples to a file of its own, one number a line, and the coordinator
// merges them. A worker that does not confirm, or whose file cannot be opened, is left out, so the
// sample count shown with the percentiles tells how much they rest on.
std::vector<quint32> Coordenador::latencias(const QString& fase, const QByteArray& comando) {
    std::vector<quint32> todas;
    for (size_t i = 0; i < m_trabalhadores.size(); ++i) {
        const QString arquivo = QString("%1/latencias-%2-%3.txt").arg(m_p.pasta, fase).arg(i);
        // The confirmation is awaited before the file is opened, so that it is not read half
        // written.
        if (!m_trabalhadores[i]->pede(comando + ' ' + arquivo.toLocal8Bit(), "ok latencias", kRespostaMs)) continue;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) continue;
        while (!f.atEnd()) todas.push_back(f.readLine().trimmed().toUInt());
    }
    // percentil and the maximum taken from the last element both need ascending order.
    std::sort(todas.begin(), todas.end());
    return todas;
}

// 1. Every device connects, identifies itself and keeps alive.
bool Coordenador::manutencao(Resultados& r) {
    const auto pid = pidReceptor();
    if (!pid) {
        registra("no receiver pid");
        return false;
    }
    // Read before the first connection; the growth from here to the reading with the devices held
    // gives the memory for each device.
    r.rssAntesKiB = memoriaResidenteKiB(*pid).value_or(0);
    if (!iniciaTrabalhadores()) return false;
    r.trabalhadores = int(m_trabalhadores.size());
    registra(QString("hold: connecting %1 devices (%2% old protocol), receiver resident %3 KiB before")
                 .arg(m_p.dispositivos)
                 .arg(m_p.percentualAntigos)
                 .arg(r.rssAntesKiB));
    const qint64 inicio = agoraMs();
    for (auto& t : m_trabalhadores) t->pede("conectar", "ok conectar", kRespostaMs);
    qint64 proximoRelato = inicio + 5000;
    // Works from reports already received and requests none. The exact count is asked for once the
    // wait is over.
    const bool todos = esperaAte(
        [&] {
            const Soma s = ultimo();
            if (agoraMs() >= proximoRelato) {
                proximoRelato += 5000;
                registra(QString("  identified %1, connecting %2, refused %3, failed %4, unanswered identifications %5")
                             .arg(s["identificados"])
                             .arg(s["emAndamento"])
                             .arg(s["recusadas"])
                             .arg(s["falhasConexao"])
                             .arg(s["semIdentificacao"]));
            }
            return s["identificados"] == m_p.dispositivos;
        },
        std::max(120000, m_p.dispositivos * 20));
    r.tempoIdentificacaoS = double(agoraMs() - inicio) / 1000.0;
    r.identificados = instantaneo()["identificados"];
    // Falling short is noted and the run goes on with the devices there are; only a run with none
    // identified ends here. The waits in later scenarios for all devices to be identified then use
    // up their full time.
    if (!todos)
        r.notas << QString("only %1 of %2 devices were identified within the time allowed")
                       .arg(r.identificados)
                       .arg(m_p.dispositivos);
    pausa(kAcomodacaoMs);
    r.rssComDispositivosKiB = memoriaResidenteKiB(*pid).value_or(0);
    r.arquivosReceptor = arquivosAbertos(*pid).value_or(0);
    registra(QString("hold: %1 identified in %2 s; receiver resident %3 KiB, %4 open files")
                 .arg(r.identificados)
                 .arg(r.tempoIdentificacaoS, 0, 'f', 1)
                 .arg(r.rssComDispositivosKiB)
                 .arg(r.arquivosReceptor));
    return r.identificados > 0;
}

// Events at a rate for a time, every device held; acknowledgements counted
// and their latencies kept.
Coordenador::FaseEventos Coordenador::eventos(double taxa, int segundos, const QString& nome) {
    FaseEventos f;
    // The scenario counts as not run. This also keeps a zero duration out of the divisions below.
    if (taxa <= 0 || segundos <= 0) return f;
    registra(QString("%1: %2 events/s for %3 s").arg(nome).arg(taxa).arg(segundos));
    f.oferecida = taxa;
    // The rate starts first and settles during the pause; measuring is switched on after that, so
    // the start-up does not enter the latencies.
    taxaEmTodos(taxa);
    pausa(kAquecimentoMs);
    for (auto& t : m_trabalhadores) t->pede("medir 1", "ok medir", kRespostaMs);
    const auto receptor = pidReceptor();
    const auto firebird = pidFirebird();
    // Without a pid, or if either of the two readings fails, the CPU figures stay NAN and the rest
    // of the scenario is unaffected.
    const auto cpuR0 = receptor ? temposDeCpu(*receptor) : std::nullopt;
    const auto cpuF0 = firebird ? temposDeCpu(*firebird) : std::nullopt;
    const CpuDaMaquina maquina0 = cpuDaMaquina();
    const Soma inicio = instantaneo();
    const qint64 t0 = agoraMs();
    // Pairs of report time and acknowledged events so far. The time is that of the oldest report
    // in the sum, not of the request.
    std::vector<std::pair<qint64, qint64>> amostras{{inicio.t, inicio["confirmados"]}};
    while (agoraMs() - t0 < qint64(segundos) * 1000) {
        // A sample about once a second; the last pause is cut to what remains, so that the
        // scenario does not overrun its time by up to a second.
        pausa(int(std::min<qint64>(1000, qint64(segundos) * 1000 - (agoraMs() - t0))));
        const Soma s = instantaneo();
        amostras.emplace_back(s.t, s["confirmados"]);
        if (amostras.size() % 10 == 0)
            registra(QString("  %1 s: acknowledged %2, outstanding %3, unanswered %4")
                         .arg((agoraMs() - t0) / 1000)
                         .arg(s["confirmados"] - inicio["confirmados"])
                         .arg(s["pendentes"])
                         .arg(s["semConfirmacao"] - inicio["semConfirmacao"]));
    }
    for (auto& t : m_trabalhadores) t->pede("medir 0", "ok medir", kRespostaMs);
    // Taken while the events still flow. Were the rate set to 0 first, the falling traffic would
    // count in the measured time and lower the rate.
    const Soma fim = instantaneo();
    const qint64 t1 = agoraMs();
    const auto cpuR1 = receptor ? temposDeCpu(*receptor) : std::nullopt;
    const auto cpuF1 = firebird ? temposDeCpu(*firebird) : std::nullopt;
    const CpuDaMaquina maquina1 = cpuDaMaquina();
    taxaEmTodos(0);
    // Outstanding events are answered or given up before the next scenario starts, so their
    // acknowledgements do not count in its figures. They are not in this scenario's counts either,
    // as fim was taken before.
    if (!esvazia(kEsvaziamentoMs)) registra("  some events are still outstanding");

    f.feita = true;
    // Measured between report times, so that it matches the counters it divides. The CPU figures
    // use t0 and t1 instead, since those readings are taken by the coordinator itself.
    f.segundos = double(fim.t - inicio.t) / 1000.0;
    f.confirmados = fim["confirmados"] - inicio["confirmados"];
    f.confirmada = f.segundos > 0 ? double(f.confirmados) / f.segundos : 0;
    f.eventos = fim["eventos"] - inicio["eventos"];
    f.semConfirmacao = fim["semConfirmacao"] - inicio["semConfirmacao"];
    f.naoEnviados = fim["naoEnviados"] - inicio["naoEnviados"];
    f.fechadas = fim["fechadas"] - inicio["fechadas"];
    // The value kept when there are too few samples for a window.
    f.menorJanela = f.confirmada;
    // Compares samples five apart, about 5 s of traffic, and slides on by one sample. If the count
    // grows by 24,000 between samples 5 s apart, the window gives 4,800/s; a short stall shows
    // here even when the average hides it.
    for (size_t i = 0; i + 5 < amostras.size(); ++i) {
        const double dt = double(amostras[i + 5].first - amostras[i].first) / 1000.0;
        if (dt > 0) f.menorJanela = std::min(f.menorJanela, double(amostras[i + 5].second - amostras[i].second) / dt);
    }
    const double duracao = double(t1 - t0);
    if (cpuR0 && cpuR1) {
        const TemposDeCpu r = cpuR1->desde(*cpuR0);
        // Milliseconds of CPU over milliseconds of clock: 30,000 within 60,000 is 50 % of one
        // core. Several busy threads can take it above 100.
        f.cpuReceptor = double(r.executando) * 100.0 / duracao;
        f.esperaReceptor = double(r.esperando()) * 100.0 / duracao;
    }
    if (cpuF0 && cpuF1) {
        const TemposDeCpu r = cpuF1->desde(*cpuF0);
        f.cpuFirebird = double(r.executando) * 100.0 / duracao;
        f.esperaFirebird = double(r.esperando()) * 100.0 / duracao;
    }
    // Without progress in the machine's counters the figure stays NAN, which also avoids dividing
    // by zero.
    if (maquina1.total > maquina0.total)
        f.maquina = double(maquina1.ocupada - maquina0.ocupada) * 100.0 / double(maquina1.total - maquina0.total);
    const std::vector<quint32> l = latencias(nome);
    f.amostras = l.size();
    f.p50 = percentil(l, 50);
    f.p90 = percentil(l, 90);
    f.p99 = percentil(l, 99);
    f.maximo = l.empty() ? NAN : l.back() / 1000.0;
    // The suffix gives these samples files of their own; under the same name they would overwrite
    // the event latencies.
    const std::vector<quint32> k = latencias(nome + "-keepalive", "latencias-keepalive");
    f.keepAlives = k.size();
    f.keepAliveP99 = percentil(k, 99);
    f.keepAliveMaximo = k.empty() ? NAN : k.back() / 1000.0;
    registra("  " + f.resumo());
    return f;
}

// 4. Misbehaving connections beside traffic at the latency rate.
bool Coordenador::soak(Resultados& r) {
    m_perturbador = std::make_unique<ProcessoAuxiliar>("soak");
    // The index after the last worker gives a source address that no worker uses; the streaming
    // device takes the next one.
    const int indice = int(m_trabalhadores.size());
    QStringList args = {"perturbador"};
    // Device numbers start right after the load devices, so the misbehaving ones do not take over
    // the identity of a held device.
    args << argumentosComuns(indice) << QStringList{"--primeiro", QString::number(m_p.dispositivos)};
    if (!m_perturbador->inicia(QCoreApplication::applicationFilePath(), args)) {
        r.notas << "the soak worker did not start";
        return false;
    }
    const auto pid = pidReceptor();
    r.rssAntesSoakKiB = pid ? memoriaResidenteKiB(*pid).value_or(0) : 0;
    // The disturbances begin before the traffic and end after it, so the warm-up and the whole
    // measured time run beside them.
    m_perturbador->pede("iniciar", "ok iniciar", kRespostaMs);
    r.soak = eventos(m_p.taxaLatencia, m_p.segundosSoak, "soak");
    m_perturbador->pede("parar", "ok parar", kRespostaMs);
    // Leaves time for the last answers before the list of acknowledged events is written.
    pausa(2000);
    // verificacao looks for this same name, so the soak's acknowledged events are checked along
    // with the workers'.
    const QString arquivo = m_p.pasta + "/confirmados-soak.txt";
    m_perturbador->pede("confirmados " + arquivo.toLocal8Bit(), "ok confirmados", kRespostaMs);
    const auto c = [&](const char* nome) { return m_perturbador->campo(nome); };
    r.soakResumo = QString(
                       "garbage connections %1, half-open %2 (%3 of them shut their sending side and were closed "
                       "by the receiver), other connections closed by the receiver %4, failed connects %5; "
                       "oversized cycles %6: identified after the oversized stream %7, over-long event frames "
                       "acknowledged %8, proper events acknowledged %9, unanswered steps %10")
                       .arg(c("lixo"))
                       .arg(c("meioAbertas"))
                       .arg(c("meioFechadasEncerradas"))
                       .arg(c("fechadasPeloReceptor"))
                       .arg(c("falhasConexao"))
                       .arg(c("excessoCiclos"))
                       .arg(c("excessoIdentificados"))
                       .arg(c("excessoLongoConfirmado"))
                       .arg(c("excessoConfirmados"))
                       .arg(c("excessoSemResposta"));
    // The disturber leaves before the memory is read, so that its connections are not among those
    // the receiver is still asked to serve.
    m_perturbador->pede("sair", "ok sair", 5000);
    r.rssDepoisSoakKiB = pid && processoVivo(*pid) ? memoriaResidenteKiB(*pid).value_or(0) : 0;
    // Kept serving means: the process that was there at the start is still alive, events were
    // acknowledged, both the over-long and the proper events of the oversized cycles got answers,
    // no normal device was cut off, and the lowest window held 90 % of the rate, 900/s at 1,000/s.
    // A receiver restarted meanwhile has another pid and fails.
    r.soakServiu = pid && processoVivo(*pid) && r.soak.confirmados > 0 && c("excessoConfirmados") > 0 &&
                   c("excessoLongoConfirmado") > 0 && r.soak.fechadas == 0 &&
                   r.soak.menorJanela >= 0.9 * m_p.taxaLatencia;
    registra("soak: " + r.soakResumo);
    return r.soakServiu;
}

bool Coordenador::rodaComando(const QString& comando, int timeoutMs) {
    // Runs through the shell, so the command may use pipes or redirections. The wait blocks
    // without an event loop: reports from the workers and the time limit of the run are handled
    // only after it returns.
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("/bin/sh", {"-c", comando});
    // A command that overruns its time is killed and then waited for. Running out of time and a
    // non-zero exit both answer false.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// 5. The receiver stops while the devices go on reconnecting every 1-2 s, and
// starts again. 5b. Killed: outright (SIGKILL) while events flow at the
// latency rate, so that it dies in the middle of its work; what it
// acknowledged must all be in EVENTOS (checked with the rest).
bool Coordenador::religamento(Religamento& g, bool matar) {
    // Without both commands the scenario is skipped; feito stays false and the table says "not
    // run".
    if (m_p.pararReceptor.isEmpty() || m_p.iniciarReceptor.isEmpty()) return false;
    const auto pid = pidReceptor();
    if (!pid) return false;
    const QString nome = matar ? "crash" : "restart";
    // Gone means its device port refuses connections: a process whose main
    // thread has ended can still be closing its thousands of sockets, the
    // listening one among them.
    auto recusa = [&] {
        // Only an outright refusal counts. A timeout, or a connection that succeeds, means the
        // listening socket may still exist, and starting the receiver then could fail on an
        // occupied port.
        QTcpSocket sonda;
        sonda.connectToHost(m_p.host, m_p.porta);
        return !sonda.waitForConnected(200) && sonda.error() == QAbstractSocket::ConnectionRefusedError;
    };
    if (matar) {
        registra(QString("crash: events at %1/s, then the receiver (pid %2) killed").arg(m_p.taxaLatencia).arg(*pid));
        g.antes.oferecida = m_p.taxaLatencia;
        // Taken before the rate is set, so the counts cover the 3 s of traffic ahead of the kill.
        const Soma s0 = instantaneo();
        taxaEmTodos(m_p.taxaLatencia);
        pausa(kAquecimentoMs);
        ::kill(pid_t(*pid), SIGKILL);
        // Only after the kill, so that events are on their way when the receiver dies; stopping
        // them first would let it finish its work.
        taxaEmTodos(0);
        const Soma s1 = instantaneo();
        g.antes.eventos = s1["eventos"] - s0["eventos"];
        g.antes.confirmados = s1["confirmados"] - s0["confirmados"];
    } else {
        registra(QString("restart: stopping the receiver (pid %1)").arg(*pid));
        if (!rodaComando(m_p.pararReceptor, 20000)) registra("  the stop command failed");
    }
    // Both conditions are needed: the process gone and its port refusing. If the stop takes longer
    // than 15 s, it is forced with SIGKILL so that the restart can still be measured.
    if (!esperaAte([&] { return !processoVivo(*pid) && recusa(); }, 15000)) {
        registra("  the receiver did not stop; killing it");
        ::kill(pid_t(*pid), SIGKILL);
        esperaAte([&] { return !processoVivo(*pid) && recusa(); }, 15000);
    }
    const qint64 parado = agoraMs();
    registra(nome + ": starting the receiver again");
    if (!rodaComando(m_p.iniciarReceptor, 60000)) {
        g.notas << "the receiver could not be started again";
        return false;
    }
    // The device port opens after the receiver's delay: probed every 20 ms.
    qint64 aberta = -1;
    esperaAte(
        [&] {
            QTcpSocket sonda;
            sonda.connectToHost(m_p.host, m_p.porta);
            if (sonda.waitForConnected(100)) {
                aberta = agoraMs();
                // The probe is closed at once; it only shows that the port accepts connections.
                sonda.abort();
                return true;
            }
            return false;
        },
        kEsperaPortaMs);
    if (aberta < 0) {
        g.notas << "the device port did not open again";
        return false;
    }
    g.paradoS = double(aberta - parado) / 1000.0;
    registra(QString("%1: device port open %2 s after the stop; waiting for every device")
                 .arg(nome)
                 .arg(g.paradoS, 0, 'f', 1));
    qint64 proximoRelato = agoraMs() + 5000;
    esperaAte(
        [&] {
            const Soma s = instantaneo();
            if (agoraMs() >= proximoRelato) {
                proximoRelato += 5000;
                registra(QString("  identified %1, connecting %2").arg(s["identificados"]).arg(s["emAndamento"]));
            }
            pausa(200);
            return s["identificados"] == m_p.dispositivos;
        },
        kReidentificacaoMaxMs);
    qint64 todosEm = 0;
    g.todos = true;
    for (auto& t : m_trabalhadores) {
        const auto linha = t->pede("religamento " + QByteArray::number(aberta), "religamento", kRespostaMs);
        const auto c = ProcessoAuxiliar::campos(linha.value_or(QByteArray()));
        g.reidentificados += c.value("identificados");
        g.recusadasAposAbrir += c.value("recusadas");
        g.fechadasAposAbrir += c.value("fechadas");
        if (c.value("todosEm", -1) < aberta) g.todos = false;  // not all, or not since the port opened
        // The slowest worker decides: if the port opened at 1,000 ms and two workers finished at
        // 9,000 and 12,000, identification took 11 s.
        todosEm = std::max(todosEm, c.value("todosEm", -1));
    }
    g.feito = true;
    if (g.todos) g.reidentificacaoS = double(todosEm - aberta) / 1000.0;
    // The pid is read again because a different process is serving now.
    if (const auto novo = pidReceptor()) g.rssAposReligarKiB = memoriaResidenteKiB(*novo).value_or(0);
    registra(QString("%1: %2 identified again%3; attempts begun after the port opened refused %4; closed or reset "
                     "after it opened %5")
                 .arg(nome)
                 .arg(g.reidentificados)
                 .arg(g.todos ? QString(" in %1 s").arg(g.reidentificacaoS, 0, 'f', 1) : QString())
                 .arg(g.recusadasAposAbrir)
                 .arg(g.fechadasAposAbrir));
    // The receiver serves again: a few seconds of events, checked with the rest.
    g.apos = eventos(m_p.taxaLatencia, 5, "apos-" + nome);
    return g.todos;
}

// 3c. The latency rate beside a device that streams event frames.
void Coordenador::jorro(Resultados& r) {
    ProcessoAuxiliar p("streaming device");
    QStringList args = {"jorro"};
    // One index past the soak's, so the two have different source addresses even though the soak
    // may be left out.
    args << argumentosComuns(int(m_trabalhadores.size()) + 1)
         << QStringList{"--primeiro", QString::number(quint32(m_p.dispositivos) + kNumeroDoJorro), "--segundos",
                        QString::number(kAquecimentoMs / 1000 + m_p.segundos)};
    if (!p.inicia(QCoreApplication::applicationFilePath(), args)) {
        r.notas << "the streaming device did not start";
        return;
    }
    // The measured run starts only with the device identified; otherwise part of it would pass
    // without the stream beside it.
    if (!esperaAte([&] { return p.campo("identificado") == 1; }, kRespostaMs)) {
        r.notas << "the streaming device was not identified";
        p.pede("sair", "ok sair", 5000);
        return;
    }
    registra("streaming: a device streams event frames from now on");
    r.jorro = eventos(m_p.taxaLatencia, m_p.segundos, "jorro");
    // Read before the process is told to leave, while its last report is still at hand.
    r.jorroEnviados = p.campo("enviados");
    r.jorroRespostas = p.campo("respostas");
    registra(
        QString("  the streaming device sent %1 events, %2 acknowledged").arg(r.jorroEnviados).arg(r.jorroRespostas));
    p.pede("sair", "ok sair", 5000);
    // What the stream left queued is worked through before the next scenario:
    // every other device identified and nothing outstanding.
    const qint64 fim = agoraMs();
    if (esperaAte(
            [&] {
                pausa(500);
                const Soma s = instantaneo();
                return s["pendentes"] == 0 && s["identificados"] == m_p.dispositivos;
            },
            kReidentificacaoMaxMs))
        r.jorroRecuperacaoS = double(agoraMs() - fim) / 1000.0;
    registra(QString("  the others served again %1 s after the stream ended").arg(mil(r.jorroRecuperacaoS, 1)));
}

// The load devices' rows off line; the devices numbered after them (the
// streaming device, the soak's) are new-protocol ones keyed by serial
// numbers from the first such number on, and are left out.
qint64 Coordenador::foraDeLinha() {
    const QByteArray primeiroExtra =
        identificacaoNova(quint32(m_p.dispositivos), perfilDe(quint32(m_p.dispositivos), 0)).serie;
    QSqlQuery q(QSqlDatabase::database("bench"));
    // Text compares in numeric order only between serials of equal length ("9" comes after "10"),
    // so the length is tested along with the value.
    q.prepare(
        "select count(*) from CLIENTE where STATUS = 'OFF-LINE' and not (char_length(ID_PRODUTO) = ? and "
        "ID_PRODUTO >= ?)");
    q.addBindValue(primeiroExtra.size());
    q.addBindValue(QString::fromLatin1(primeiroExtra));
    // A failed query answers -1, which no count can be.
    const qint64 n = q.exec() && q.next() ? q.value(0).toLongLong() : -1;
    // Ends this read, so that the next call counts the rows as committed by then.
    q.finish();
    QSqlDatabase::database("bench").commit();
    return n;
}

// 4b. Most devices' connections closed at once, as when a router at the
// monitoring centre restarts: the others' keep-alives are answered
// meanwhile, and every disconnection is recorded (the device row off line)
// by the supervision pass after the disconnection time.
bool Coordenador::quedaEmMassa(Resultados& r) {
    Queda& q = r.queda;
    q.soltos = std::llround(m_p.dispositivos * kFracaoSolta);
    // One keep-alive every 10 s from each device still held: 9,000 of them make 900/s. The floor
    // of 20/s gives small runs enough samples for a percentile.
    const double keepAlives = std::max(20.0, double(m_p.dispositivos - q.soltos) * 1000.0 / kKeepAliveCadaMs);
    registra(QString("mass drop: %1 of %2 connections closed at once; %3 keep-alives/s from the others")
                 .arg(q.soltos)
                 .arg(m_p.dispositivos)
                 .arg(mil(keepAlives)));
    for (auto& t : m_trabalhadores)
        t->pede("keepalives " + QByteArray::number(keepAlives / double(m_trabalhadores.size()), 'f', 3),
                "ok keepalives", kRespostaMs);
    pausa(kAquecimentoMs);
    // Rows already off line are taken as the baseline; the progress below is the growth over it.
    const qint64 foraAntes = foraDeLinha();
    const Soma inicio = instantaneo();
    for (auto& t : m_trabalhadores) t->pede("medir 1", "ok medir", kRespostaMs);
    const qint64 t0 = agoraMs();
    qint64 restam = q.soltos;
    for (size_t i = 0; i < m_trabalhadores.size(); ++i) {
        // Each worker drops a share in proportion to its devices, and the last takes what is left,
        // so that rounding does not change the total. With 4, 3 and 3 devices and 5 to drop, the
        // shares are 2, 2 and 1.
        const qint64 cota =
            i + 1 == m_trabalhadores.size()
                ? restam
                : std::min<qint64>(restam, std::llround(q.soltos * double(m_quantos[i]) / double(m_p.dispositivos)));
        m_trabalhadores[i]->pede("soltar " + QByteArray::number(cota), "ok soltar", kRespostaMs);
        restam -= cota;
    }
    // A device counts as off line only after the disconnection time, so the delay of the recording
    // is measured from here and not from the drop itself.
    const qint64 prazo = t0 + m_desconexaoMs;
    qint64 proximoRelato = agoraMs() + 10000;
    // Waits for the disconnection time plus three supervision passes, well past the goal of one,
    // so that a late recording is measured and not merely missed. The rows are counted about once
    // a second, which also limits how finely the delay is known.
    const bool todos = esperaAte(
        [&] {
            pausa(1000);
            q.registrados = foraDeLinha() - foraAntes;
            if (agoraMs() >= proximoRelato) {
                proximoRelato += 10000;
                registra(QString("  %1 s: %2 recorded off line").arg((agoraMs() - t0) / 1000).arg(q.registrados));
            }
            return q.registrados >= q.soltos;
        },
        int(m_desconexaoMs + 3 * kSupervisaoMs));
    if (todos) q.registroS = double(agoraMs() - prazo) / 1000.0;
    for (auto& t : m_trabalhadores) t->pede("medir 0", "ok medir", kRespostaMs);
    for (auto& t : m_trabalhadores) t->pede("keepalives 0", "ok keepalives", kRespostaMs);
    // Taken after the extra keep-alives have been switched off, so it still includes those sent up
    // to that moment.
    const Soma fim = instantaneo();
    q.keepAlives = fim["keepAlives"] - inicio["keepAlives"];
    q.semResposta = fim["keepAlivesSemResposta"] - inicio["keepAlivesSemResposta"];
    q.fechadas = fim["fechadas"] - inicio["fechadas"];
    const std::vector<quint32> l = latencias("queda", "latencias-keepalive");
    q.amostras = l.size();
    q.p50 = percentil(l, 50);
    q.p99 = percentil(l, 99);
    q.maximo = l.empty() ? NAN : l.back() / 1000.0;
    q.feita = true;
    registra(QString("mass drop: %1 recorded off line%2; keep-alives of the others p50 %3 ms, p99 %4 ms, max %5 ms "
                     "(%6 samples), %7 unanswered")
                 .arg(q.registrados)
                 .arg(todos ? QString(" %1 s after their disconnection time").arg(mil(q.registroS, 1)) : QString())
                 .arg(mil(q.p50, 1), mil(q.p99, 1), mil(q.maximo, 1))
                 .arg(q.amostras)
                 .arg(q.semResposta));
    // Back to every device held, for the scenarios that follow.
    const qint64 volta = agoraMs();
    // The restarts that follow wait for every device, so the dropped ones must be back first.
    // voltaS stays NAN if they do not return in time.
    for (auto& t : m_trabalhadores) t->pede("religar", "ok religar", kRespostaMs);
    if (esperaAte([&] { return instantaneo()["identificados"] == m_p.dispositivos; }, kReidentificacaoMaxMs))
        q.voltaS = double(agoraMs() - volta) / 1000.0;
    return todos;
}

// 2a. The store-only limit, on the same server, with the devices held and no
// events offered: the receiver's batches, with and without grouped writes,
// through the receiver's own connection to the server, each event marking a
// held device's row as the receiver's events do (each row once before the
// measure, as the receiver's scenarios find them marked).
void Coordenador::limiteDoArmazenamento(Resultados& r) {
    // If the connection or the marking fails, the measures stay at zero; the share of the limit is
    // then NAN and the throughput goal counts as not met.
    std::unique_ptr<dados::TAcessoBD> acesso;
    try {
        acesso = std::make_unique<dados::TAcessoBD>(std::make_unique<dados::TSessaoFirebird>(
            QString("%1/%2:%3").arg(m_p.bancoHost).arg(m_p.bancoPorta).arg(m_p.bancoArquivo), credenciaisDoBanco()));
    } catch (const std::exception& e) {
        registra("store-only: cannot open the database: " + QString::fromUtf8(e.what()));
        return;
    }
    Marcas marcas;
    try {
        marcas = marcasDosDispositivos(*acesso);
        marcaUmaVez(*acesso, kLoteDoReceptor, marcas);
    } catch (const std::exception& e) {
        registra("store-only: cannot mark the devices' rows: " + QString::fromUtf8(e.what()));
        return;
    }
    registra(QString("store-only: %1 s in batches of %2 events, grouped writes, marking %3 devices' rows")
                 .arg(kArmazenamentoS)
                 .arg(kLoteDoReceptor)
                 .arg(marcas.size()));
    r.armazenamento = medeArmazenamento(*acesso, kLoteDoReceptor, true, kArmazenamentoS, marcas);
    registra(QString("store-only: %1 s, one statement per event").arg(kArmazenamentoS / 2));
    // Half the time suffices for this second figure, which the table only shows beside the first
    // and sets no goal for.
    r.armazenamentoUmAUm = medeArmazenamento(*acesso, kLoteDoReceptor, false, kArmazenamentoS / 2, marcas);
    for (const MedidaDoArmazenamento* m : {&r.armazenamento, &r.armazenamentoUmAUm})
        registra(m->erro.isEmpty() ? QString("  %1 events/s (%2 events)").arg(mil(m->eventosPorSegundo)).arg(m->eventos)
                                   : "  failed: " + m->erro);
}

// 6. Every acknowledged event must be in EVENTOS.
bool Coordenador::verificacao(Resultados& r) {
    QStringList arquivos;
    for (size_t i = 0; i < m_trabalhadores.size(); ++i) {
        const QString arquivo = QString("%1/confirmados-%2.txt").arg(m_p.pasta).arg(i);
        // A worker that does not hand in its list is noted and its events go unchecked; the others
        // are still compared.
        if (m_trabalhadores[i]->pede("confirmados " + arquivo.toLocal8Bit(), "ok confirmados", kRespostaMs))
            arquivos << arquivo;
        else
            r.notas << QString("worker %1 did not hand in its acknowledged events").arg(i);
    }
    if (QFile::exists(m_p.pasta + "/confirmados-soak.txt")) arquivos << m_p.pasta + "/confirmados-soak.txt";

    QSqlDatabase banco = QSqlDatabase::database("bench");
    if (!banco.isOpen() && !banco.open()) {
        r.notas << "cannot open the database to check the events: " + banco.lastError().text();
        return false;
    }
    QSqlQuery q(banco);
    // Forward only, so that the driver need not keep the rows already read of a table this long.
    q.setForwardOnly(true);
    // "is distinct from" keeps the rows where CONTROLE is null, which a plain <> would drop.
    if (!q.exec("select CONTA, EVENTO, USUARIO from EVENTOS where CONTROLE is distinct from 'I'")) {
        r.notas << "cannot read EVENTOS: " + q.lastError().text();
        return false;
    }
    QSet<QByteArray> guardados;
    while (q.next()) {
        // Account, event and zone with single blanks between, the layout of the lines in the
        // workers' files; both sides must stay alike, or every event would look missing.
        const QByteArray chave = q.value(0).toString().toLatin1() + ' ' + q.value(1).toString().toLatin1() + ' ' +
                                 q.value(2).toString().toLatin1();
        // Counts each further copy, so an event stored three times adds 2. Rows that no worker
        // acknowledged count as well.
        if (guardados.contains(chave)) ++r.duplicados;
        guardados.insert(chave);
    }
    q.finish();
    banco.commit();
    for (const QString& arquivo : arquivos) {
        QFile f(arquivo);
        // An unreadable list ends the check with verificado still false, so the table says "not
        // checked" and does not report a count that covers only some of the events.
        if (!f.open(QIODevice::ReadOnly)) {
            r.notas << "cannot read " + arquivo;
            return false;
        }
        while (!f.atEnd()) {
            const QByteArray chave = f.readLine().trimmed();
            if (chave.isEmpty()) continue;
            ++r.confirmados;
            if (!guardados.contains(chave)) {
                ++r.ausentes;
                // Ten examples are enough to look the events up; the count goes on.
                if (r.exemplosAusentes.size() < 10) r.exemplosAusentes << QString::fromLatin1(chave);
            }
        }
    }
    // Says that the comparison was completed, not that it found everything.
    r.verificado = true;
    registra(QString("check: %1 acknowledged events, %2 missing from EVENTOS, %3 stored more than once (%4 device "
                     "rows read)")
                 .arg(r.confirmados)
                 .arg(r.ausentes)
                 .arg(r.duplicados)
                 .arg(guardados.size()));
    return r.ausentes == 0;
}

QString Coordenador::tabela(const Resultados& r) const {
    // The holding and restart goals are meant for the full number of devices; a smaller run shows
    // its figures but is marked "not at full size" there.
    const bool cheio = m_p.dispositivos >= kMetaDispositivos;
    const QString escala =
        cheio ? QString() : QString(" (run with %1 devices: not the full size)").arg(m_p.dispositivos);
    QString t;
    QTextStream s(&t);
    s << "\n## Receiver benchmark, " << QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm") << "\n\n";
    s << "Machine: " << nucleos() << " cores (" << modeloCpu() << "), " << memoriaTotalMiB()
      << " MiB; load average at the end " << cargaMedia() << ". The goals are set for 8 cores.\n";
    s << "Run: " << m_p.dispositivos << " devices (" << m_p.percentualAntigos << "% old protocol) over "
      << r.trabalhadores << " worker processes; " << m_p.taxa << " events/s and " << m_p.taxaLatencia
      << " events/s for " << m_p.segundos << " s each" << (m_p.soak ? QString("; soak %1 s").arg(m_p.segundosSoak) : "")
      << ".\n\n";
    s << "| figure | goal | measured | |\n|---|---|---|---|\n";

    const bool mantidosOk = cheio && r.mantidos >= kMetaDispositivos && r.keepAlivesSemResposta == 0;
    s << "| identified devices held at once, each sending keep-alives at its configured interval | 19,000 | "
      << mil(double(r.mantidos)) << " held" << escala << "; identified in " << mil(r.tempoIdentificacaoS, 1)
      << " s; keep-alives " << r.keepAlives << " sent, " << r.keepAlivesRespondidos << " answered, "
      << r.keepAlivesSemResposta << " unanswered; " << r.fechadasMantendo << " connections closed by the receiver | "
      << (cheio ? marca(mantidosOk) : "not at full size") << " |\n";

    // Growth of the resident memory over the identified devices: 285,000 KiB for 19,000 is 15 KiB
    // each. With none identified it is NAN and the goal is not met.
    const double kib =
        r.identificados > 0 ? double(r.rssComDispositivosKiB - r.rssAntesKiB) / double(r.identificados) : NAN;
    s << "| memory of the receiver per held device (resident, measured) | under 20 KiB | " << mil(kib, 1)
      << " KiB (VmRSS " << mil(r.rssAntesKiB / 1024.0, 1) << " MiB before the devices, "
      << mil(r.rssComDispositivosKiB / 1024.0, 1) << " MiB with " << r.identificados << " held, "
      << mil(r.rssDepoisEventosKiB / 1024.0, 1) << " MiB after the events; " << r.arquivosReceptor << " open files) | "
      << marca(kib < kMetaKiBPorDispositivo) << " |\n";

    const FaseEventos& v = r.vazao;
    const double limite = r.armazenamento.eventosPorSegundo;
    const double fracao = limite > 0 ? v.confirmada / limite : NAN;
    // Allows 2 % below the goal, so 4,900/s passes: a run offered exactly 5,000/s measures
    // slightly less through timing alone. The average and the lowest window must both reach it,
    // along with 60 % of the store-only limit, and the row also asks for a run of at least 60 s.
    const bool vazaoOk = v.feita && v.menorJanela >= kMetaEventosPorSegundo * 0.98 &&
                         v.confirmada >= kMetaEventosPorSegundo * 0.98 && fracao >= kMetaFracaoDoArmazenamento;
    s << "| events stored and acknowledged per second, sustained for a minute, old and new protocol mixed | 5,000, and "
         "60 % of the store-only limit of the same run | "
      << mil(v.confirmada, 1) << "/s, " << mil(fracao * 100, 1) << " % of the store-only limit (" << mil(limite)
      << "/s in batches of " << kLoteDoReceptor << " with grouped writes; "
      << mil(r.armazenamentoUmAUm.eventosPorSegundo) << "/s with one statement per event); " << v.resumo() << " | "
      << marca(vazaoOk && m_p.segundos >= 60) << " |\n";

    const FaseEventos& l = r.latencia;
    s << "| acknowledgement latency at 1,000 events/s, from the last byte sent to the ack received | p99 under 100 ms "
         "| "
      << "p99 " << mil(l.p99, 1) << " ms; " << l.resumo() << " | " << marca(l.feita && l.p99 < kMetaP99Ms) << " |\n";

    const double sustentada = v.confirmada;
    const FaseEventos& o = r.oitenta;
    s << "| acknowledgement latency at 80 % of the sustained rate | p99 under 250 ms | ";
    if (o.feita)
        s << "p99 " << mil(o.p99, 1) << " ms; " << o.resumo();
    else
        s << "not run";
    s << " | " << marca(o.feita && o.p99 < kMetaP99CargaMs) << " |\n";

    const FaseEventos& d = r.dobro;
    // Both the average and the lowest window are held to 90 %: with 5,000/s sustained, neither may
    // fall below 4,500/s under the double offer.
    const bool dobroOk =
        d.feita && d.confirmada >= kMetaFracaoNoDobro * sustentada && d.menorJanela >= kMetaFracaoNoDobro * sustentada;
    s << "| offered twice the sustained rate for a minute | acknowledged at least 90 % of the sustained rate, lowest "
         "5-s window included | ";
    if (d.feita)
        s << mil(d.confirmada, 1) << "/s, " << mil(d.confirmada / sustentada * 100, 1)
          << " % of the sustained rate (lowest 5-s window " << mil(d.menorJanela / sustentada * 100, 1) << " %); "
          << d.resumo();
    else
        s << "not run";
    s << " | " << marca(dobroOk && m_p.segundos >= 60) << " |\n";

    const FaseEventos& j = r.jorro;
    s << "| one device streaming event frames as fast as it can, beside the others at " << mil(m_p.taxaLatencia)
      << " events/s | the others' p99 unchanged within 20 % | ";
    // The p99 beside the stream is set against the plain latency run at the same rate: 60 ms
    // against 50 ms is 20 % worse, just within the goal.
    if (j.feita)
        s << "p99 " << mil(j.p99, 1) << " ms against " << mil(l.p99, 1) << " ms without it ("
          << mil((j.p99 / l.p99 - 1) * 100, 1) << " %); the streaming device sent " << r.jorroEnviados << " events, "
          << r.jorroRespostas << " acknowledged; the others served again " << mil(r.jorroRecuperacaoS, 1)
          << " s after it ended; " << j.resumo();
    else
        s << "not run";
    s << " | " << marca(j.feita && l.feita && j.p99 <= kMetaPioraComJorro * l.p99) << " |\n";

    const Queda& q = r.queda;
    // The time recorded must be known and within 30 s of the disconnection time, and a single
    // unanswered keep-alive fails the goal whatever the p99.
    const bool quedaOk = q.feita && q.p99 < kMetaP99CargaMs && q.semResposta == 0 && !std::isnan(q.registroS) &&
                         q.registroS <= kSupervisaoMs / 1000.0;
    s << "| " << mil(double(q.soltos)) << " of " << mil(double(m_p.dispositivos))
      << " devices dropping at once (their sockets closed) | keep-alives of the others answered with p99 under 250 ms "
         "throughout; the disconnections recorded within one supervision pass (30 s) | ";
    if (q.feita)
        s << "keep-alives p50 " << mil(q.p50, 1) << " ms, p99 " << mil(q.p99, 1) << " ms, max " << mil(q.maximo, 1)
          << " ms (" << q.amostras << " samples; " << q.keepAlives << " sent, " << q.semResposta << " unanswered; "
          << q.fechadas << " connections of the others closed by the receiver); " << q.registrados
          << " recorded off line"
          << (std::isnan(q.registroS) ? QString(", NOT all")
                                      : QString(" %1 s after their disconnection time").arg(mil(q.registroS, 1)))
          << "; all identified again " << mil(q.voltaS, 1) << " s after reconnecting";
    else
        s << "not run";
    s << " | " << marca(quedaOk) << " |\n";

    // Writes one row, used for the restart and for the crash alike. The goal needs all devices
    // back within 30 s and not one attempt refused or connection reset after the port opened.
    auto religamento = [&](const Religamento& g, const QString& figura) {
        const bool ok = g.feito && !std::isnan(g.reidentificacaoS) && g.reidentificacaoS <= kMetaReidentificacaoS &&
                        g.recusadasAposAbrir == 0 && g.fechadasAposAbrir == 0;
        s << "| " << figura << " | all identified within 30 s of the device port opening, none refused or reset | ";
        if (g.feito)
            s << (std::isnan(g.reidentificacaoS) ? QString("NOT all identified (%1)").arg(g.reidentificados)
                                                 : QString("all %1 identified %2 s after the port opened")
                                                       .arg(g.reidentificados)
                                                       .arg(mil(g.reidentificacaoS, 1)))
              << "; attempts begun after it opened refused " << g.recusadasAposAbrir << ", connections closed or reset "
              << g.fechadasAposAbrir << " after it opened (receiver stopped " << mil(g.paradoS, 1)
              << " s, devices retrying every 1-2 s); "
              << "after it: " << g.apos.resumo() << escala;
        else
            s << "not run";
        // Notes of this scenario go into its own row, so the reason for a "not run" stands beside
        // it.
        for (const QString& n : g.notas) s << "; " << n;
        s << " | " << (cheio ? marca(ok) : "not at full size") << " |\n";
    };
    religamento(r.religamento,
                mil(double(m_p.dispositivos)) + " devices reconnecting at once after a restart (close message)");
    religamento(r.morte, QString("the receiver killed (SIGKILL) under %1 events/s and started again; %2 events sent "
                                 "in the 3 s before, %3 of them acknowledged")
                             .arg(mil(m_p.taxaLatencia))
                             .arg(r.morte.antes.eventos)
                             .arg(r.morte.antes.confirmados));

    // Met only if the check was completed and found neither a missing nor a repeated event; an
    // unfinished check counts as not met even though both counts are still zero.
    s << "| acknowledged events missing from `EVENTOS` or stored twice, every scenario including the crash | 0 | ";
    if (r.verificado)
        s << r.ausentes << " of " << r.confirmados << " acknowledged (" << r.duplicados << " stored more than once)";
    else
        s << "not checked";
    s << " | " << marca(r.verificado && r.ausentes == 0 && r.duplicados == 0) << " |\n";

    if (m_p.soak) {
        s << "\nSoak (" << m_p.segundosSoak << " s at " << m_p.taxaLatencia
          << " events/s): " << (r.soakServiu ? "the receiver kept serving" : "the receiver did NOT keep serving")
          << "; " << r.soak.resumo() << "; connections of the normal devices closed by the receiver " << r.soak.fechadas
          << "; " << r.soakResumo << "; receiver resident " << mil(r.rssAntesSoakKiB / 1024.0, 1) << " MiB before, "
          << mil(r.rssDepoisSoakKiB / 1024.0, 1) << " MiB after.\n";
    }
    if (!r.exemplosAusentes.isEmpty()) s << "\nMissing (account code zone): " << r.exemplosAusentes.join(", ") << "\n";
    for (const QString& n : r.notas) s << "\nNote: " << n << "\n";
    s.flush();
    return t;
}

}  // namespace bench
