#include "data/TEventoDao.h"

#include <QMutex>
#include <QMutexLocker>

#include "data/TabelaCliente.h"

namespace dados {

namespace {

using C = TColEventos;
const auto& Tabela = TabelaEventos;

// Every column but the number, in the order of the block's parameters.
QList<C> ColunasSemID() {
    QList<C> colunas = Tabela.Conjunto(TodaLinha);
    colunas.removeOne(C::ID);
    return colunas;
}

// A block that takes every value as a parameter of its column's type,
// inserts the event under the generator's next number and, with the mark,
// updates the device's row; it hands the number back as a one-row result,
// which the server sends with the execution's own answer.
QString SqlCriarComNovoID(bool comMarca) {
    const QString tabela = Tabela.Nome(), id = Tabela.Nome(C::ID);
    QStringList colunas = {id}, entradas, valores;
    for (C c : ColunasSemID()) {
        const QString nome = Tabela.Nome(c);
        colunas << nome;
        entradas << QString("V_%1 type of column %2.%1 = ?").arg(nome, tabela);
        valores << ":V_" + nome;
    }
    QString marca;
    if (comMarca) {
        const QString cliente = TabelaCliente.Nome(), chave = TabelaCliente.Nome(TColCliente::ID_PRODUTO),
                      ultimo = TabelaCliente.Nome(TColCliente::ULTIMO_EVENTO);
        entradas << QString("CHAVE type of column %1.%2 = ?").arg(cliente, chave)
                 << QString("ULTIMO type of column %1.%2 = ?").arg(cliente, ultimo);
        marca = QString("update %1 set %2 = :ULTIMO where %3 = :CHAVE; ").arg(cliente, ultimo, chave);
    }
    return QString(
               "execute block (%1) returns (%2 type of column %3.%2) as begin "
               "insert into %3 (%4) values (gen_id(GEN_ID_EVENTOS, 1), %5) returning %2 into :%2; "
               "%6suspend; end")
        .arg(entradas.join(", "), id, tabela, colunas.join(", "), valores.join(", "), marca);
}

// The values of those columns for one event; the list is made once, since
// every stored event takes it.
QVariantList ValoresSemID(const TEvento& e) {
    static const QList<C> colunas = ColunasSemID();
    return Tabela.Valores(e, colunas);
}

// A block that stores n events, each under the generator's next number in
// the order given, each followed by its device's mark when it has one (a key
// that is not null). Its parameters are each event's values and then its
// mark's key and value, event after event.
QString SqlCriarVarios(int n) {
    const QString tabela = Tabela.Nome(), cliente = TabelaCliente.Nome();
    const QString chave = TabelaCliente.Nome(TColCliente::ID_PRODUTO),
                  ultimo = TabelaCliente.Nome(TColCliente::ULTIMO_EVENTO);
    QStringList colunas = {Tabela.Nome(C::ID)};
    for (C c : ColunasSemID()) colunas << Tabela.Nome(c);
    QStringList entradas, corpo;
    for (int i = 0; i < n; ++i) {
        QStringList valores = {"gen_id(GEN_ID_EVENTOS, 1)"};
        int j = 0;
        for (C c : ColunasSemID()) {
            const QString nome = QString("E%1_%2").arg(i).arg(j++);
            entradas << QString("%1 type of column %2.%3 = ?").arg(nome, tabela, Tabela.Nome(c));
            valores << ":" + nome;
        }
        entradas << QString("K%1 type of column %2.%3 = ?").arg(i).arg(cliente, chave)
                 << QString("U%1 type of column %2.%3 = ?").arg(i).arg(cliente, ultimo);
        corpo << QString("insert into %1 (%2) values (%3);").arg(tabela, colunas.join(", "), valores.join(", "))
              << QString("if (:K%1 is not null) then update %2 set %3 = :U%1 where %4 = :K%1;")
                     .arg(i)
                     .arg(cliente, ultimo, chave);
    }
    return QString("execute block (%1) as begin %2 end").arg(entradas.join(", "), corpo.join(' '));
}

// Up to 32 events in one statement: its text stays well within the server's
// 64 KiB for a statement. The device's key of the last-event mark is the
// second value from a row's end. Each text is made the first time it is needed
// (by any thread).
const TEscritaEmGrupo& EscritaDeEventos() {
    static constexpr int Maximo = 32;
    static const TEscritaEmGrupo escrita{Maximo,
                                         [](int n) {
                                             static QMutex feitos;
                                             static QList<QString> sql(Maximo + 1);
                                             QMutexLocker trava(&feitos);
                                             if (sql[n].isEmpty()) sql[n] = SqlCriarVarios(n);
                                             return sql[n];
                                         },
                                         2};
    return escrita;
}

const QString& SqlCriar(bool comMarca) {
    static const QString sql[2] = {SqlCriarComNovoID(false), SqlCriarComNovoID(true)};
    return sql[comMarca];
}

}  // namespace

bool TEventoDao::lerPorId(const QString& id, TEvento& e) { return !id.isEmpty() && TEntidadeDao::lerPorId(id, e); }

std::optional<TEvento> TEventoDao::lerPorId(const QString& id) {
    if (id.isEmpty()) return std::nullopt;
    return TEntidadeDao::lerPorId(id);
}

int TEventoDao::getNewID() {
    const QString coluna = Tabela.Nome(C::ID);
    return Dao.retornaDados("select gen_id(GEN_ID_EVENTOS, 1) as " + coluna + " from rdb$database").Inteiro(0, coluna);
}

void TEventoDao::criarComNovoID(TEvento& e, const std::optional<TMarcaUltimoEvento>& marca) {
    QVariantList parametros = ValoresSemID(e);
    if (Dao.Acesso().EscritasEmGrupo()) {
        parametros << (marca ? QVariant(marca->chave) : QVariant()) << (marca ? QVariant(marca->valor) : QVariant());
        Dao.Acesso().EscreveEmGrupo(EscritaDeEventos(), parametros);
        return;
    }
    if (marca) parametros << marca->chave << marca->valor;
    const TClientDataSet linha = Dao.retornaDados(SqlCriar(marca.has_value()), parametros);
    if (linha.RecordCount() != 1) throw std::runtime_error("the insert of an event answered no number");
    e.setID(linha.Inteiro(0, Tabela.Nome(C::ID)));
}

int TEventoDao::AtualizarReplicacao(const TEvento& e) { return atualizarColunas(e, {C::REPLICACAO}); }

void TEventoDao::SetAllOffLine() { Dao.executaSql("execute procedure make_all_offline"); }

}  // namespace dados
