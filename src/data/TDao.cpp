/*
 * Turns column lists into SQL for one table and runs it on the access object, with the values
 * bound by position. Single statements go straight to ExecutaSQL or ExecutaLeitura. Grouped writes
 * instead hand EscreveEmGrupo one row's values and a description that can produce the text for a
 * given number of rows. Those descriptions are shared by the whole program and guarded by mutexes,
 * as threads with their own connections use them too.
 */
#include "data/TDao.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <map>

#include "data/KRVUtils.h"

namespace dados {

namespace {

// The update of one row, for its index in a block.
QString AtualizacaoDaLinha(const QString& tabela, const QStringList& campos, const QString& campoChave, int i,
                           QStringList& entradas) {
    QStringList atribuicoes;
    for (int j = 0; j < campos.size(); ++j) {
        // Row and column numbers keep the names unique within the block: row 1, column 0 is P1_0,
        // and that row's key is K1.
        const QString nome = QString("P%1_%2").arg(i).arg(j);
        entradas << QString("%1 type of column %2.%3 = ?").arg(nome, tabela, campos[j]);
        atribuicoes << QString("%1 = :%2").arg(campos[j], nome);
    }
    const QString nomeChave = QString("K%1").arg(i);
    // Declared after the row's columns because the ? marks are bound by position and the callers
    // append the key's value last.
    entradas << QString("%1 type of column %2.%3 = ?").arg(nomeChave, tabela, campoChave);
    return QString("update %1 set %2 where %3 = :%4;").arg(tabela, atribuicoes.join(", "), campoChave, nomeChave);
}

// The insert of one row, for its index in a block; the key is its last value.
QString InsercaoDaLinha(const QString& tabela, const QStringList& campos, const QString& campoChave, int i,
                        QStringList& entradas) {
    QStringList nomes;
    // With two columns, row 0 uses P0_0 and P0_1 for them and P0_2 for the key.
    const QStringList todos = campos + QStringList{campoChave};
    for (int j = 0; j < todos.size(); ++j) {
        const QString nome = QString("P%1_%2").arg(i).arg(j);
        entradas << QString("%1 type of column %2.%3 = ?").arg(nome, tabela, todos[j]);
        nomes << ':' + nome;
    }
    return QString("insert into %1 (%2) values (%3);").arg(tabela, todos.join(", "), nomes.join(", "));
}

using TEscritaDaLinha = QString (*)(const QString& tabela, const QStringList& campos, const QString& campoChave, int i,
                                    QStringList& entradas);

QString Bloco(TEscritaDaLinha escrita, const QString& tabela, const QStringList& campos, const QString& campoChave,
              int linhas) {
    QStringList entradas, corpo;
    // Each call adds a row's declarations to entradas, so all values of row 0 must be bound before
    // those of row 1.
    for (int i = 0; i < linhas; ++i) corpo << escrita(tabela, campos, campoChave, i, entradas);
    // One row of table T with column A and key ID gives "execute block (P0_0 type of column T.A =
    // ?, K0 type of column T.ID = ?) as begin update T set A = :P0_0 where ID = :K0; end".
    return QString("execute block (%1) as begin %2 end").arg(entradas.join(", "), corpo.join(' '));
}

// The grouped write (update or insert) of those columns of a table, made once
// for the program: as many rows in one statement as keep its text within the
// server's 64 KiB, 32 at most; each text is made the first time it is
// needed. The key is a row's last value.
const TEscritaEmGrupo& EscritaEmGrupo(TEscritaDaLinha escrita, const QString& tabela, const QStringList& campos,
                                      const QString& campoChave) {
    // The texts made so far, by row count. They have their own lock because they are requested
    // after EscritaEmGrupo has released the map's lock.
    struct TTextos {
        QMutex trava;
        std::map<int, QString> porLinhas;
    };
    static QMutex trava;
    // Map nodes do not move when others are inserted, and no entry is erased, so the returned
    // reference and the pointer held by the lambda stay valid.
    static std::map<std::pair<TEscritaDaLinha, QString>, std::pair<TEscritaEmGrupo, TTextos>> escritas;
    QMutexLocker travada(&trava);
    // The writer function is part of the key, since an update and an insert of the same columns
    // need different texts. The same columns in another order also make a separate entry.
    const std::pair nome{escrita, tabela + '|' + campos.join(',') + '|' + campoChave};
    auto it = escritas.find(nome);
    if (it == escritas.end()) {
        const int tamanho = int(Bloco(escrita, tabela, campos, campoChave, 1).size());
        // Built in place because a QMutex can be neither copied nor moved.
        it = escritas.try_emplace(nome).first;
        TTextos* textos = &it->second.second;
        // The one-row length estimates the cost of each row: 3000 characters allow 60000 / 3000 =
        // 20 rows, 200 would allow 300 and are held to 32, and more than 60000 still gives 1. The
        // lambda copies the names and lists, as it outlives this call's arguments.
        it->second.first = TEscritaEmGrupo{std::clamp(60000 / tamanho, 1, 32),
                                           [=](int linhas) {
                                               QMutexLocker t(&textos->trava);
                                               // A row count not seen before gets an empty entry
                                               // here, and the empty text is the sign that it must
                                               // be built.
                                               QString& sql = textos->porLinhas[linhas];
                                               if (sql.isEmpty())
                                                   sql = Bloco(escrita, tabela, campos, campoChave, linhas);
                                               return sql;
                                           },
                                           1};
    }
    return it->second.first;
}

}  // namespace

void TDao::criar(const QStringList& ListaCampos, const QVariantList& ListaParametros) {
    executaSql(krv::InsertInto(FNomeDaTabela, ListaCampos.join(", "), krv::Marcadores(ListaCampos.size())),
               ListaParametros);
}

int TDao::atualizar(const QStringList& ListaCampos, const QVariantList& ListaParametros, const QString& ClausulaWhere,
                    const QVariantList& ParametrosWhere) {
    QStringList atribuicoes;
    for (const QString& campo : ListaCampos) atribuicoes << campo + " = ?";
    // The set values come before the where values, in the order their marks stand in the
    // statement.
    return executaSql(krv::UpdateSQL(FNomeDaTabela, atribuicoes.join(','), ClausulaWhere),
                      ListaParametros + ParametrosWhere);
}

void TDao::atualizarEmGrupo(const QStringList& ListaCampos, const QVariantList& ListaParametros,
                            const QString& campoChave, const QVariant& chave) {
    Acesso().EscreveEmGrupo(EscritaEmGrupo(AtualizacaoDaLinha, FNomeDaTabela, ListaCampos, campoChave),
                            ListaParametros + QVariantList{chave});
}

void TDao::criarEmGrupo(const QStringList& ListaCampos, const QVariantList& ListaParametros, const QString& campoChave,
                        const QVariant& chave) {
    Acesso().EscreveEmGrupo(EscritaEmGrupo(InsercaoDaLinha, FNomeDaTabela, ListaCampos, campoChave),
                            ListaParametros + QVariantList{chave});
}

int TDao::apagar(const QString& ClausulaWhere, const QVariantList& ParametrosWhere) {
    return executaSql(krv::DeleteSQL(FNomeDaTabela, ClausulaWhere), ParametrosWhere);
}

TClientDataSet TDao::lerPorId(const QString& ClausulaWhere, const QVariantList& ParametrosWhere) {
    return retornaDados(krv::SelectFromWhere("*", FNomeDaTabela, ClausulaWhere), ParametrosWhere);
}

int TDao::executaSql(const QString& sql, const QVariantList& parametros) {
    return Acesso().ExecutaSQL(sql, parametros);
}

TClientDataSet TDao::retornaDados(const QString& sql, const QVariantList& parametros) {
    return Acesso().ExecutaLeitura(sql, parametros);
}

}  // namespace dados
