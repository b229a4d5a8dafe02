#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include "link/TEstadoProgramacao.h"
#include "programmer/StatusPainel.h"
#include "programmer/StatusPainelV3.h"

namespace programador {

// The panel status the program keeps: the last decoded record of each panel
// family, which the monitor windows paint. The data module's status hook
// hands every status reply here on the main thread (the windows' side of
// enlace::IJanelasProgramador forwards DecodificaStatus70/147 and
// MarcaTamanhoSenha).
class TStatusPainel : public QObject {
    Q_OBJECT
public:
    explicit TStatusPainel(enlace::TEstadoProgramacao& estado, QObject* parent = nullptr);

    const StatusPainel& Status() const { return m_status; }
    const StatusPainelV3& StatusV3() const { return m_statusV3; }

    // A 70-block reply: StatusMudou when it was a whole status reply.
    void DecodificaStatus70(const QByteArray& resposta);
    // A 147-block reply or the echo of a date-and-time write (from its command
    // byte on); the device's version byte takes the command line's when it
    // is 0. StatusV3Mudou follows every reply, decoded or not.
    void DecodificaStatus147(const QByteArray& resposta);
    // "P" when the 70-block panel reported 6-digit passwords.
    QString MarcaTamanhoSenha() const { return m_status.SenhaSeisDigitos; }

    // Back to the start values, so that nothing of an earlier panel (its
    // fence above all) is shown for the next: when a link starts and when a
    // monitor window is created.
    void Reinicia();
    // The 70-block monitor window closes: its zones count as neither enabled
    // nor disabled, and may not be bypassed, until the next reply.
    void FechaMonitor70();

signals:
    // Before every 70-block reply is decoded: the painter's copies of the
    // items it repaints at every reply go stale.
    void RespostaRecebida();
    void StatusMudou();
    void StatusV3Mudou();

private:
    enlace::TEstadoProgramacao& m_estado;
    StatusPainel m_status = StatusPainel::Inicial();
    StatusPainelV3 m_statusV3;
};

}  // namespace programador
