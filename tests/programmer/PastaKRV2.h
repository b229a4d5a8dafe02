#pragma once

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <stdexcept>

#include "data/ConexaoBD.h"
#include "platform/EnvironmentVariables.h"
#include "support/TestEnvironment.h"

// A program folder of the panel programmer (VELTRACOM_HOME while it lives):
// config.ini naming the embedded engine, and db/KRV2.fdb copied from a
// template, the full schema or the base one that the start-up upgrades.
class PastaKRV2 {
public:
    explicit PastaKRV2(bool base = false, const QByteArray& linhasConfig = {}) {
        QDir(m_dir.path()).mkpath("db");
        const QString modelo = testsupport::testRoot() + (base ? "/template-krv2-base.fdb" : "/template-krv2.fdb");
        if (!QFile::copy(modelo, banco())) throw std::runtime_error("cannot copy the KRV2 template");
        QFile::setPermissions(banco(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile ini(pasta() + "config.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write(QString::fromUtf8("[CONFIGURAÇÕES]\r\nKRV2_IP=\r\n").toLatin1() + linhasConfig);
        qputenv(platform::env::kHome.name, m_dir.path().toLocal8Bit());
    }
    ~PastaKRV2() {
        fecha();
        qunsetenv(platform::env::kHome.name);
    }

    QString pasta() const { return m_dir.path() + "/"; }
    QString banco() const { return pasta() + "db/KRV2.fdb"; }

    // A connection of the test's own, to look at the database.
    QSqlDatabase conexao() {
        if (!QSqlDatabase::contains(m_conexao)) dados::AbreBanco(banco(), {"SYSDBA", "test"}, m_conexao);
        return QSqlDatabase::database(m_conexao);
    }
    void fecha() {
        if (!QSqlDatabase::contains(m_conexao)) return;
        QSqlDatabase::database(m_conexao, false).close();
        QSqlDatabase::removeDatabase(m_conexao);
    }
    // The first column of the first row.
    QVariant valor(const QString& sql) {
        QSqlQuery q(conexao());
        if (!q.exec(sql)) throw std::runtime_error("failed: " + sql.toStdString());
        return q.next() ? q.value(0) : QVariant();
    }
    void executa(const QString& sql) {
        QSqlQuery q(conexao());
        if (!q.exec(sql)) throw std::runtime_error("failed: " + sql.toStdString());
    }

private:
    QTemporaryDir m_dir;
    QString m_conexao = "pasta-" + QUuid::createUuid().toString(QUuid::Id128);
};
