/*
 * Copies a template database, chosen by layout, into a temporary folder and gives tests
 * connections to the copy. The constructor fixes the file name, from which path() builds the
 * location that open() and the copy use. Connections made through open() are recorded by name, so
 * that close(), which the destructor also runs, can remove them from Qt's process-wide list. The
 * access object is given one of these connections, and columns() keeps one for itself.
 */
#include "support/TestDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <stdexcept>

#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"
#include "support/TestEnvironment.h"

using namespace dados;

namespace testsupport {

namespace {

struct Template {
    const char* copied;
    const char* file;
};

Template templateOf(TestDatabase::Layout layout) {
    switch (layout) {
        case TestDatabase::Layout::Full: return {"/template.fdb", "BD.FDB"};
        case TestDatabase::Layout::Base: return {"/template-base.fdb", "BD.FDB"};
        case TestDatabase::Layout::Programmer: return {"/template-krv2.fdb", "KRV2.fdb"};
        case TestDatabase::Layout::ProgrammerBase: return {"/template-krv2-base.fdb", "KRV2.fdb"};
    }
    throw std::logic_error("unknown layout");
}

}  // namespace

TestDatabase::TestDatabase(Layout layout) : m_file(templateOf(layout).file) {
    const QString name = templateOf(layout).copied;
    // An invalid temporary folder or a failed copy throws, so no object exists without its
    // database file.
    if (!m_dir.isValid() || !QFile::copy(testRoot() + name, path()))
        throw std::runtime_error("cannot copy the template database; did prepare_test_database run?");
    // QFile::copy carries over the template's permissions; a read-only template would leave a copy
    // the engine cannot write.
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TestDatabase::~TestDatabase() { close(); }

void TestDatabase::close() {
    // The access object goes first, since it was handed the "access" connection removed below.
    if (TAcessoBD::hasInstance()) TAcessoBD::FreeInstance();
    for (const QString& name : m_connections) {
        // The temporary handle ends with this statement, so it is not in use when removeDatabase
        // runs.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    m_connections.clear();
}

TConfigArquivoIni TestDatabase::config() const {
    TConfigArquivoIni config(folder());
    config.DB_IP.clear();
    return config;
}

QSqlDatabase TestDatabase::open(const QString& connectionName) {
    m_connections << connectionName;
    return AbreBanco(path(), {"SYSDBA", "test"}, connectionName);
}

void TestDatabase::useForAccessObject() { TAcessoBD::getInstance().setComponenteDataBase(open("access")); }

QList<TestDatabase::Column> TestDatabase::columns(const QString& table) {
    static const QMap<int, QString> types = {{7, "SMALLINT"},   {8, "INTEGER"},  {10, "FLOAT"},  {12, "DATE"},
                                             {13, "TIME"},      {14, "CHAR"},    {16, "BIGINT"}, {27, "DOUBLE"},
                                             {35, "TIMESTAMP"}, {37, "VARCHAR"}, {261, "BLOB"}};
    // The first call opens this connection; later ones reuse it until close() clears the list.
    if (!m_connections.contains("columns")) open("columns");
    QSqlQuery q(QSqlDatabase::database("columns"));
    q.prepare(
        "select trim(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH "
        "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "where rf.RDB$RELATION_NAME = ? order by rf.RDB$FIELD_POSITION");
    // The name is compared exactly as the catalogue stores it; one that matches nothing gives an
    // empty list, not an exception.
    q.addBindValue(table);
    if (!q.exec()) throw std::runtime_error("cannot read the columns of " + table.toStdString());
    QList<Column> found;
    while (q.next()) {
        // A code outside the table stays visible: 23 would give "TYPE 23".
        const QString type = types.value(q.value(1).toInt(), "TYPE " + q.value(1).toString());
        const bool text = type == "VARCHAR" || type == "CHAR";
        found << Column{q.value(0).toString(), type, text ? q.value(2).toInt() : 0};
    }
    return found;
}

}  // namespace testsupport
