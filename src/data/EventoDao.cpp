/*
 * Turns events into rows of EVENTOS and back, and stores new ones under a number that the server
 * draws. The enum of column positions ties the two directions together: preencheParametros places
 * each value by it and carrega reads each field by it. The constructor builds both forms of the
 * insert block once, and criarComNovoID later binds its parameters in the order in which the block
 * declares its inputs. A change to the columns therefore has to reach the enum, both mapping
 * methods and the field list together.
 */
#include "data/EventoDao.h"

#include "data/AppConst.h"
#include "data/KRVUtils.h"

namespace {

// Positions in the field list, used both for the bound values and for ListaCampos. An entry moved
// here but not in CamposTabEventos would pair values with the wrong columns.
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
    // The null still carries the text type, so the column is bound as text whether or not a
    // decision was made.
    return valor ? QVariant(Flag(*valor)) : QVariant(QMetaType::fromType<QString>());
}

// An invalid date and time becomes a null of the same type, which a later read turns back into an
// invalid QDateTime.
QVariant Momento(const QDateTime& valor) {
    return valor.isValid() ? QVariant(valor) : QVariant(QMetaType::fromType<QDateTime>());
}

}  // namespace

// Entry 0 is the block without the mark and entry 1 the one with it, so a bool can pick the text.
// The base class is initialised first, which matters because building the texts needs its table
// name and field list.
TEventoDao::TEventoDao(PrivateCreate)
    : TEntidadeDao("EVENTOS", CamposTabEventos), m_sqlCriar{sqlCriarComNovoID(false), sqlCriarComNovoID(true)} {}

QVariantList TEventoDao::preencheParametros(const TEvento& e) const {
    // The list has its full size from the start and is filled by position, so the order of the
    // lines below does not matter, but a column without a line would stay an empty variant.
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
    // Three states come back: null stays undecided, "T" is true and other text, such as "F", is
    // false.
    e.setHab_EnviarDecidido(habEnviar.isNull() ? std::nullopt : std::optional<bool>(habEnviar.toString() == "T"));
    e.setID_PRODUTO(texto(ColIDProduto));
}

bool TEventoDao::lerPorId(const QString& id, TEvento& e) {
    // An empty id stops at the first test, so the base class is not called and e keeps its
    // contents.
    return !id.isEmpty() && TEntidadeDao::lerPorId(id, e);
}

std::optional<TEvento> TEventoDao::lerPorId(const QString& id) {
    if (id.isEmpty()) return std::nullopt;
    return TEntidadeDao::lerPorId(id);
}

int TEventoDao::getNewID() {
    const QString coluna = ListaCampos[ColID];
    // In Firebird rdb$database has exactly one row, so the select advances the generator once. The
    // alias gives the result the name by which it is then read.
    return Dao.retornaDados("select gen_id(GEN_ID_EVENTOS, 1) as " + coluna + " from rdb$database")
        .Inteiro(0, coluna);
}

// A block that takes every value as a parameter of its column's type,
// inserts the event under the generator's next number and, with the mark,
// updates the device's row; it hands the number back as a one-row result,
// which the server sends with the execution's own answer.
QString TEventoDao::sqlCriarComNovoID(bool comMarca) const {
    // Both this method and criarComNovoID drop the id with mid(1), which only works while it comes
    // first.
    static_assert(ColID == 0, "the id leads the column list");
    const QString tabela = Dao.NomeDaTabela(), id = ListaCampos[ColID];
    QStringList entradas, valores;
    // A column X of table T adds the input "V_X type of column T.X = ?" and the value ":V_X".
    // Inputs and values grow in step, in the order of the field list.
    for (const QString& c : ListaCampos.mid(1)) {
        entradas << QString("V_%1 type of column %2.%1 = ?").arg(c, tabela);
        valores << ":V_" + c;
    }
    QString marca;
    if (comMarca) {
        // These two inputs come last, key before value, because criarComNovoID appends chave and
        // then valor to the event's parameters.
        entradas << "CHAVE type of column CLIENTE.ID_PRODUTO = ?" << "ULTIMO type of column CLIENTE.ULTIMO_EVENTO = ?";
        marca = "update CLIENTE set ULTIMO_EVENTO = :ULTIMO where ID_PRODUTO = :CHAVE; ";
    }
    return QString("execute block (%1) returns (%2 type of column %3.%2) as begin "
                   "insert into %3 (%4) values (gen_id(GEN_ID_EVENTOS, 1), %5) returning %2 into :%2; "
                   "%6suspend; end")
        .arg(entradas.join(", "), id, tabela, ListaCampos.join(", "), valores.join(", "), marca);
}

void TEventoDao::criarComNovoID(TEvento& e, const std::optional<TMarcaUltimoEvento>& marca) {
    // The id that e holds is left out, since the block draws its own. The 16 columns thus give 15
    // parameters, or 17 with a mark.
    QVariantList parametros = preencheParametros(e).mid(1);
    if (marca) parametros << marca->chave << marca->valor;
    const TClientDataSet linha = Dao.retornaDados(m_sqlCriar[marca.has_value()], parametros);
    // The check comes before setID, so e keeps its former id when no single row comes back.
    if (linha.RecordCount() != 1) throw std::runtime_error("the insert of an event answered no number");
    e.setID(linha.Inteiro(0, ListaCampos[ColID]));
}

void TEventoDao::SetAllOffLine() { Dao.executaSql("execute procedure make_all_offline"); }
