/*
 * Runs the transmitter's reads and updates on the shared database. Reads go through linhas, which
 * binds the values to the query's placeholders; updates fill a blank record and write only the
 * named columns. ProximoEventoPendente yields an id, LeEvento turns it into a record and the code
 * that EventoPermitido takes, and either DesabilitaEnvioEvento or MarcaEventoEnviado removes the
 * row from the pending query. Until one of them has run, the same id can come back at the next
 * call.
 */
#include "transmitter/TBancoTx.h"

#include <stdexcept>

#include "data/KRVUtils.h"
#include "data/TEventosInternos.h"
#include "data/TMonitoramento.h"
#include "data/TabelaEventosExternos.h"

using namespace dados;

namespace tx {

namespace {

using Ev = TColEventos;
const auto& Eventos = TabelaEventos;

// The value is bound later, so parameters must be listed in the order of their conditions.
QString igualA(const QString& campo) { return campo + QStringLiteral(" = ?"); }

}  // namespace

// The rows of a table, read as stored: the transmitter tells the values it
// knows from any other a program may have left.
TClientDataSet TBancoTx::linhas(const char* tabela, const QString& campos, const QString& condicao,
                                const QVariantList& parametros) {
    return m_acesso.ExecutaLeitura(krv::SelectFromWhere(campos, QString::fromLatin1(tabela), condicao), parametros);
}

// The event with this number (a row of the data layer, not the record the
// receiver formats take) and only the given column changed.
void TBancoTx::atualizaEvento(qint64 id, Ev coluna, void (dados::TEvento::*define)(bool), bool valor) {
    // Blank but for the id and one flag: naming a further column in the list would overwrite its
    // stored value with this record's default.
    dados::TEvento evento;
    evento.setID(int(id));
    (evento.*define)(valor);
    m_eventos.atualizarColunas(evento, {coluna});
}

std::optional<qint64> TBancoTx::ProximoEventoPendente() {
    const QString pendente =
        QStringLiteral("(%1) and (%2)").arg(igualA(Eventos.Nome(Ev::ENVIADO)), igualA(Eventos.Nome(Ev::HAB_ENVIAR)));
    const TClientDataSet dados =
        linhas(Eventos.nome, QStringLiteral("MIN(%1)").arg(Eventos.Nome(Ev::ID)), pendente,
               {Eventos.Armazenado(Ev::ENVIADO, false), Eventos.Armazenado(Ev::HAB_ENVIAR, true)});
    if (dados.IsEmpty()) return std::nullopt;
    const QVariant minimo = dados.Valor(0, QStringLiteral("MIN"));
    // MIN over no matching rows still returns one row, holding null, so this check is what detects
    // that nothing is pending. With ids 7 and 9 pending the result is 7.
    if (minimo.isNull()) return std::nullopt;
    return minimo.toLongLong();
}

std::optional<TEventoLido> TBancoTx::LeEvento(qint64 id) {
    const TClientDataSet dados = linhas(Eventos.nome, QStringLiteral("*"), igualA(Eventos.Nome(Ev::ID)), {id});
    if (dados.IsEmpty()) return std::nullopt;
    const auto texto = [&](Ev coluna) { return dados.Texto(0, Eventos.Nome(coluna)); };
    return TEventoLido{TEvento::deColunas(texto(Ev::CONTA), texto(Ev::EVENTO), texto(Ev::PARTICAO), texto(Ev::USUARIO)),
                       texto(Ev::EVENTO)};
}

bool TBancoTx::EventoPermitido(const QString& codigo) {
    using Ext = TColEventosExternos;
    const auto& externos = TabelaEventosExternos;
    const QString enviar = externos.Nome(Ext::ENVIAR);
    const TClientDataSet externo = linhas(externos.nome, enviar, igualA(externos.Nome(Ext::COD_EVENTO)), {codigo});
    // Only a stored F refuses here: a code without a row, or with another value in ENVIAR, goes on
    // to the internal codes.
    if (!externo.IsEmpty() && externo.Texto(0, enviar) == QLatin1String("F")) return false;

    const auto& internos = TabelaEventosInternos;
    const TClientDataSet interno = linhas(internos.nome, QStringLiteral("*"));
    if (interno.IsEmpty()) return true;
    // Each internal event type has its own code and permission column in the one row. The walk
    // goes past a match that is permitted, since another type may share the code and carry F.
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k) {
        const auto tipo = static_cast<TTipoEventoInterno>(k);
        if (interno.Texto(0, internos.Nome(ColunaCodigo(tipo))) == codigo &&
            interno.Texto(0, internos.Nome(ColunaPermissao(tipo))) == QLatin1String("F"))
            return false;
    }
    return true;
}

void TBancoTx::DesabilitaEnvioEvento(qint64 id) {
    atualizaEvento(id, Ev::HAB_ENVIAR, &dados::TEvento::setHab_Enviar, false);
}

void TBancoTx::MarcaEventoEnviado(qint64 id) { atualizaEvento(id, Ev::ENVIADO, &dados::TEvento::setEnviado, true); }

TLinhaMonitoramento TBancoTx::LeConfigMonitoramento() {
    using M = TColMonitoramento;
    const auto& monitoramento = TabelaMonitoramento;
    const TClientDataSet dados = linhas(monitoramento.nome, QStringLiteral("*"));
    // Checked before the lambdas read row 0. A null number column comes out as 0 and a null text
    // as empty, with no error.
    if (dados.IsEmpty()) throw std::runtime_error("A tabela MONITORAMENTO não tem configuração");
    const auto valor = [&](M coluna) { return dados.Valor(0, monitoramento.Nome(coluna)); };
    const auto texto = [&](M coluna) { return valor(coluna).toString(); };
    const auto inteiro = [&](M coluna) { return valor(coluna).toInt(); };
    TLinhaMonitoramento l;
    l.portaSerial = inteiro(M::PORTA_SERIAL);
    l.comunicacaoAtivada = texto(M::COMUNICACAO_ATIVADA);
    l.numReceptora = texto(M::NUM_RECEPTORA);
    l.grupoReceptora = texto(M::GRUPO_RECEPTORA);
    l.baudrate = valor(M::BAUDRATE).toLongLong();
    l.databits = inteiro(M::DATABITS);
    l.stopbit = inteiro(M::STOPBIT);
    l.paridade = inteiro(M::PARIDADE);
    l.protocolo = inteiro(M::PROTOCOLO);
    l.formatoDataMCDI = texto(M::FORMATO_DATA_MCDI);
    l.freqHeartbeat = valor(M::FREQ_HEARTBEAT).toLongLong();
    l.freqHeartbeatAposFalha = valor(M::FREQ_HEARTBEAT_APOS_FALHA).toLongLong();
    l.numTentativasHeartbeat = texto(M::NUM_TENTATIVAS_HEARTBEAT);
    return l;
}

QString TBancoTx::LeFalhaComunicacao() {
    const std::optional<TStatus> status = m_status.lerPorId({});
    return status ? status->Falha_Comunicacao() : QString();
}

void TBancoTx::AtualizaFalhaComunicacao(const QString& valor) {
    // Only this field is filled, so the update must name no other column.
    TStatus status;
    status.setFalha_Comunicacao(valor);
    m_status.atualizarColunas(status, {TColStatus::FALHA_COMUNICACAO});
}

}  // namespace tx
