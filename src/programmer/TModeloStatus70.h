#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "programmer/StatusPainel.h"
#include "programmer/TEstadoControle.h"

namespace programador {

// The 70-block monitor window's display: the state of its named controls from
// the decoded status. It keeps the last value it showed of every item and
// repaints an item only when its value changed. The decoder makes the copies
// of zones, bypass and enabled zones, PGMs, partition B and siren B in use,
// troubles 1-8 and 12-16, battery and signal stale before each reply, so that
// those are applied at every reply; partitions, sirens, connections, troubles
// 9-10 and the cellular-module trouble only when they change. Applying a
// partition or a PGM also sets its buttons, so skipping them leaves what the
// window did to the buttons meanwhile.
class TModeloStatus70 {
public:
    TModeloStatus70() { Reinicia(); }

    // Every copy stale: the window has just been made, or has closed.
    void Reinicia();
    // The window closes: both partitions are applied at the next reply.
    void FechaJanela() { m_bitsParticoes = QString(4, kInvalida); }
    // The copies the decoder makes stale before each reply.
    void InvalidaCopias();

    // The controls to change for this status; `produto` and `versao` (the
    // command line's version when the device's is 0) choose the battery range.
    TEstadoJanela Exibe(const StatusPainel& status, int produto, quint8 versao);

    // The window shows anew: the date check may run once more.
    void NovaExibicao() { m_dataConferida = false; }
    // Once per showing: true when the panel's day, month or year differ from
    // the computer's date, which asks the window to set the panel's clock.
    bool PedeDataHora(const QString& dataHoraPainel, const QDate& hoje);

    // What the window shows when it appears: an empty gauge, the battery
    // caption of its unit ("---"), and the date-and-time button enabled only
    // in monitor mode.
    static TEstadoJanela EstadoAoMostrar(int produto, quint8 versaoPainel, quint8 versaoParametro, bool modoMonitor);

private:
    // A copy letter that never matches a status letter.
    static constexpr QChar kInvalida = u'X';

    // Letters of `atual` that differ from `copia`; the copy takes them.
    static bool mudou(const QString& atual, QString& copia, int i);
    void caixasEPaineis(const StatusPainel& s, TEstadoJanela& e);
    void usoDeB(const StatusPainel& s, TEstadoJanela& e);
    void leituras(const StatusPainel& s, int produto, quint8 versao, TEstadoJanela& e);
    void problemas(const StatusPainel& s, TEstadoJanela& e);
    void particoes(const StatusPainel& s, TEstadoJanela& e);
    void pgms(const StatusPainel& s, TEstadoJanela& e);

    QString m_zonas, m_inibiveis, m_habilitadas, m_bitsParticoes, m_pgms, m_pgmsHabilitadas;
    QString m_problemas, m_conexoes, m_sirenes, m_moduloCelular;
    std::optional<quint8> m_bateria, m_sinal;
    bool m_dataConferida = false;
};

}  // namespace programador
