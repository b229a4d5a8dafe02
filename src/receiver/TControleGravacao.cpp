/*
 * Stores events and device state, and keeps in memory the last-event mark of each device so that
 * it need not be read again. GravaEventoDispositivo tells a repeat from a new event, stores
 * through armazena and then updates the memory; internal events reach armazena through
 * GravaEvento. Changes made in memory ahead of the commit register an undo with AoDesfazer, so
 * that a batch rolled back leaves memory and database in agreement. Each handler that logs a
 * database failure calls RepassaDeadlock first, which lets through the errors that must end the
 * whole batch.
 */
#include "receiver/TControleGravacao.h"

#include "data/TAcessoBD.h"
#include "receiver/IContextoMotor.h"

namespace rx {

using namespace dados;

namespace {

struct DefinicaoEventoInterno {
    TDescricaoEventosInternos tipo;
    TTipoEventoInterno coluna;  // code and permission in EVENTOS_INTERNOS
    const char* texto;
    bool doDispositivo;  // carries the device's IMEI, MAC, name and account
};

// A type raised without a row here makes definicao throw, and GerarEventoInterno does not catch
// it.
const DefinicaoEventoInterno kEventosInternos[] = {
    {TDescricaoEventosInternos::intCliente_Desconectado_Servidor, TTipoEventoInterno::Cliente_Desconectado_Servidor,
     "CLIENTE DESCONECTADO PELO VELTRA COM", true},
    {TDescricaoEventosInternos::intReset_Sistema, TTipoEventoInterno::Reset_Sistema, "RESET DO SOFTWARE", false},
    {TDescricaoEventosInternos::intRestauracao_Keep_Alive, TTipoEventoInterno::Restauracao_Keep_Alive,
     "RESTAURAÇÃO DE KEEP ALIVE", true},
    {TDescricaoEventosInternos::intFalha_Keep_Alive, TTipoEventoInterno::Falha_Keep_Alive, "FALHA DE KEEP ALIVE", true},
    {TDescricaoEventosInternos::intIMEI_Pendente, TTipoEventoInterno::IMEI_Pendente, "IMEI PENDENTE", false},
};

const DefinicaoEventoInterno& definicao(TDescricaoEventosInternos tipo) {
    for (const auto& d : kEventosInternos)
        if (d.tipo == tipo) return d;
    throw std::logic_error("unknown internal event");
}

// Without the repeat's last character, which devices vary on a resend.
bool repete(const QString& bruto, const QString& anterior) {
    // Handled apart because chopping would make an empty text equal to any single character.
    // Otherwise "ABC1" repeats "ABC2", while "ABC1" and "ABC" differ, as "ABC" is compared with
    // "AB".
    if (bruto.isEmpty() || anterior.isEmpty()) return bruto == anterior;
    return bruto.chopped(1) == anterior.chopped(1);
}

}  // namespace

TControleGravacao::TControleGravacao(IContextoMotor& contexto, const TEventosInternos& eventosInternos)
    : m_contexto(contexto),
      FEventosInternos(eventosInternos),
      m_dispositivos(contexto.Acesso()),
      m_eventos(contexto.Acesso()) {}

QString TControleGravacao::UltimoEventoGravado(const TDispositivo& d) {
    const QString chave = d.ID_Produto();
    auto it = m_ultimoEvento.constFind(chave);
    // The database is asked only for a key not yet remembered; whatever it answers is kept for
    // later calls.
    if (it == m_ultimoEvento.cend()) it = m_ultimoEvento.insert(chave, m_dispositivos->UltimoEventoPorChave(d));
    return *it;
}

void TControleGravacao::GravaUltimoEvento(const TDispositivo& d, const QString& valor) {
    // The mark goes on a copy, so the caller's device is unchanged; a write that throws leaves the
    // remembered value as it was.
    TDispositivo marcado = d;
    marcado.setUltimoEvento(valor);
    m_dispositivos->AtualizarUltimoEvento(marcado);
    LembraUltimoEvento(d.ID_Produto(), valor);
}

void TControleGravacao::LembraUltimoEvento(const QString& chave, const QString& valor) {
    const auto it = m_ultimoEvento.constFind(chave);
    // No value means the key was not remembered, which differs from an empty mark: undoing then
    // removes the entry, and UltimoEventoGravado reads the database again. With "A" remembered and
    // "B" arriving, undoing puts "A" back.
    const std::optional<QString> antes = it == m_ultimoEvento.cend() ? std::nullopt : std::optional(*it);
    m_ultimoEvento.insert(chave, valor);
    m_contexto.AoDesfazer([this, chave, antes] {
        if (antes)
            m_ultimoEvento.insert(chave, *antes);
        else
            m_ultimoEvento.remove(chave);
    });
}

void TControleGravacao::LembraUltimoEventoDaLinha(const QString& chave, const QString& valor, bool linhaNova) {
    // For a row that is not new, a value already remembered wins over the one passed in.
    if (linhaNova || !m_ultimoEvento.contains(chave)) LembraUltimoEvento(chave, valor);
}

void TControleGravacao::RepeticaoDe(const TDispositivo& d) { m_contexto.AguardaGravacaoDe(d.ID_Produto()); }

bool TControleGravacao::GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI, const QString& MAC,
                                           const QString& Nome, const QString& Conta) {
    const DefinicaoEventoInterno& d = definicao(tipo);
    TEvento evento = TEvento::Interno(FEventosInternos.Codigo(d.coluna), QString::fromUtf8(d.texto),
                                      FEventosInternos.Conta(), FEventosInternos.Zona(), FEventosInternos.Particao());
    evento.setHab_Enviar(FEventosInternos.Permissao(d.coluna));
    // These fields replace what Interno was given, so the account from the settings gives way to
    // the device's. For the other types the four arguments are ignored.
    if (d.doDispositivo) {
        evento.setIMEI(IMEI);
        evento.setMAC(MAC);
        evento.setNome(Nome);
        evento.setConta(Conta);
    }
    return GravaEvento(evento);
}

