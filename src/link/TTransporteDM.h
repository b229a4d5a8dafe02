#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <functional>

#include "link/ITransporte.h"
#include "platform/Clock.h"

namespace enlace {

class TDepuracaoEnlace;
class TTransporteDireto;
class TTransporteRelay;
class TTransporteSerial;

// The data module's one way to the device (TDM.EnviaQuadro): each frame goes
// through the receiving program when the device is on line there, else
// through the direct panel socket while it is connected, else through the
// serial port (cable or modem) when it is open; with none of them it is
// dropped. The replies of all three come out here.
//
// The link debug counters see every frame: sends on a link that is up are
// counted, every send and reply is logged (the serial line's as it goes out,
// the dial-up's included), the junk text goes in front of frames while the
// debug window shows, and after each send the next one waits the debug
// interval (queued on a timer, nothing sleeps).
class TTransporteDM : public ITransporte {
    Q_OBJECT
public:
    TTransporteDM(const platform::Clock& clock, TTransporteSerial& serial, TDepuracaoEnlace& depuracao,
                  QObject* parent = nullptr);

    void DefineRelay(TTransporteRelay* relay);
    void DefineDireto(TTransporteDireto* direto);

    void envia(const QByteArray& quadro) override;
    void defineContexto(TContextoResposta contexto) override;
    qint64 tempoRespostaMs() const override;

    // The way the next frame takes; none when no way is open.
    ITransporte* Escolhido() const;
    // Frames held by the debug interval.
    qsizetype Retidos() const { return m_retidos.size(); }
    // Runs `depois` once the held frames have gone out (at once when none are held).
    void AposEnvios(std::function<void()> depois);

signals:
    // The last held frame went out.
    void Liberado();

private:
    void liga(ITransporte& transporte);
    void enviaAgora(const QByteArray& quadro);
    void libera();

    const platform::Clock& m_clock;
    TTransporteSerial& m_serial;
    TDepuracaoEnlace& m_depuracao;
    QPointer<TTransporteRelay> m_relay;
    QPointer<TTransporteDireto> m_direto;
    QList<QByteArray> m_retidos;
    qint64 m_livreEm = 0;
    QTimer m_intervalo;
};

}  // namespace enlace
