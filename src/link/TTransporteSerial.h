#pragma once

#include "link/ITransporte.h"
#include "link/TLeitorSerial.h"
#include "link/TPortaSerial.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// The panel link over the serial port, by cable or through the modem: sends
// frames and modem commands, and reads the line by its state (TLeitorSerial).
// Every send drops what was not cut and the last modem result. The line's
// state is its own, or the one the data module keeps.
class TTransporteSerial : public ITransporte {
    Q_OBJECT
public:
    TTransporteSerial(const platform::Clock& clock, const TTemposEnlace& tempos, TPortaSerial& porta,
                      QObject* parent = nullptr);
    TTransporteSerial(const platform::Clock& clock, const TTemposEnlace& tempos, TPortaSerial& porta,
                      TEstadoLinha& estado, QObject* parent = nullptr);

    void envia(const QByteArray& quadro) override;
    void defineContexto(TContextoResposta contexto) override { m_leitor.defineContexto(contexto); }
    qint64 tempoRespostaMs() const override { return m_tempos.tempoRespostaMs; }

    TPortaSerial& Porta() const { return m_porta; }

private:
    TEstadoLinha m_estadoProprio;

public:
    TEstadoLinha& Estado;
    // The last modem result since the last send.
    TRespostaModem RespostaModem = TRespostaModem::Nenhuma;
    // The cable's reset-lock answer came (cleared by whoever shows it).
    bool TravaReset = false;

signals:
    void ResultadoModem(TRespostaModem resultado);
    // What went out, and each whole tagged reply as read (the debug log).
    void Enviado(const QByteArray& texto);
    void Recebido(const QByteArray& texto);

private:
    void recebidos(const QByteArray& bytes);

    const platform::Clock& m_clock;
    const TTemposEnlace& m_tempos;
    TPortaSerial& m_porta;
    TLeitorSerial m_leitor;
};

}  // namespace enlace