// Draws the event's id and, unless it is a repeat, stores the event (with
// the device's last-event mark when one is given), in one transaction.
bool TControleGravacao::armazena(TEvento& evento, bool gravar,
                                 const std::optional<TEventoDao::TMarcaUltimoEvento>& marca) {
    try {
        m_contexto.Acesso().EmTransacao([&] {
            if (gravar)
                m_eventos->criarComNovoID(evento, marca);
            else
                evento.setID(m_eventos->getNewID());
        });
        return true;
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(QString("Falha ao gravar o evento %1 da conta %2: %3")
                                        .arg(evento.CodEvento(), evento.Conta(), QString::fromUtf8(e.what())));
        return false;
    }
}

bool TControleGravacao::GravaEventoDispositivo(const std::shared_ptr<TDispositivo>& dispositivo, TEvento& evento,
                                               const std::optional<QString>& ultimo) {
    const QString bruto = evento.EventoNaoFormatado();
    const bool gravar = !repete(bruto, dispositivo->EventoAnterior());
    const QString chave = dispositivo->ID_Produto();
    std::optional<TEventoDao::TMarcaUltimoEvento> marca;
    if (gravar && ultimo) marca = TEventoDao::TMarcaUltimoEvento{chave, *ultimo};
    // On failure neither the device nor the memory has changed, so the same block sent again is
    // still taken as new.
    if (!armazena(evento, gravar, marca)) return false;
    if (!gravar) RepeticaoDe(*dispositivo);
    // Known at once, so that the same block again in this batch is a repeat;
    // forgotten should the batch not commit.
    if (gravar) {
        // The old text is captured before it is overwritten, and the shared pointer keeps the
        // device alive for as long as the undo may run.
        m_contexto.AoDesfazer(
            [dispositivo, antes = dispositivo->EventoAnterior()] { dispositivo->setEventoAnterior(antes); });
        dispositivo->setEventoAnterior(bruto);
    }
    // A new event's mark was stored by armazena in the event's own transaction, so only the memory
    // is left to update. A repeat stores no event, so its mark is written on its own. Without
    // ultimo neither happens.
    if (marca)
        LembraUltimoEvento(chave, *ultimo);
    else if (ultimo)
        GravaUltimoEvento(*dispositivo, *ultimo);
    return true;
}

