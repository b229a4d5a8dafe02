#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "data/TDispositivo.h"
#include "data/TDispositivoDao.h"
#include "data/TEvento.h"
#include "data/TEventoDao.h"
#include "data/TEventosInternos.h"
#include "receiver/IMotorMensagens.h"

namespace rx {

class IContextoMotor;

// What the message engine stores: the devices' events and its own internal
// events, the replica clients' confirmations and the device rows; and the
// devices' last stored events, kept in memory. Everything runs on the
// context's access object, inside the transaction of the batch being handled;
// a failure is logged and answered.
class TControleGravacao {
public:
    // eventosInternos: the EVENTOS_INTERNOS row the engine read at its start.
    TControleGravacao(IContextoMotor& contexto, const dados::TEventosInternos& eventosInternos);

    // Builds and stores an internal event; the device's data go with the
    // kinds that concern a device. False when storing failed (logged).
    bool GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI = {}, const QString& MAC = {},
                            const QString& Nome = {}, const QString& Conta = {});
    // Stores a device's event unless its raw text repeats the device's
    // previous one (EventoAnterior; an empty or different text is stored); a
    // repeat still uses up an id. The device's previous text changes once the
    // event is committed. With ultimo, the device's ULTIMO_EVENTO becomes it
    // in the same transaction, stored or not. False when storing failed
    // (logged).
    bool GravaEventoDispositivo(const std::shared_ptr<dados::TDispositivo>& dispositivo, dados::TEvento& evento,
                                const std::optional<QString>& ultimo = std::nullopt);
    // Stores an event with a new id. False when storing failed (logged).
    bool GravaEvento(dados::TEvento& evento);
    // A replica client took the event with this id over: the event's mark of
    // the client's quota becomes "T". A missing event changes nothing; so does
    // a quota without a mark (outside 1..20) or an id that is no number, which
    // are logged.
    void ConfirmaReplicacao(const dados::TDispositivo& dispositivo, const QString& ID);

    // Saves what the receiver owns of the row, or only its state columns; a
    // failure is logged.
    void Salva(const dados::TDispositivo& d, bool soEstado = false);
    // A blocked device's row is the operator's: the receiver leaves it alone.
    // The save goes with the batch's grouped writes; written at once, a row
    // that is missing is logged.
    void SalvaSeNaoBloqueado(const dados::TDispositivo& d);
    // A device heard from becomes "ON-LINE", and its row says so from then on:
    // the programmers' on-line query reads the row. Nothing is written while
    // it already was; a failure is logged.
    void MarcaOnLine(dados::TDispositivo& d);

    // CLIENTE.ULTIMO_EVENTO by device key. Only this program writes that
    // column, so the value in memory is the row's own, or newer: set as it is
    // written, inside the batch's transaction, and put back when that
    // transaction is undone; the store may still be committing it.
    QString UltimoEventoGravado(const dados::TDispositivo& d);
    void LembraUltimoEvento(const QString& chave, const QString& valor);
    // The value of a row read at an identification. A row read may predate a
    // commit still under way, so it is taken only when this program has no
    // value of its own for the device, or the row is new (the device's row
    // was deleted meanwhile).
    void LembraUltimoEventoDaLinha(const QString& chave, const QString& valor, bool linhaNova);
    // A device's event found to repeat its last one: it is answered, not
    // stored, and its answer waits for the commit of what is stored for the
    // device, so a repeat of an event still being committed is acknowledged
    // only once that event is.
    void RepeticaoDe(const dados::TDispositivo& d);
    // Every device's value is read from its row again when next needed.
    void EsqueceUltimosEventos() { m_ultimoEvento.clear(); }

private:
    bool armazena(dados::TEvento& evento, bool gravar,
                  const std::optional<dados::TEventoDao::TMarcaUltimoEvento>& marca);
    void GravaUltimoEvento(const dados::TDispositivo& d, const QString& valor);

    IContextoMotor& m_contexto;
    const dados::TEventosInternos& FEventosInternos;
    dados::TDispositivoAction m_dispositivos;
    dados::TEventoAction m_eventos;
    QHash<QString, QString> m_ultimoEvento;
};

// Inside a catch: a deadlock of the batch's transaction open on acesso goes
// on up, so that the whole batch runs again, and so does a lost connection,
// which ends the batch unanswered; any other failure stays with the caller.
void RepassaDeadlock(const dados::TAcessoBD& acesso);

}  // namespace rx
