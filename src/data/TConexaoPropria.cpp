#include "data/TConexaoPropria.h"

#include <QAtomicInteger>

#include "data/ConexaoBD.h"

namespace dados {

namespace {

// Each connection's own name, however many threads make one at once.
QString novoNome() {
    static QAtomicInteger<quint64> contador;
    return "propria-" + QString::number(++contador);
}

}  // namespace

TConexaoPropria::TConexaoPropria(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais)
    : m_nome(novoNome()) {
    m_banco = AbreBancoCompartilhado(config, credenciais, m_nome);
    m_acesso = std::make_unique<TAcessoBD>(m_banco);
}

TConexaoPropria::~TConexaoPropria() {
    m_acesso.reset();
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nome);
}

}  // namespace dados
