/*
 * Decodes each reply with the last kept record as its base and tells listeners by signal that
 * there is something to read.
 */
#include "programmer/TStatusPainel.h"

#include "programmer/DecodificaStatus.h"

namespace programador {

TStatusPainel::TStatusPainel(enlace::TEstadoProgramacao& estado, QObject* parent) : QObject(parent), m_estado(estado) {}

void TStatusPainel::DecodificaStatus70(const QByteArray& resposta) {
    emit RespostaRecebida();
    const auto novo = DecodificaStatus(resposta, m_status, m_estado.Produto);
    // The kept record is replaced only after a full decode, so an unusable reply leaves the
    // earlier status readable.
    if (!novo) return;
    m_status = *novo;
    emit StatusMudou();
}

void TStatusPainel::DecodificaStatus147(const QByteArray& resposta) {
    if (m_estado.VersaoPainel == 0) m_estado.VersaoPainel = m_estado.VersaoParametro;
    if (const auto novo = DecodificaStatusV3(resposta, m_statusV3)) m_statusV3 = *novo;
    emit StatusV3Mudou();
}

// No signal goes out here: listeners hear of the start values only at a later reply.
void TStatusPainel::Reinicia() {
    m_status = StatusPainel::Inicial();
    m_statusV3 = StatusPainelV3{};
}

void TStatusPainel::FechaMonitor70() {
    m_status.ZonasHabilitadas = QString(20, u'X');
    m_status.ZonasInibiveis = QString(20, u'D');
}

}  // namespace programador
