/*
 * Maps the monitoring settings to their row and back, and normalises the receiver number on the
 * way in. Loading passes through the same setters as other changes, so their checks apply to
 * stored values too. Enumerations travel as plain numbers and flags as "T" or "F", and the column
 * positions must match CamposTabMonit.
 */
#include "data/Monitoramento.h"

#include "data/AppConst.h"
#include "data/mtCheck.h"

namespace {

enum Coluna {
    ColPortaSerial,
    ColComunicacaoAtivada,
    ColNumReceptora,
    ColGrupoReceptora,
    ColBaudrate,
    ColDatabits,
    ColStopbit,
    ColParidade,
    ColProtocolo,
    ColFormatoDataMcdi,
    ColSoftwareSsm,
    ColFreqHeartbeat,
    ColFreqHeartbeatAposFalha,
    ColNumTentativas,
    ColCaractereResposta,
};

QString TF(bool valor) { return valor ? QStringLiteral("T") : QStringLiteral("F"); }

// The number stored is the enumerator's value, so renumbering an enumeration would change the
// meaning of rows already saved.
template <class Enum>
int Ordinal(Enum valor) {
    return static_cast<int>(valor);
}

}  // namespace

void TMonitoramento::setNum_receptora(const QString& valor) {
    // The check has to precede the padding, which would turn an empty text into "00".
    TmtCheck::IsNotEmpty(valor, "Num_receptora", "TMonitoramento.SetNum_receptora");
    // The number always ends up two characters long: "5" becomes "05", "12" stays, and "123" is
    // cut to "12".
    m_numReceptora.define(valor.rightJustified(2, QLatin1Char('0'), true));
}

void TMonitoramento::setGrupo_receptora(const QString& valor) {
    TmtCheck::IsNotEmpty(valor, "Grupo_receptora", "TMonitoramento.SetGrupo_receptora");
    m_grupoReceptora.define(valor);
}

TMonitoramentoDao::TMonitoramentoDao(PrivateCreate) : TEntidadeDao("MONITORAMENTO", CamposTabMonit, true) {}

QVariantList TMonitoramentoDao::preencheParametros(const TMonitoramento& e) const {
    // Sized first and then filled by position, so each column of the list needs its own line
    // below.
    QVariantList v(CamposTabMonit.size());
    v[ColPortaSerial] = e.Porta_Serial();
    v[ColComunicacaoAtivada] = TF(e.Comunicacao_Ativada());
    v[ColNumReceptora] = e.Num_receptora();
    v[ColGrupoReceptora] = e.Grupo_receptora();
    v[ColBaudrate] = e.baudrate();
    v[ColDatabits] = e.databits();
    v[ColStopbit] = Ordinal(e.stopbit());
    v[ColParidade] = Ordinal(e.paridade());
    v[ColProtocolo] = Ordinal(e.Protocolo());
    v[ColFormatoDataMcdi] = e.Formato_Data_MCDI();
    v[ColSoftwareSsm] = TF(e.Software_SSM());
    // The wider signed type keeps a 32-bit unsigned interval positive over its whole range.
    v[ColFreqHeartbeat] = qint64(e.Intevalo_heartbeat());
    v[ColFreqHeartbeatAposFalha] = qint64(e.Intevalo_heartbeat_perdido());
    v[ColNumTentativas] = e.Num_tentativas_heartbeat();
    v[ColCaractereResposta] = e.Caractere_Resposta();
    return v;
}

void TMonitoramentoDao::carrega(const TClientDataSet& d, int linha, TMonitoramento& destino) const {
    const auto inteiro = [&](int coluna) { return d.Inteiro(linha, ListaCampos[coluna]); };
    const auto texto = [&](int coluna) { return d.Texto(linha, ListaCampos[coluna]); };
    const auto flag = [&](int coluna) { return d.Flag(linha, ListaCampos[coluna]); };
    // Filled on a copy: a value the setters refuse leaves the target as it was.
    TMonitoramento e = destino;
    e.setPorta_Serial(inteiro(ColPortaSerial));
    e.setComunicacao_Ativada(flag(ColComunicacaoAtivada));
    e.setNum_receptora(texto(ColNumReceptora));
    e.setGrupo_receptora(texto(ColGrupoReceptora));
    e.setbaudrate(inteiro(ColBaudrate));
    e.setdatabits(inteiro(ColDatabits));
    // The cast accepts a number that matches no enumerator, so here and in the two casts below
    // only the setter could refuse it.
    e.setstopbit(static_cast<TStopBits>(inteiro(ColStopbit)));
    e.setparidade(static_cast<TParity>(inteiro(ColParidade)));
    e.setProtocolo(static_cast<TProtocoloComunicacao>(inteiro(ColProtocolo)));
    e.setFormato_Data_MCDI(texto(ColFormatoDataMcdi));
    e.setSoftware_SSM(flag(ColSoftwareSsm));
    e.setIntervalo_heartbeat(quint32(inteiro(ColFreqHeartbeat)));
    e.setIntervalo_heartbeat_perdido(quint32(inteiro(ColFreqHeartbeatAposFalha)));
    e.setGetNum_tentativas_heartbeat(inteiro(ColNumTentativas));
    e.setCaractere_Resposta(texto(ColCaractereResposta));
    // Reached only if no read or setter threw, so the target changes as a whole. Whatever the
    // columns do not cover keeps the value copied from it at the start.
    destino = e;
}
