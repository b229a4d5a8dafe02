#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

namespace console {

struct TAssinaturaEventos;

// The database-event alerter of one connection: subscribes to a fixed list of
// event names and announces each one posted (after its transaction's commit)
// on the thread that owns the connection.
//
// Made on the Firebird client's own event calls rather than on the Qt
// driver's subscriptions: the driver cancels its subscriptions when its
// connection closes and may then hand an event being delivered at that moment
// to a driver that is gone (a crash), and the delivery and the cancel each
// wait on the other. Here the engine's delivery thread only copies the counts
// under a lock of this alerter and queues a call to the owning thread; the
// cancel marks the subscription dead under that lock first and calls the
// engine with no lock held, and the dead subscription's memory is kept (a few
// hundred bytes per cancel), so a delivery still on its way finds it, sees it
// dead and does nothing.
class TAlertaEventosBanco : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxEventos = 15;  // the engine's limit for one subscription

    explicit TAlertaEventosBanco(QStringList eventos, QObject* parent = nullptr);
    ~TAlertaEventosBanco() override;  // cancels

    // Subscribes on the open connection (of the calling thread); false when
    // the engine refuses.
    bool Registra(const QSqlDatabase& banco);
    // Cancels the subscription; call it before the connection closes. Events
    // already queued are dropped.
    void Cancela();
    bool Registrado() const { return m_assinatura != nullptr; }

signals:
    void EventoDoBanco(const QString& nome);

private:
    friend struct TAssinaturaEventos;
    void chegou(TAssinaturaEventos* assinatura);
    bool enfileira(TAssinaturaEventos& assinatura);

    QStringList m_eventos;
    QSqlDatabase m_banco;
    TAssinaturaEventos* m_assinatura = nullptr;  // the live one; dead ones are never freed
};

}  // namespace console
