#pragma once

#include <QObject>
#include <QWidget>

#include "link/TEstadoProgramacao.h"
#include "platform/Clock.h"
#include "programmer/JanelasMonitor.h"
#include "programmer/TModeloStatus70.h"
#include "programmer/TStatusPainel.h"
#include "programmer/gui/TPintorStatus.h"

namespace programador {

// Paints one monitor window from the program's panel status after every
// reply, while the window shows. Made with the window: the status starts
// again from its start values, the window gets its marks and panels, and a
// 147-block window its creation state. On the 70-block window it also checks
// the panel's date once per showing and, when it differs from the computer's
// (day, month or year), presses the window's PngBtnEnvDataHora, which the
// window enables only in monitor mode (a press of a disabled button does
// nothing); when that window closes, some status letters and the partition
// copy start again.
class TExibeStatus : public QObject {
    Q_OBJECT
public:
    // `versaoComEletrificador`: the 147-block window shows the fence's controls.
    TExibeStatus(QWidget& janela, TJanelaMonitor tipo, TStatusPainel& status, enlace::TEstadoProgramacao& estado,
                 const platform::Clock& relogio, bool versaoComEletrificador = false);

    TPintorStatus& Pintor() { return m_pintor; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    quint8 versao();
    void exibeStatus();
    void exibeStatusV3();

    QWidget& m_janela;
    TJanelaMonitor m_tipo;
    TStatusPainel& m_status;
    enlace::TEstadoProgramacao& m_estado;
    const platform::Clock& m_relogio;
    TPintorStatus m_pintor;
    TModeloStatus70 m_modelo;
};

}  // namespace programador
