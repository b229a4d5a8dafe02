#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>

namespace dados {

struct TAssinaturaEventos;

// The database-event alerter of one connection: subscribes to a fixed list of
// event names and announces each one posted (after its transaction's commit)
// on the thread that owns the connection.
//
// Made on the Firebird client's own event calls rather than on the Qt
// driver's subscriptions, whose cancel (a close does it) crashes or hangs
// against an event being delivered at that moment: the engine may call into a
// request while it is being cancelled. Here the engine's delivery thread only
// copies the counts under a lock of this alerter and queues a call to the
// owning thread, and a subscription is ended by a delivery rather than by the
// engine's cancel: the alerter posts an event of its own, which only it
// listens to, and waits (at most 2 s) for the delivery that ends its pending
// request. Only a request that no delivery ends (a broken connection) is
// cancelled. An ended subscription's memory is kept (a few hundred bytes per
// cancel), so nothing of it is freed under a delivery.
//
// A connection that breaks (the server stopped or out of reach) ends the
// live subscription with a delivery that carries no counts, or refuses the
// request that follows a delivery: either is announced as ConexaoPerdida, so
// a program learns of the loss without waiting for its next statement.
class TAlertaEventosBanco : public QObject {
    Q_OBJECT

public:
    static constexpr int MaxEventos = 15;  // the engine's limit for one subscription, the end event included

    explicit TAlertaEventosBanco(QStringList eventos, QObject* parent = nullptr);
    ~TAlertaEventosBanco() override;  // cancels

    // Subscribes on the open connection (of the calling thread); false when
    // the engine refuses.
    bool Registra(const QSqlDatabase& banco);
    // Ends the subscription; call it before the connection closes. Events
    // already queued are dropped.
    void Cancela();
    bool Registrado() const { return m_assinatura != nullptr; }

signals:
    void EventoDoBanco(const QString& nome);
    void ConexaoPerdida();

private:
    friend struct TAssinaturaEventos;
    void chegou(TAssinaturaEventos* assinatura);
    void perdeu(TAssinaturaEventos* assinatura);
    bool enfileira(TAssinaturaEventos& assinatura);
    bool postaFim();

    QStringList m_eventos;
    QString m_eventoDeFim;  // this alerter's own
    QSqlDatabase m_banco;
    TAssinaturaEventos* m_assinatura = nullptr;  // the live one; dead ones are never freed
};

}  // namespace dados
