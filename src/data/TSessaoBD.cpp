#include "data/TSessaoBD.h"

namespace dados {

namespace {

bool falaDe(const QSqlError& erro, const char* texto) {
    return erro.databaseText().contains(QLatin1String(texto), Qt::CaseInsensitive) ||
           erro.driverText().contains(QLatin1String(texto), Qt::CaseInsensitive);
}

}  // namespace

EErroBancoDados::EErroBancoDados(const QSqlError& erro) : std::runtime_error(erro.text().toStdString()), m_erro(erro) {}

// Firebird's class of errors for a connection that no longer works (network
// errors, lost connection, shutdown) is SQLCODE -902.
bool EErroBancoDados::ehConexaoPerdida() const { return m_erro.nativeErrorCode() == QLatin1String("-902"); }

bool EErroBancoDados::ehDeadlock() const { return falaDe(m_erro, "deadlock") || falaDe(m_erro, "lock time-out"); }

}  // namespace dados
