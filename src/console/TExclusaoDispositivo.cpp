/*
 * Runs the deletion of a device from confirmation to the delayed call of the function that removes
 * the row. The disconnect command is optional, while the removal is scheduled in either case once
 * the operator agrees.
 */
#include "console/TExclusaoDispositivo.h"

#include "console/BarraComandos.h"

namespace console {

const QString TExclusaoDispositivo::Pergunta = "Deseja mesmo excluir esse registro?";

TExclusaoDispositivo::TExclusaoDispositivo(TClienteReceptor& cliente, IMensagens& mensagens, TApagar apagar,
                                           int atrasoMs, QObject* parent)
    : QObject(parent), m_cliente(cliente), m_mensagens(mensagens), m_apagar(std::move(apagar)), m_atrasoMs(atrasoMs) {}

void TExclusaoDispositivo::Apagar(const TDispositivoComandado& dispositivo, const QString& status,
                                  const QString& acesso) {
    // The empty id is tested first, so with no device the operator is not even asked.
    if (dispositivo.id.isEmpty() || !m_mensagens.Pergunta(Pergunta)) return;
    const int tagDesconexao =
        IsProtocoloNovo(dispositivo.tipo, dispositivo.versao) ? tag::DesconectarNovoProtocolo : tag::Desconectar;
    // The command bar's own rules decide, using the tag of the device's protocol.
    const bool desconexaoHabilitada =
        !m_cliente.AguardandoConfirmacao() &&
        EstadoBarraComandos(dispositivo.tipo, dispositivo.versao, status, acesso).Habilitada(tagDesconexao);
    if (desconexaoHabilitada) m_cliente.EnviarComando(TComando::Desconectar, dispositivo);
    const QString id = QString::fromLatin1(dispositivo.id);
    // The lambda holds its own copy of the id, as the caller's device may be gone when it runs.
    // With this object as context, destroying it before the delay ends cancels the removal.
    QTimer::singleShot(m_atrasoMs, this, [this, id] { m_apagar(id); });
}

}  // namespace console
