/*
 * Checks, reads and changes the external event list for the settings page. Database work goes
 * through the DAO inside ProtegeOperacao, so a failure becomes a message and a plain return value.
 * Valida is separate and Grava does not call it, so the caller must validate first.
 */
#include "console/TCadastroEventosExternos.h"

#include "console/ProtegeOperacao.h"
#include "data/TEventosExternosDAO.h"

using namespace dados;

namespace console {

const QString TCadastroEventosExternos::PerguntaApagar = "Deseja mesmo excluir esse registro?";

std::optional<TCadastroEventosExternos::TProblema> TCadastroEventosExternos::Valida(const QString& codigo,
                                                                                    const QString& descricao) {
    // The code is checked before the description, so a row with both wrong reports only the code.
    if (codigo.size() != DigitosCodigo)
        return TProblema{TProblema::Campo::Codigo,
                         QString::fromUtf8("Este campo deve ser preenchido com %1 dígitos").arg(DigitosCodigo)};
    if (descricao.isEmpty()) return TProblema{TProblema::Campo::Descricao, "Este campo deve ser preenchido"};
    return std::nullopt;
}

QList<TEventosExternos> TCadastroEventosExternos::Le() {
    QList<TEventosExternos> eventos;
    // A failed read leaves the list empty, the same result as a table without rows; only the
    // message tells them apart.
    ProtegeOperacao(m_mensagens, [&] { eventos = TEventosExternosDAO::getInstance().lerTodos(); });
    return eventos;
}

bool TCadastroEventosExternos::Grava(const TEventosExternos& evento, const QString& codigoOriginal) {
    return ProtegeOperacao(m_mensagens, [&] {
        if (codigoOriginal.isEmpty())
            TEventosExternosDAO::getInstance().criar(evento);
        else
            TEventosExternosDAO::getInstance().atualizar(evento, codigoOriginal);
    });
}

bool TCadastroEventosExternos::Apaga(const QString& codigo) {
    // A refusal also answers false, but shows no error.
    if (!m_mensagens.Pergunta(PerguntaApagar)) return false;
    return ProtegeOperacao(m_mensagens, [&] { TEventosExternosDAO::getInstance().apagar(codigo); });
}

}  // namespace console
