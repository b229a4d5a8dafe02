/*
 * Turns status signals into the painting of one monitor window. The window type picks the path at
 * construction: Zentra20 goes through a model that keeps state between replies and follows the
 * window's show and hide events, while other types are painted directly from the V3 status. A
 * reply that arrives while the window is hidden paints nothing.
 */
#include "programmer/gui/TExibeStatus.h"

#include <QAbstractButton>
#include <QEvent>

#include "programmer/ModeloStatusV3.h"

namespace programador {

TExibeStatus::TExibeStatus(QWidget& janela, TJanelaMonitor tipo, TStatusPainel& status,
                           enlace::TEstadoProgramacao& estado, const platform::Clock& relogio,
                           bool versaoComEletrificador)
    : QObject(&janela),
      m_janela(janela),
      m_tipo(tipo),
      m_status(status),
      m_estado(estado),
      m_relogio(relogio),
      m_pintor(janela) {
    m_status.Reinicia();
    janela.installEventFilter(this);
    if (tipo == TJanelaMonitor::Zentra20) {
        connect(&status, &TStatusPainel::RespostaRecebida, this, [this] { m_modelo.InvalidaCopias(); });
        connect(&status, &TStatusPainel::StatusMudou, this, &TExibeStatus::exibeStatus);
    } else {
        m_pintor.Aplica(EstadoCriacaoV3(tipo, versaoComEletrificador));
        connect(&status, &TStatusPainel::StatusV3Mudou, this, &TExibeStatus::exibeStatusV3);
    }
}

// Returns false on every path, so the window still handles its own events; only the Zentra20 model
// needs the show and hide marks.
bool TExibeStatus::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != &m_janela || m_tipo != TJanelaMonitor::Zentra20) return false;
    if (evento->type() == QEvent::Show) m_modelo.NovaExibicao();
    if (evento->type() == QEvent::Hide) {  // closed, or hidden by a dialog's end
        m_status.FechaMonitor70();
        m_modelo.FechaJanela();
    }
    return false;
}

// With VersaoPainel 0 and VersaoParametro 35 the result is 35, and it is stored in the shared
// state, so a later change of VersaoParametro alone no longer counts.
quint8 TExibeStatus::versao() {
    if (m_estado.VersaoPainel == 0) m_estado.VersaoPainel = m_estado.VersaoParametro;
    return m_estado.VersaoPainel;
}

void TExibeStatus::exibeStatus() {
    if (!m_janela.isVisible()) return;
    const StatusPainel& s = m_status.Status();
    m_pintor.Aplica(m_modelo.Exibe(s, m_estado.Produto, versao()));
    // Checked after painting, from the same status; a window without the button is left as it is.
    if (!m_modelo.PedeDataHora(s.DataHoraPainel, m_relogio.now().date())) return;
    if (auto* botao = m_janela.findChild<QAbstractButton*>(QStringLiteral("PngBtnEnvDataHora"))) botao->click();
}

void TExibeStatus::exibeStatusV3() {
    if (!m_janela.isVisible()) return;
    m_pintor.Aplica(ExibeStatusV3(m_status.StatusV3(), m_tipo, versao()));
}

}  // namespace programador
