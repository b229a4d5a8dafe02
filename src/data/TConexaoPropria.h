#pragma once

#include <QSqlDatabase>
#include <memory>

#include "data/TAcessoBD.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"

namespace dados {

// A connection to the shared database of the thread that makes it, with its
// own access object, for work done away from the program's main connection
// (a connection belongs to the thread that opened it). Closed and forgotten
// when it goes. Throws EErroBancoDados when the database cannot be opened.
class TConexaoPropria {
public:
    TConexaoPropria(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais);
    ~TConexaoPropria();
    TConexaoPropria(const TConexaoPropria&) = delete;
    TConexaoPropria& operator=(const TConexaoPropria&) = delete;

    TAcessoBD& Acesso() { return *m_acesso; }

private:
    QString m_nome;
    QSqlDatabase m_banco;
    std::unique_ptr<TAcessoBD> m_acesso;
};

}  // namespace dados
