#include "console/TServicos.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

#include "platform/MessageBus.h"
#include "platform/Programs.h"

namespace console {

namespace {

// The two programs, in the order in which the console addresses them.
struct TServico {
    const QString& janela;
    const char* programa;
    quint32 parar;   // the message that mutes it
    quint32 fechar;  // the message that closes it
};

const TServico Servicos[] = {
    {platform::kJanelaTransmissor, "ServicoVeltracomTX2", platform::CMD_PARAR_ENVIAR_EVENTO,
     platform::CMD_FECHAR_TX_EVENTOS},
    {platform::kJanelaReceptor, "ServicoVeltracomRX2", platform::CMD_RAPAR_RECEBER_EVENTO,
     platform::CMD_FECHAR_RX_EVENTOS},
};

constexpr int IntervaloDeVerificacaoMs = 50;

bool AlgumaJanelaAberta() {
    return std::any_of(std::begin(Servicos), std::end(Servicos),
                       [](const TServico& s) { return platform::windowExists(s.janela); });
}

}  // namespace

TServicos::TServicos(QString pastaProgramas) : m_pastaProgramas(std::move(pastaProgramas)) {}

void TServicos::DesabilitarFuncoesDosServicos() {
    for (const TServico& servico : Servicos)
        platform::sendMessage(servico.janela, servico.parar, 0, 0, EsperaMensagemMs);
}

bool TServicos::FecharServicos() {
    FEncerrandoVeltracom = true;
    for (const TServico& servico : Servicos)
        platform::sendMessage(servico.janela, servico.fechar, 0, 0, EsperaMensagemMs);
    // The receiver ends inside its handler; the transmitter leaves its event
    // loop after answering and gives its name up as it ends.
    const QDeadlineTimer prazo(EsperaFechamentoMs);
    while (AlgumaJanelaAberta()) {
        if (prazo.hasExpired()) return false;
        QThread::msleep(IntervaloDeVerificacaoMs);
    }
    return true;
}

void TServicos::AbrirServicos() {
    // Not verified: a receiver that did not start shows as the failure of the
    // console's link to it.
    for (const TServico& servico : Servicos) platform::iniciaPrograma(m_pastaProgramas, servico.programa);
    FEncerrandoVeltracom = false;
}

}  // namespace console
