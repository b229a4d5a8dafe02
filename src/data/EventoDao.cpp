#include "data/EventoDao.h"

#include "data/AppConst.h"
#include "data/KRVUtils.h"

namespace {

enum Coluna {
    ColID,
    ColConta,
    ColEvento,
    ColUsuario,
    ColParticao,
    ColEnviado,
    ColDataHora,
    ColDescricao,
    ColControle,
    ColIMEI,
    ColMAC,
    ColNome,
    ColVia,
    ColReplicacao,
    ColHabEnviar,
    ColIDProduto,
};

QString Flag(bool valor) { return valor ? QStringLiteral("T") : QStringLiteral("F"); }

// A value left undecided is written as null.
QVariant FlagOuNulo(std::optional<bool> valor) {
    return valor ? QVariant(Flag(*valor)) : QVariant(QMetaType::fromType<QString>());
}

QVariant Momento(const QDateTime& valor) {
    return valor.isValid() ? QVariant(valor) : QVariant(QMetaType::fromType<QDateTime>());
}

}  // namespace

TEventoDao::TEventoDao(PrivateCreate) : TEntidadeDao("EVENTOS", CamposTabEventos) {}

QVariantList TEventoDao::preencheParametros(const TEvento& e) const {
    QVariantList valores(CamposTabEventos.size());
    valores[ColID] = e.ID();
    valores[ColConta] = e.Conta();
    valores[ColEvento] = e.Evento();
    valores[ColUsuario] = e.Usuario();
    valores[ColParticao] = e.Particao();
    valores[ColEnviado] = Flag(e.Enviado());
    valores[ColDataHora] = Momento(e.DataHora());
    valores[ColDescricao] = e.Descricao();
    valores[ColControle] = e.Controle();
    valores[ColIMEI] = e.IMEI();
    valores[ColMAC] = e.MAC();
    valores[ColNome] = e.Nome();
    valores[ColVia] = e.Via();
    valores[ColReplicacao] = e.Replicacao();
    valores[ColHabEnviar] = FlagOuNulo(e.Hab_EnviarDecidido());
    valores[ColIDProduto] = e.ID_PRODUTO();
    return valores;
}

void TEventoDao::carrega(const TClientDataSet& d, int linha, TEvento& e) const {
    const auto texto = [&](int coluna) { return d.Texto(linha, ListaCampos[coluna]); };
    e.setID(d.Inteiro(linha, ListaCampos[ColID]));
    e.setConta(texto(ColConta));
    e.setEvento(texto(ColEvento));
    e.setUsuario(texto(ColUsuario));
    e.setParticao(texto(ColParticao));
    e.setEnviado(d.Flag(linha, ListaCampos[ColEnviado]));
    e.setDataHora(d.Valor(linha, ListaCampos[ColDataHora]).toDateTime());
    e.setDescricao(texto(ColDescricao));
    e.setControle(texto(ColControle));
    e.setIMEI(texto(ColIMEI));
    e.setMAC(texto(ColMAC));
    e.setNome(texto(ColNome));
    e.setVia(texto(ColVia));
    e.setReplicacao(texto(ColReplicacao));
    const QVariant habEnviar = d.Valor(linha, ListaCampos[ColHabEnviar]);
    e.setHab_EnviarDecidido(habEnviar.isNull() ? std::nullopt : std::optional<bool>(habEnviar.toString() == "T"));
    e.setID_PRODUTO(texto(ColIDProduto));
}

bool TEventoDao::lerPorId(const QString& id, TEvento& e) {
    return !id.isEmpty() && TEntidadeDao::lerPorId(id, e);
}

std::optional<TEvento> TEventoDao::lerPorId(const QString& id) {
    if (id.isEmpty()) return std::nullopt;
    return TEntidadeDao::lerPorId(id);
}

int TEventoDao::getNewID() {
    const QString coluna = ListaCampos[ColID];
    return Dao.retornaDados("select gen_id(GEN_ID_EVENTOS, 1) as " + coluna + " from rdb$database")
        .Inteiro(0, coluna);
}

void TEventoDao::criarComNovoID(TEvento& e) {
    static_assert(ColID == 0, "the id leads the column list");
    const QString valores = "gen_id(GEN_ID_EVENTOS, 1), " + krv::Marcadores(ListaCampos.size() - 1);
    const QString sql = krv::InsertInto(Dao.NomeDaTabela(), ListaCampos.join(", "), valores) + " returning " +
                        ListaCampos[ColID];
    const QVariantList parametros = preencheParametros(e).mid(1);
    const QVariantList linha = Dao.executaRetornando(sql, parametros);
    if (linha.isEmpty()) throw std::runtime_error("the insert of an event answered no number");
    e.setID(linha.first().toInt());
}

void TEventoDao::SetAllOffLine() { Dao.executaSql("execute procedure make_all_offline"); }
