// veltracom-bench: the receiver's load generator and benchmark.
//
//   veltracom-bench coordenador --porta P --banco-arquivo F ...   runs the scenarios (bench/run starts it)
//   veltracom-bench trabalhador ...                              one worker process (started by the coordinator)
//   veltracom-bench perturbador ...                              the soak's worker (started by the coordinator)
//   veltracom-bench jorro ...                                    the streaming device (started by the coordinator)
//   veltracom-bench armazenamento --banco-porta P --banco-arquivo F   the store-only limit through the Qt
//                                                                driver and through the client library
//                                                                side by side (bench/run --store-only)
#include <QCoreApplication>
#include <QHash>
#include <algorithm>
#include <cstdio>

#include "bench/ComparacaoDoAcesso.h"
#include "bench/Coordenador.h"
#include "bench/DispositivoJorro.h"
#include "bench/Perturbador.h"
#include "bench/Trabalhador.h"
#include "platform/LimiteDeArquivos.h"
#include "platform/TDespachanteEpoll.h"

namespace {

// "--name value" pairs after the mode; "--name" alone is "1".
QHash<QString, QString> opcoes(const QStringList& args) {
    QHash<QString, QString> o;
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (!args[i].startsWith("--")) continue;
        const QString nome = args[i].mid(2);
        if (i + 1 < args.size() && !args[i + 1].startsWith("--"))
            o.insert(nome, args[++i]);
        else
            o.insert(nome, "1");
    }
    return o;
}

int uso() {
    std::fprintf(stderr,
                 "usage: veltracom-bench coordenador|trabalhador|perturbador|jorro|armazenamento --name value ... (see "
                 "bench/run)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ElevaLimiteDeArquivos();  // a worker holds thousands of connections
    // A dispatcher that waits on epoll: Qt's own polls every socket at each
    // turn of the loop, and glib's walks every notifier whenever one is
    // switched on or off, both in proportion to the thousands of connections
    // a worker holds.
    QCoreApplication::setEventDispatcher(new platform::TDespachanteEpoll);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return uso();
    const QHash<QString, QString> o = opcoes(args);
    const QString modo = args[1];
    const qint64 limiteMs = o.value("limite-s", "7200").toLongLong() * 1000;

    if (modo == "trabalhador") {
        bench::AmbienteCarga ambiente;
        ambiente.host = o.value("host", "127.0.0.1");
        ambiente.porta = o.value("porta").toUShort();
        ambiente.origem = QHostAddress(o.value("origem", "127.0.0.2"));
        ambiente.percentualAntigos = o.value("antigos", "0").toInt();
        ambiente.intervaloKeepAliveEthMs = o.value("ka-eth-ms", "240000").toLongLong();
        ambiente.intervaloKeepAliveGprsMs = o.value("ka-gprs-ms", "540000").toLongLong();
        ambiente.sorteio.seed(o.value("primeiro").toUInt() + 1);
        bench::ParametrosTrabalhador p;
        p.primeiro = o.value("primeiro").toUInt();
        p.quantos = o.value("quantos").toUInt();
        p.limiteMs = limiteMs;
        bench::Trabalhador trabalhador(p, ambiente);
        return app.exec();
    }
    if (modo == "perturbador") {
        bench::ParametrosPerturbador p;
        p.host = o.value("host", "127.0.0.1");
        p.porta = o.value("porta").toUShort();
        p.origem = QHostAddress(o.value("origem", "127.0.0.9"));
        p.primeiroDispositivo = o.value("primeiro").toUInt();
        p.limiteMs = limiteMs;
        bench::Perturbador perturbador(p);
        return app.exec();
    }
    if (modo == "jorro") {
        bench::ParametrosJorro p;
        p.host = o.value("host", "127.0.0.1");
        p.porta = o.value("porta").toUShort();
        p.origem = o.value("origem", "127.0.0.9");
        p.numero = o.value("primeiro").toUInt();
        p.duracaoMs = o.value("segundos", "60").toLongLong() * 1000;
        p.limiteMs = limiteMs;
        bench::DispositivoJorro jorro(p);
        return app.exec();
    }
    if (modo == "armazenamento") {
        bench::ParametrosComparacao p;
        p.bancoHost = o.value("banco-host", p.bancoHost);
        p.bancoPorta = o.value("banco-porta", "3051").toUShort();
        p.bancoArquivo = o.value("banco-arquivo");
        p.rodadas = std::max(1, o.value("rodadas", "3").toInt());
        p.segundos = std::max(1.0, o.value("segundos", "5").toDouble());
        if (p.bancoArquivo.isEmpty()) return uso();
        return bench::ComparacaoDoAcesso(p).executa();
    }
    if (modo == "coordenador") {
        bench::ParametrosCoordenador p;
        p.dispositivos = o.value("dispositivos", "19000").toInt();
        p.taxa = o.value("taxa", "6000").toDouble();
        p.segundos = o.value("segundos", "60").toInt();
        p.taxaLatencia = o.value("taxa-latencia", "1000").toDouble();
        p.percentualAntigos = o.value("antigos", "30").toInt();
        p.soak = o.contains("soak");
        p.segundosSoak = o.value("segundos-soak", "300").toInt();
        p.escala = std::max(1, o.value("escala", "1").toInt());
        p.host = o.value("host", "127.0.0.1");
        p.porta = o.value("porta").toUShort();
        p.bancoHost = o.value("banco-host", "127.0.0.1");
        p.bancoPorta = o.value("banco-porta", "3051").toUShort();
        p.bancoArquivo = o.value("banco-arquivo");
        p.pidReceptor = o.value("pid-receptor");
        p.pidFirebird = o.value("pid-firebird");
        p.pararReceptor = o.value("parar-receptor");
        p.iniciarReceptor = o.value("iniciar-receptor");
        p.pasta = o.value("pasta", ".");
        p.resultado = o.value("resultado");
        p.limiteMinutos = o.value("limite-min", "120").toInt();
        if (p.porta == 0 || p.bancoArquivo.isEmpty() || p.pidReceptor.isEmpty()) return uso();
        bench::Coordenador coordenador(p);
        return coordenador.executa();
    }
    return uso();
}
