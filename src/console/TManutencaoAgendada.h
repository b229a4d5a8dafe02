#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "console/IMensagens.h"
#include "console/TAgendaManutencao.h"
#include "platform/SoundPlayer.h"

namespace console {

class TdmLocal;

// The scheduled maintenance, ticked every minute. When it is due (see
// TAgendaManutencao) the failure sound plays every second, the operator is
// told, and then:
// - where the system manager program is beside the console, it is started and
//   the console closes without asking (its exit runs the maintenance);
// - otherwise the console does not close: the maintenance runs as on demand,
//   the sound stops, and the transmitter and the receiver start again.
class TManutencaoAgendada : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervaloMs = 60000;
    static constexpr int IntervaloSomMs = 1000;
    static const QString Mensagem;
    static const QString ProgramaGerenciador;

    // pastaProgramas: the console's own folder, where the manager would be.
    TManutencaoAgendada(TdmLocal& hub, IMensagens& mensagens, platform::SoundPlayer& som,
                        const platform::Clock& relogio, QString pastaProgramas, QObject* parent = nullptr);

    void Tick();
    bool FechandoParaManutencao() const { return m_fechando; }
    bool TocandoAlarme() const { return m_som.isActive(); }

signals:
    void FecharSemPergunta();
    void ExecutarManutencao();

private:
    TdmLocal& m_hub;
    IMensagens& m_mensagens;
    platform::SoundPlayer& m_tocador;
    TAgendaManutencao m_agenda;
    QString m_pastaProgramas;
    QTimer m_tick;
    QTimer m_som;
    bool m_fechando = false;
};

}  // namespace console
