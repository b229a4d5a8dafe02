#pragma once

#include "console/IMensagens.h"
#include "console/TPaginasConfiguracao.h"
#include "console/TdmLocal.h"

namespace console {

// "Salvar" of the settings window, after the pages were checked: the device
// port's question, the three settings rows in one transaction, config.ini
// and the report header.
//
// The rows CONFIGURACAO, MONITORAMENTO and EVENTOS_INTERNOS are written
// together: the receiver and the transmitter act on CONFIG and MONIT as soon
// as a row is committed, so a failing row leaves all three as they were (and
// the hub's copies too), and the save stops there with the error shown. Only
// once they are stored does the hub take them over and, for a new port or
// address, reopen the link to the receiver (and, for a port the operator
// agreed to, mark every on-line device off line).
class TSalvarConfiguracoes {
public:
    static const QString PerguntaPorta;
    static const QString AvisoReinicio;

    TSalvarConfiguracoes(TdmLocal& hub, IMensagens& mensagens) : m_hub(hub), m_mensagens(mensagens) {}

    // False when a row could not be written (shown). A declined port question
    // puts the stored port back into the pages; the rest is saved.
    bool Salvar(TPaginasConfiguracao& paginas);

private:
    bool gravaLinhas(const dados::TConfiguracoes& config, const dados::TMonitoramento& monit,
                     const dados::TEventosInternos& eventos);

    TdmLocal& m_hub;
    IMensagens& m_mensagens;
};

}  // namespace console
