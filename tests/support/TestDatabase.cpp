#include "support/TestDatabase.h"

#include <QFile>
#include <stdexcept>

#include "data/AcessoBD.h"
#include "data/ConexaoBD.h"
#include "support/TestEnvironment.h"

namespace testsupport {

TestDatabase::TestDatabase(Layout layout) {
    const QString name = layout == Layout::Full ? "/template.fdb" : "/template-base.fdb";
    if (!m_dir.isValid() || !QFile::copy(testRoot() + name, path()))
        throw std::runtime_error("cannot copy the template database; did prepare_test_database run?");
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TestDatabase::~TestDatabase() {
    if (TAcessoBD::hasInstance()) TAcessoBD::FreeInstance();
    for (const QString& name : m_connections) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

TConfigArquivoIni TestDatabase::config() const {
    TConfigArquivoIni config(folder());
    config.DB_IP.clear();
    return config;
}

QSqlDatabase TestDatabase::open(const QString& connectionName) {
    m_connections << connectionName;
    return AbreBancoCompartilhado(config(), {"SYSDBA", "test"}, connectionName);
}

void TestDatabase::useForAccessObject() { TAcessoBD::getInstance().setComponenteDataBase(open("access")); }

}  // namespace testsupport
