#include "data/TSessaoQt.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace dados {

void TSessaoQt::verificaUso() const {
    if (!m_banco.isValid() || m_banco.driverName() != "QIBASE" || !m_banco.isOpen()) throw EDriverSuppor();
    if (m_banco.driver()->thread() != QThread::currentThread()) throw EConexaoDeOutraThread();
}

void TSessaoQt::iniciaTransacao() {
    if (!m_banco.transaction()) throw EErroBancoDados(m_banco.lastError());
}

void TSessaoQt::confirma() {
    m_preparadas.clear();
    if (!m_banco.commit()) throw EErroBancoDados(m_banco.lastError());
}

void TSessaoQt::desfaz() {
    m_preparadas.clear();
    m_banco.rollback();
}

QSqlQuery& TSessaoQt::preparada(const QString& sql) {
    auto it = m_preparadas.find(sql);
    if (it == m_preparadas.end()) {
        auto query = std::make_shared<QSqlQuery>(m_banco);
        query->setForwardOnly(true);
        if (!query->prepare(sql)) throw EErroBancoDados(query->lastError());
        it = m_preparadas.insert(sql, query);
    }
    return **it;
}

TResultadoSQL TSessaoQt::executa(const QString& sql, const QVariantList& parametros, bool contarLinhas) {
    QSqlQuery& query = preparada(sql);
    for (int i = 0; i < parametros.size(); ++i) query.bindValue(i, parametros[i]);
    if (!query.exec()) throw EErroBancoDados(query.lastError());
    TResultadoSQL resultado;
    if (contarLinhas) resultado.linhasAlteradas = query.numRowsAffected();
    // A procedure that answers nothing has no record, and no rows to read.
    const QSqlRecord registro = query.record();
    if (!query.isSelect() || registro.isEmpty()) return resultado;
    for (int i = 0; i < registro.count(); ++i) resultado.campos << registro.fieldName(i);
    while (query.next()) {
        QVariantList linha;
        linha.reserve(resultado.campos.size());
        for (int i = 0; i < resultado.campos.size(); ++i) linha << query.value(i);
        resultado.linhas << linha;
    }
    // A row that failed to come (the server's error while fetching it) ends
    // the rows too: it is an error, not the end of the result.
    if (query.lastError().isValid()) throw EErroBancoDados(query.lastError());
    query.finish();
    return resultado;
}

}  // namespace dados
