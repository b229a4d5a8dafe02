#include "transmitter/TBancoTx.h"

#include <stdexcept>

#include "data/AcessoBD.h"
#include "data/AppConst.h"
#include "data/KRVUtils.h"

namespace tx::TBancoTx {

namespace {

const QString kEventos = QStringLiteral("EVENTOS");
const QString kEventosExternos = QStringLiteral("EVENTOS_EXTERNOS");
const QString kEventosInternos = QStringLiteral("EVENTOS_INTERNOS");
const QString kMonitoramento = QStringLiteral("MONITORAMENTO");
const QString kStatus = QStringLiteral("STATUS");
const QString kFalhaComunicacao = QStringLiteral("FALHA_COMUNICACAO");

// Column names of EVENTOS by their place in the column-name table.
const QString& campoEvento(int i) { return CamposTabEventos.at(i); }
const QString& ID() { return campoEvento(0); }
const QString& CONTA() { return campoEvento(1); }
const QString& EVENTO() { return campoEvento(2); }
const QString& USUARIO() { return campoEvento(3); }
const QString& PARTICAO() { return campoEvento(4); }
const QString& ENVIADO() { return campoEvento(5); }
const QString& HAB_ENVIAR() { return campoEvento(14); }

// EVENTOS_INTERNOS: twelve codes, then partition, zone and account, then the
// permission of code k at k + 15.
constexpr int kCodigosInternos = 12;
constexpr int kDistanciaPermissao = 15;

QString igualA(const QString& campo) { return campo + QStringLiteral(" = ?"); }

void atualizaEvento(qint64 id, const QString& campo, const QString& valor) {
    TDao(kEventos).atualizar({campo}, {valor}, igualA(ID()), {id});
}

TClientDataSet linhaUnica(const QString& tabela) {
    return TDao(tabela).retornaDados(krv::SelectFromWhere(QStringLiteral("*"), tabela, {}));
}

}  // namespace

std::optional<qint64> ProximoEventoPendente() {
    const QString pendente = QStringLiteral("(%1) and (%2)").arg(igualA(ENVIADO()), igualA(HAB_ENVIAR()));
    const QString sql = krv::SelectFromWhere(QStringLiteral("MIN(%1)").arg(ID()), kEventos, pendente);
    const TClientDataSet dados = TDao(kEventos).retornaDados(sql, {QStringLiteral("F"), QStringLiteral("T")});
    if (dados.IsEmpty())
        return std::nullopt;
    const QVariant minimo = dados.Valor(0, QStringLiteral("MIN"));
    if (minimo.isNull())
        return std::nullopt;
    return minimo.toLongLong();
}

std::optional<TEventoLido> LeEvento(qint64 id) {
    const TClientDataSet dados = TDao(kEventos).lerPorId(igualA(ID()), {id});
    if (dados.IsEmpty())
        return std::nullopt;
    return TEventoLido{TEvento::deColunas(dados.Texto(0, CONTA()), dados.Texto(0, EVENTO()),
                                          dados.Texto(0, PARTICAO()), dados.Texto(0, USUARIO())),
                       dados.Texto(0, EVENTO())};
}

bool EventoPermitido(const QString& codigo) {
    const QString& COD_EVENTO = CamposTabEventosExternos.at(0);
    const QString& ENVIAR = CamposTabEventosExternos.at(2);
    const QString sql = krv::SelectFromWhere(ENVIAR, kEventosExternos, igualA(COD_EVENTO));
    const TClientDataSet externo = TDao(kEventosExternos).retornaDados(sql, {codigo});
    if (!externo.IsEmpty() && externo.Texto(0, ENVIAR) == QLatin1String("F"))
        return false;

    const TClientDataSet interno = linhaUnica(kEventosInternos);
    if (interno.IsEmpty())
        return true;
    for (int k = 0; k < kCodigosInternos; ++k) {
        const QString& campoCodigo = CamposTabEventosInternos.at(k);
        const QString& campoPermissao = CamposTabEventosInternos.at(k + kDistanciaPermissao);
        if (interno.Texto(0, campoCodigo) == codigo && interno.Texto(0, campoPermissao) == QLatin1String("F"))
            return false;
    }
    return true;
}

void DesabilitaEnvioEvento(qint64 id) {
    atualizaEvento(id, HAB_ENVIAR(), QStringLiteral("F"));
}

void MarcaEventoEnviado(qint64 id) {
    atualizaEvento(id, ENVIADO(), QStringLiteral("T"));
}

TLinhaMonitoramento LeConfigMonitoramento() {
    const TClientDataSet dados = linhaUnica(kMonitoramento);
    if (dados.IsEmpty())
        throw std::runtime_error("A tabela MONITORAMENTO não tem configuração");
    auto campo = [](int i) { return CamposTabMonit.at(i); };
    TLinhaMonitoramento l;
    l.portaSerial = dados.Inteiro(0, campo(0));
    l.comunicacaoAtivada = dados.Texto(0, campo(1));
    l.numReceptora = dados.Texto(0, campo(2));
    l.grupoReceptora = dados.Texto(0, campo(3));
    l.baudrate = dados.Valor(0, campo(4)).toLongLong();
    l.databits = dados.Inteiro(0, campo(5));
    l.stopbit = dados.Inteiro(0, campo(6));
    l.paridade = dados.Inteiro(0, campo(7));
    l.protocolo = dados.Inteiro(0, campo(8));
    l.formatoDataMCDI = dados.Texto(0, campo(9));
    l.freqHeartbeat = dados.Valor(0, campo(11)).toLongLong();
    l.freqHeartbeatAposFalha = dados.Valor(0, campo(12)).toLongLong();
    l.numTentativasHeartbeat = dados.Texto(0, campo(13));
    return l;
}

QString LeFalhaComunicacao() {
    const TClientDataSet dados = linhaUnica(kStatus);
    return dados.IsEmpty() ? QString() : dados.Texto(0, kFalhaComunicacao);
}

void AtualizaFalhaComunicacao(const QString& valor) {
    TDao(kStatus).atualizar({kFalhaComunicacao}, {valor});
}

}  // namespace tx::TBancoTx
