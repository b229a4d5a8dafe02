#include "data/TAlertaEventosBanco.h"

#include <ibase.h>

#include <QDeadlineTimer>
#include <QMutex>
#include <QSqlDriver>
#include <QUuid>
#include <QVariant>
#include <QWaitCondition>
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/TAcessoBD.h"

namespace dados {

// One subscription: the event parameter block (the counts last seen) and the
// result block the engine fills, shared with the engine's delivery thread.
struct TAssinaturaEventos {
    QMutex trava;
    QWaitCondition entregue;       // a delivery ended the pending request
    bool viva = true;              // under trava
    bool pendente = false;         // a request is queued in the engine; under trava
    TAlertaEventosBanco* destino;  // read under trava, only while viva
    QByteArray eventos;            // the owning thread's
    QByteArray resultado;          // written by the delivery, under trava
    bool primeira = true;          // the first delivery only sets the counts
    ISC_LONG id = 0;
    isc_db_handle banco = 0;

    // Called by the engine on a thread of its own, once per queued request.
    static void aoEntregar(void* arg, ISC_USHORT tamanho, const ISC_UCHAR* atualizado) {
        auto* assinatura = static_cast<TAssinaturaEventos*>(arg);
        QMutexLocker trava(&assinatura->trava);
        assinatura->pendente = false;
        assinatura->entregue.wakeAll();
        if (!assinatura->viva) return;
        TAlertaEventosBanco* destino = assinatura->destino;
        if (!atualizado) {  // the connection broke
            QMetaObject::invokeMethod(
                destino, [destino, assinatura] { destino->perdeu(assinatura); }, Qt::QueuedConnection);
            return;
        }
        std::memcpy(assinatura->resultado.data(), atualizado,
                    std::min<qsizetype>(tamanho, assinatura->resultado.size()));
        QMetaObject::invokeMethod(
            destino, [destino, assinatura] { destino->chegou(assinatura); }, Qt::QueuedConnection);
    }
};

namespace {

constexpr int EsperaEntregaMs = 2000;

// Each block: version 1, then per name its length, its bytes and a 4-byte count.
QByteArray blocoDeEventos(const QStringList& nomes) {
    QByteArray bloco(1, char(1));
    for (const QString& nome : nomes) {
        const QByteArray texto = nome.toLatin1();
        bloco += char(texto.size());
        bloco += texto;
        bloco += QByteArray(4, '\0');
    }
    return bloco;
}

auto* bytes(QByteArray& bloco) { return reinterpret_cast<ISC_UCHAR*>(bloco.data()); }

// Subscriptions whose memory a delivery may still reach.
void aposenta(TAssinaturaEventos* assinatura) {
    static QMutex trava;
    static auto* mortas = new QList<TAssinaturaEventos*>;  // kept until the process ends
    QMutexLocker guarda(&trava);
    mortas->append(assinatura);
}

}  // namespace

TAlertaEventosBanco::TAlertaEventosBanco(QStringList eventos, QObject* parent)
    : QObject(parent),
      m_eventos(std::move(eventos)),
      m_eventoDeFim("VELTRACOM FIM " + QUuid::createUuid().toString(QUuid::Id128)) {
    if (m_eventos.isEmpty() || m_eventos.size() >= MaxEventos)
        throw std::invalid_argument("an event subscription takes 1 to 14 names");
}

TAlertaEventosBanco::~TAlertaEventosBanco() { Cancela(); }

bool TAlertaEventosBanco::Registra(const QSqlDatabase& banco) {
    Cancela();
    const QVariant handle = banco.isOpen() ? banco.driver()->handle() : QVariant();
    if (handle.metaType() != QMetaType::fromType<isc_db_handle>()) return false;
    auto assinatura = std::make_unique<TAssinaturaEventos>();
    assinatura->destino = this;
    assinatura->banco = *static_cast<const isc_db_handle*>(handle.constData());
    assinatura->eventos = blocoDeEventos(m_eventos + QStringList{m_eventoDeFim});
    assinatura->resultado = QByteArray(assinatura->eventos.size(), '\0');
    if (!enfileira(*assinatura)) return false;
    m_banco = banco;
    m_assinatura = assinatura.release();
    return true;
}

// The engine's cancel races with a delivery under way (the engine may still
// call into the cancelled request), so the request is ended by a delivery
// instead: the alerter posts its own end event, which only it listens to, and
// waits (bounded) for that delivery. Only when none comes (a connection that
// broke) is the request cancelled.
void TAlertaEventosBanco::Cancela() {
    TAssinaturaEventos* assinatura = std::exchange(m_assinatura, nullptr);
    if (!assinatura) return;
    QMutexLocker trava(&assinatura->trava);
    assinatura->viva = false;
    if (assinatura->pendente && m_banco.isOpen()) {
        trava.unlock();
        const bool postado = postaFim();
        trava.relock();
        const QDeadlineTimer prazo(postado ? EsperaEntregaMs : 0);
        while (assinatura->pendente && !prazo.hasExpired()) assinatura->entregue.wait(&assinatura->trava, prazo);
        if (assinatura->pendente) {
            trava.unlock();
            ISC_STATUS status[20];
            isc_cancel_events(status, &assinatura->banco, &assinatura->id);
        }
    }
    m_banco = QSqlDatabase();
    aposenta(assinatura);
}

bool TAlertaEventosBanco::postaFim() {
    try {
        TAcessoBD acesso(m_banco);
        acesso.ExecutaSQL("execute block (nome varchar(60) = ?) as begin post_event :nome; end", {m_eventoDeFim});
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Asks the engine for the next delivery: it comes at once when the counts
// differ from the ones in the event block, so nothing posted in between is
// missed.
bool TAlertaEventosBanco::enfileira(TAssinaturaEventos& assinatura) {
    {
        QMutexLocker trava(&assinatura.trava);
        assinatura.pendente = true;
    }
    ISC_STATUS status[20];
    isc_que_events(status, &assinatura.banco, &assinatura.id, short(assinatura.eventos.size()),
                   bytes(assinatura.eventos), TAssinaturaEventos::aoEntregar, &assinatura);
    if (!(status[0] == 1 && status[1])) return true;
    QMutexLocker trava(&assinatura.trava);
    assinatura.pendente = false;
    return false;
}

void TAlertaEventosBanco::chegou(TAssinaturaEventos* assinatura) {
    if (assinatura != m_assinatura || !m_banco.isOpen()) return;
    ISC_ULONG contagens[MaxEventos] = {};
    {
        QMutexLocker trava(&assinatura->trava);
        isc_event_counts(contagens, short(assinatura->eventos.size()), bytes(assinatura->eventos),
                         reinterpret_cast<const ISC_UCHAR*>(assinatura->resultado.constData()));
    }
    const bool primeira = std::exchange(assinatura->primeira, false);
    if (!enfileira(*assinatura)) emit ConexaoPerdida();  // broke since the delivery
    if (primeira) return;
    for (int i = 0; i < m_eventos.size(); ++i)
        if (contagens[i] > 0) emit EventoDoBanco(m_eventos[i]);
}

// No request is queued again on a broken connection: the subscription
// stays until Cancela, and a new one is made on the next connection.
void TAlertaEventosBanco::perdeu(TAssinaturaEventos* assinatura) {
    if (assinatura == m_assinatura) emit ConexaoPerdida();
}

}  // namespace dados
