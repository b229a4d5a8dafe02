#include "bench/Trabalhador.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "bench/Relogio.h"

namespace bench {

namespace {
constexpr int kTiqueMs = 10;
// How many devices one event looks through for a free one before it waits
// for the next tick.
constexpr quint32 kProcuraMaxima = 256;
}  // namespace

Trabalhador::Trabalhador(const ParametrosTrabalhador& parametros, AmbienteCarga& ambiente)
    : m_parametros(parametros), m_ambiente(ambiente), m_inicioMs(agoraMs()) {
    m_dispositivos.reserve(parametros.quantos);
    for (quint32 i = 0; i < parametros.quantos; ++i)
        m_dispositivos.push_back(std::make_unique<DispositivoCarga>(parametros.primeiro + i, i, ambiente));
    connect(&m_canal, &CanalDeLinhas::linha, this, &Trabalhador::comando);
    connect(&m_canal, &CanalDeLinhas::fechado, this, [] { std::_Exit(3); });
    m_tique.setTimerType(Qt::PreciseTimer);
    connect(&m_tique, &QTimer::timeout, this, &Trabalhador::tique);
    m_tique.start(kTiqueMs);
    connect(&m_relato, &QTimer::timeout, this, &Trabalhador::relata);
    m_relato.start(1000);
    CanalDeLinhas::escreve("pronto");
}

void Trabalhador::comando(const QByteArray& linha) {
    const QList<QByteArray> partes = linha.split(' ');
    const QByteArray& nome = partes[0];
    const QByteArray argumento = partes.value(1);
    if (nome == "conectar") {
        m_conectando = true;
        CanalDeLinhas::escreve("ok conectar");
    } else if (nome == "taxa") {
        define(m_eventos, argumento.toDouble());
        CanalDeLinhas::escreve("ok taxa");
    } else if (nome == "keepalives") {
        define(m_keepAlives, argumento.toDouble());
        CanalDeLinhas::escreve("ok keepalives");
    } else if (nome == "soltar") {
        const quint32 n = std::min<quint32>(argumento.toUInt(), quint32(m_dispositivos.size()));
        for (quint32 i = 0; i < n; ++i) m_dispositivos[i]->solta();
        CanalDeLinhas::escreve("ok soltar");
    } else if (nome == "religar") {
        for (auto& d : m_dispositivos) d->volta();
        CanalDeLinhas::escreve("ok religar");
    } else if (nome == "medir") {
        m_ambiente.medindo = argumento == "1";
        // Each measure starts afresh: only the mass drop reads the keep-alives'
        // latencies, and those of the scenarios before it are not its own.
        if (m_ambiente.medindo) m_ambiente.latenciasKeepAliveUs.clear();
        CanalDeLinhas::escreve("ok medir");
    } else if (nome == "latencias") {
        const bool ok = escreveArquivo(QString::fromLocal8Bit(argumento), [&](QTextStream& s) {
            for (quint32 l : m_ambiente.latenciasUs) s << l << '\n';
        });
        CanalDeLinhas::escreve("ok latencias " + QByteArray::number(ok ? m_ambiente.latenciasUs.size() : -1));
        m_ambiente.latenciasUs.clear();
    } else if (nome == "latencias-keepalive") {
        const bool ok = escreveArquivo(QString::fromLocal8Bit(argumento), [&](QTextStream& s) {
            for (quint32 l : m_ambiente.latenciasKeepAliveUs) s << l << '\n';
        });
        CanalDeLinhas::escreve("ok latencias " + QByteArray::number(ok ? m_ambiente.latenciasKeepAliveUs.size() : -1));
        m_ambiente.latenciasKeepAliveUs.clear();
    } else if (nome == "confirmados") {
        const bool ok = escreveArquivo(QString::fromLocal8Bit(argumento), [&](QTextStream& s) {
            for (const auto& [n, seq] : m_ambiente.confirmados) s << chaveEvento(n, seq).texto() << '\n';
        });
        CanalDeLinhas::escreve("ok confirmados " + QByteArray::number(ok ? m_ambiente.confirmados.size() : -1));
    } else if (nome == "religamento") {
        const qint64 desde = argumento.toLongLong();
        auto depois = [desde](const std::vector<qint64>& v) {
            return std::count_if(v.begin(), v.end(), [desde](qint64 t) { return t >= desde; });
        };
        const bool todos = m_ambiente.contadores.identificados == qint64(m_parametros.quantos);
        CanalDeLinhas::escreve("religamento identificados=" + QByteArray::number(m_ambiente.contadores.identificados) +
                               " todosEm=" + QByteArray::number(todos ? m_ambiente.ultimaIdentificacaoMs : -1) +
                               " recusadas=" + QByteArray::number(depois(m_ambiente.recusasMs)) +
                               " fechadas=" + QByteArray::number(depois(m_ambiente.fechamentosMs)));
    } else if (nome == "estado") {
        relata();
    } else if (nome == "sair") {
        CanalDeLinhas::escreve("ok sair");
        // The kernel closes every connection at once; nothing else is left to do.
        std::_Exit(0);
    } else {
        CanalDeLinhas::escreve("erro comando desconhecido: " + linha);
    }
}

bool Trabalhador::escreveArquivo(const QString& caminho, const std::function<void(QTextStream&)>& conteudo) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream s(&f);
    conteudo(s);
    s.flush();
    return f.error() == QFile::NoError;
}