bool TControleGravacao::GravaEvento(TEvento& evento) { return armazena(evento, true, std::nullopt); }

void TControleGravacao::ConfirmaReplicacao(const TDispositivo& dispositivo, const QString& ID) {
    bool numero = false;
    // Only the check matters: text that is no number, or is beyond an int, never reaches the
    // query.
    ID.toInt(&numero);
    if (!numero) {
        m_contexto.registrarLogErro(QString("Confirmação de replicação com ID inválido ignorada: \"%1\"").arg(ID));
        return;
    }
    try {
        std::optional<TEvento> evento = m_eventos.lerPorId(ID);
        // An id with no event is passed over without a log line.
        if (!evento) return;
        if (!evento->MarcaReplicacao(dispositivo.Cota())) {
            m_contexto.registrarLogErro(
                QString("Confirmação de replicação do evento %1 ignorada: cota %2 fora de 1 a %3")
                    .arg(ID)
                    .arg(dispositivo.Cota())
                    .arg(TEvento::QuotasDeReplicacao));
            return;
        }
        m_eventos->AtualizarReplicacao(*evento);
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(
            QString("Falha ao confirmar a replicação do evento %1: %2").arg(ID, QString::fromLocal8Bit(e.what())));
    }
}

// Saves what the receiver owns of the row, or only its state columns; a failure is logged.
void TControleGravacao::Salva(const TDispositivo& d, bool soEstado) {
    try {
        if (soEstado)
            m_dispositivos->atualizarAtributosTemporarios(d);
        else
            m_dispositivos->AtualizarEstadoEmGrupo(d);
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(
            QString("Falha ao gravar o dispositivo %1: %2").arg(d.ID_Produto(), QString::fromLocal8Bit(e.what())));
    }
}

// A blocked device's row is the operator's: the receiver leaves it alone.
void TControleGravacao::SalvaSeNaoBloqueado(const TDispositivo& d) {
    if (d.IsBlocked()) return;
    // Zero rows updated means the device has no row; none is created. Unlike in Salva, database
    // errors go to the caller.
    if (m_dispositivos->AtualizarEstadoEmGrupo(d) == 0)
        m_contexto.registrarLogErro(
            QString("Dispositivo %1 sem linha em CLIENTE; não foi gravado.").arg(d.ID_Produto()));
}

void TControleGravacao::MarcaOnLine(TDispositivo& d) {
    // Only the change to on line is written; a device already on line costs no write.
    if (d.IsOnline()) return;
    d.setStatus(TDispositivo::ON_LINE);
    try {
        m_dispositivos->AtualizarSupervisaoEmGrupo(d);
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(
            QString("Falha ao gravar o dispositivo %1: %2").arg(d.ID_Produto(), QString::fromLocal8Bit(e.what())));
    }
}

// Call it only inside a catch block: the bare throw picks up the exception being handled, and with
// none the program would end. A deadlock or lost connection within an open transaction goes on to
// the caller's caller, since the batch has to be rolled back as a whole. Anything else is
// swallowed here, and the calling handler goes on to log it.
void RepassaDeadlock(const TAcessoBD& acesso) {
    try {
        throw;
    } catch (const EErroBancoDados& e) {
        if ((e.ehDeadlock() || e.ehConexaoPerdida()) && acesso.EmTransacaoAberta()) throw;
    } catch (...) {
    }
}

}  // namespace rx
