#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "programmer/DecisaoLogin.h"
#include "programmer/LinhaDeComando.h"

namespace dados {
class TAcessoBD;
}
namespace enlace {
class IJanelasProgramador;
class TDM;
}  // namespace enlace
namespace platform {
class TLogProgramador;
}

namespace programador {

// The start of the panel programmer before its first window: connects
// KRV2.fdb, runs the schema upkeep, reads the command line into the data
// module and decides on the login. A failure is caught here: it is logged
// and kept as the message to show (which never holds the password), and the
// start stops.
class TInicioProgramador {
public:
    TInicioProgramador(QString pastaPrograma, enlace::IJanelasProgramador& janelas, platform::TLogProgramador& log);
    ~TInicioProgramador();

    bool Inicia(const QStringList& argumentos);
    const QString& Erro() const { return m_erro; }

    enlace::TDM& DM() { return *m_dm; }
    dados::TAcessoBD& Acesso() { return *m_acesso; }
    const TLinhaDeComando& Linha() const { return m_linha; }
    TDecisaoLogin Login() const { return m_login; }

    // Closes the database: the last step of the shut-down (the data module
    // stays, unusable, until this object goes).
    void FechaBanco();

    static inline const QString kConexao = QStringLiteral("krv2");

private:
    void conecta();
    TDecisaoLogin decideLogin();

    QString m_pasta;
    enlace::IJanelasProgramador& m_janelas;
    platform::TLogProgramador& m_log;
    std::unique_ptr<dados::TAcessoBD> m_acesso;
    std::unique_ptr<enlace::TDM> m_dm;
    TLinhaDeComando m_linha;
    TDecisaoLogin m_login = TDecisaoLogin::Nenhum;
    QString m_erro;
};

}  // namespace programador
