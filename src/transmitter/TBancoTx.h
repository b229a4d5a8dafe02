#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

#include "data/TEventoDao.h"
#include "data/TStatus.h"
#include "transmitter/TEvento.h"
#include "transmitter/TSoftwareCliente.h"

namespace tx {

// One event read for sending: the record the receiver formats take and the
// event code its permission is looked up by.
struct TEventoLido {
    TEvento evento;
    QString codigo;  // EVENTOS.EVENTO as stored
};

// The transmitter's own statements on the shared database, run on the
// access object of its connection (every value bound; deadlocks retried).
// Each throws EErroBancoDados when a statement fails for good.
class TBancoTx {
public:
    explicit TBancoTx(dados::TAcessoBD& acesso) : m_acesso(acesso), m_eventos(acesso), m_status(acesso) {}

    // The lowest id not yet sent and allowed to be sent (ENVIADO 'F', HAB_ENVIAR 'T').
    std::optional<qint64> ProximoEventoPendente();

    // The event row of id; none when it no longer exists.
    std::optional<TEventoLido> LeEvento(qint64 id);

    // Whether events with this code may be forwarded, read afresh: refused when
    // EVENTOS_EXTERNOS has the code with ENVIAR 'F', or when one of the internal
    // event codes of EVENTOS_INTERNOS equals it and that code's permission is 'F'
    // (by code alone, whichever program stored the event).
    bool EventoPermitido(const QString& codigo);

    // HAB_ENVIAR := 'F' (never to be sent).
    void DesabilitaEnvioEvento(qint64 id);
    // ENVIADO := 'T'.
    void MarcaEventoEnviado(qint64 id);

    // The one row of MONITORAMENTO; throws when the table has none.
    TLinhaMonitoramento LeConfigMonitoramento();

    // STATUS.FALHA_COMUNICACAO, empty when the table has no row.
    QString LeFalhaComunicacao();
    void AtualizaFalhaComunicacao(const QString& valor);

private:
    dados::TClientDataSet linhas(const char* tabela, const QString& campos, const QString& condicao = {},
                                 const QVariantList& parametros = {});
    void atualizaEvento(qint64 id, dados::TColEventos coluna, void (dados::TEvento::*define)(bool), bool valor);

    dados::TAcessoBD& m_acesso;
    dados::TEventoDao m_eventos;
    dados::TStatusDao m_status;
};

}  // namespace tx
