#pragma once

#include <QTcpSocket>
#include <QTimer>
#include <functional>

#include "link/ITransporte.h"
#include "link/TEscritorPortaProgramador.h"
#include "link/TLeitorRelay.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"

namespace enlace {

// Where the receiving program's programmer port is, and the device relayed to.
struct TConfigRelay {
    QString host = QStringLiteral("127.0.0.1");
    quint16 porta = 2034;
    QByteArray identificador;
};

// The route through the receiving program's programmer port: the relay
// socket and its timer. Connects and greets ("RAPIX") every second until the
// greeting is accepted, then asks every second whether the device is on
// line; once it is, frames go out wrapped in the relay command, "@" keeps the
// link up after 150 s without a read, and the timer ticks every 15 s. A
// refused connection is retried after 10 s, any other failure on the next
// tick; socket errors show no message. Every message goes through the
// programmer port's spaced writer.
class TTransporteRelay : public ITransporte {
    Q_OBJECT
public:
    TTransporteRelay(const platform::Clock& clock, const TTemposEnlace& tempos, TConfigRelay config,
                     QObject* parent = nullptr);
    // The socket closes without a word: no drop or error is reported.
    ~TTransporteRelay() override { m_socket.disconnect(this); }

    void Liga();     // the relay timer on
    void Desliga();  // off (program exit, link errors 18, 24, 25)
    void Desvincula();
    // The device-list request: the two bytes 0xB3 0xDD as they are.
    void PedeListaDispositivos() { escreve(QByteArray("\xB3\xDD", 2)); }

    void envia(const QByteArray& quadro) override;
    void defineContexto(TContextoResposta contexto) override { m_leitor.defineContexto(contexto); }
    qint64 tempoRespostaMs() const override { return m_tempos.tempoRespostaRelayMs; }

    // Whether the 70-block panels' GPRS diagnosis window is open: a diagnosis
    // reply (0x93) is taken only then. Without the question it is dropped.
    void DefineDiagnostico70Aberto(std::function<bool()> aberto) { m_diagnostico70Aberto = std::move(aberto); }

    bool Vinculado() const { return m_leitor.Vinculado(); }
    bool DispositivoOnLine() const { return m_leitor.DispositivoOnLine(); }

    static constexpr int kIntervaloConectando = 1000;
    static constexpr int kIntervaloVinculado = 100;
    static constexpr int kIntervaloOnLine = 15000;
    static constexpr int kIntervaloRecusado = 10000;

signals:
    // Each tick while the device is on line: windows without a link start theirs.
    void IniciaEnlaces();
    void ListaDispositivos(const QByteArray& lista);
    // Every status reply of the device, before it is handed on as a reply.
    void StatusRecebido(const QByteArray& resposta);

private:
    void tick();
    void leitura();
    void escreve(const QByteArray& bytes);

    const platform::Clock& m_clock;
    const TTemposEnlace& m_tempos;
    TConfigRelay m_config;
    QTimer m_timer;
    TLeitorRelay m_leitor;
    qint64 m_ultimaLeituraMs = 0;
    std::function<bool()> m_diagnostico70Aberto;
    // After the members above, so that its closing signals still reach them;
    // its writer goes first.
    QTcpSocket m_socket;
    TEscritorPortaProgramador m_escritor;
};

}  // namespace enlace
