#pragma once

#include <QString>
#include <array>

#include "data/EntidadeChain.h"
#include "data/TTextoFixo.h"
#include "data/TabelaEventosInternos.h"

namespace dados {

// The kinds of event the system raises about itself, in the column order of
// EVENTOS_INTERNOS.
enum class TTipoEventoInterno {
    Falha_Keep_Alive,
    Restauracao_Keep_Alive,
    IMEI_Liberado,
    IMEI_Bloqueado,
    Config_RX_IP_Alterado,
    Falha_PC,
    Restauracao_PC,
    Falha_Conexao,
    Restauracao_Conexao,
    Reset_Sistema,
    Cliente_Desconectado_Servidor,
    IMEI_Pendente,
};

// The one row of EVENTOS_INTERNOS: for each kind of internal event the code
// it is stored under and whether it may be forwarded to the monitoring
// software, and the account, partition and zone internal events carry. The
// texts are kept as stored (nothing is padded here). A new object has every
// text empty and every permission false.
class TEventosInternos {
public:
    static constexpr int NumeroDeTipos = 12;

    QString Codigo(TTipoEventoInterno tipo) const { return m_codigos[indice(tipo)].valor(); }
    void setCodigo(TTipoEventoInterno tipo, const QString& valor) { m_codigos[indice(tipo)].define(valor); }
    bool Permissao(TTipoEventoInterno tipo) const { return m_permissoes[indice(tipo)]; }
    void setPermissao(TTipoEventoInterno tipo, bool valor) { m_permissoes[indice(tipo)] = valor; }

    QString Particao() const { return m_particao.valor(); }
    void setParticao(const QString& valor) { m_particao.define(valor); }
    QString Zona() const { return m_zona.valor(); }
    void setZona(const QString& valor) { m_zona.define(valor); }
    QString Conta() const { return m_conta.valor(); }
    void setConta(const QString& valor) { m_conta.define(valor); }

private:
    static int indice(TTipoEventoInterno tipo) { return static_cast<int>(tipo); }

    std::array<TTextoFixo<4>, NumeroDeTipos> m_codigos;
    std::array<bool, NumeroDeTipos> m_permissoes{};
    TTextoFixo<2> m_particao;
    TTextoFixo<3> m_zona;
    TTextoFixo<4> m_conta;
};

// Access to the one row of EVENTOS_INTERNOS.
using TEventosInternosDAO = TDaoDaTabela<TabelaEventosInternos>;

using TEventosInternosService = TService<TEventosInternosDAO>;
using TEventosInternosAction = TAction<TEventosInternosDAO>;

}  // namespace dados