void Trabalhador::tique() {
    const qint64 agora = agoraMs();
    if (agora - m_inicioMs > m_parametros.limiteMs) std::_Exit(4);
    m_ambiente.agenda.vencidos(
        agora, [this](quint32 i, TipoAgenda tipo, qint64 quando) { m_dispositivos[i]->venceu(tipo, quando); });
    // The first round: a window of identifications under way at a time.
    while (m_conectando && m_aConectar < m_dispositivos.size() &&
           m_ambiente.contadores.emAndamento < m_parametros.janela)
        m_dispositivos[m_aConectar++]->conectar();
    if (m_eventos.porSegundo > 0)
        m_ambiente.contadores.naoEnviados +=
            cumpre(m_eventos, &DispositivoCarga::enviarEvento, std::max<qint64>(1, qint64(m_eventos.porSegundo)));
    if (m_keepAlives.porSegundo > 0)
        cumpre(m_keepAlives, &DispositivoCarga::enviarKeepAlive, std::numeric_limits<qint64>::max());
}

void Trabalhador::define(Taxa& taxa, double porSegundo) { taxa = {porSegundo, agoraUs(), 0}; }

// Sends what the rate owes by now, events with at most one second's worth
// waiting for their acknowledgement: a receiver slower than the rate then
// works through a bounded queue, well inside the devices' reply time, instead
// of a growing one. Owed sends that cannot go (that bound, or no free
// device) are forgotten beyond one second's worth, so a stall is no burst;
// answers how many were forgotten.
qint64 Trabalhador::cumpre(Taxa& taxa, void (DispositivoCarga::*envio)(), qint64 maxPendentes) {
    const double devidos = double(agoraUs() - taxa.inicioUs) * taxa.porSegundo / 1e6;
    const quint32 n = quint32(m_dispositivos.size());
    while (taxa.enviados + 1 <= devidos && m_ambiente.contadores.pendentes < maxPendentes) {
        bool enviado = false;
        for (quint32 k = 0; k < std::min(n, kProcuraMaxima) && !enviado; ++k) {
            DispositivoCarga& d = *m_dispositivos[m_cursor];
            m_cursor = (m_cursor + 1) % n;
            if (d.livre()) {
                (d.*envio)();
                enviado = true;
            }
        }
        if (!enviado) break;
        ++taxa.enviados;
    }
    const double atraso = devidos - double(taxa.enviados);
    if (atraso <= std::max(1.0, taxa.porSegundo)) return 0;
    const qint64 esquecidos = qint64(atraso - taxa.porSegundo);
    taxa.enviados += esquecidos;
    return esquecidos;
}

void Trabalhador::relata() {
    CanalDeLinhas::escreve("estado t=" + QByteArray::number(agoraMs()) + m_ambiente.contadores.texto());
}

}  // namespace bench
