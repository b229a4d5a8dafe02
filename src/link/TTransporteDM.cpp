/*
 * Picks an open way for each frame at the moment it goes out and merges the signals of the three
 * transports into its own. A frame that comes too soon after the last one waits in m_retidos, and
 * libera sends the queue in order from a single-shot timer. The relay and direct transports may be
 * set, replaced or destroyed at run time, while the serial one must outlive this object.
 */
#include "link/TTransporteDM.h"

#include "link/TDepuracaoEnlace.h"
#include "link/TTransporteDireto.h"
#include "link/TTransporteRelay.h"
#include "link/TTransporteSerial.h"

namespace enlace {

TTransporteDM::TTransporteDM(const platform::Clock& clock, TTransporteSerial& serial, TDepuracaoEnlace& depuracao,
                             QObject* parent)
    : ITransporte(parent), m_clock(clock), m_serial(serial), m_depuracao(depuracao) {
    m_intervalo.setSingleShot(true);
    connect(&m_intervalo, &QTimer::timeout, this, &TTransporteDM::libera);
    liga(m_serial);
    // The serial line's sends are logged as they go out, the dial-up's too;
    // modem commands on a line without a link are not counted.
    connect(&m_serial, &TTransporteSerial::Enviado, &m_depuracao, [this](const QByteArray& texto) {
        m_depuracao.Enviado(texto, !(m_serial.Estado.cabo || m_serial.Estado.conectado));
    });
    connect(&m_serial, &TTransporteSerial::Recebido, &m_depuracao, &TDepuracaoEnlace::Recebido);
    connect(&m_serial, &TTransporteSerial::ResultadoModem, &m_depuracao,
            [this](TRespostaModem r) { m_depuracao.RespostaModem(int(r)); });
}

void TTransporteDM::liga(ITransporte& transporte) {
    connect(&transporte, &ITransporte::resposta, this, &ITransporte::resposta);
    connect(&transporte, &ITransporte::atividade, this, &ITransporte::atividade);
}

void TTransporteDM::DefineRelay(TTransporteRelay* relay) {
    // Connecting the same transport twice would deliver each of its replies twice.
    if (m_relay == relay) return;
    if (m_relay) m_relay->disconnect(this);
    m_relay = relay;
    if (relay) liga(*relay);
}

void TTransporteDM::DefineDireto(TTransporteDireto* direto) {
    if (m_direto == direto) return;
    if (m_direto) m_direto->disconnect(this);
    m_direto = direto;
    if (direto) liga(*direto);
}

ITransporte* TTransporteDM::Escolhido() const {
    if (m_relay && m_relay->DispositivoOnLine()) return m_relay;
    if (m_direto && m_direto->Conectado()) return m_direto;
    if (m_serial.Porta().Aberta()) return &m_serial;
    return nullptr;
}

void TTransporteDM::defineContexto(TContextoResposta contexto) {
    m_serial.defineContexto(contexto);
    if (m_relay) m_relay->defineContexto(contexto);
    if (m_direto) m_direto->defineContexto(contexto);
}

qint64 TTransporteDM::tempoRespostaMs() const {
    const ITransporte* t = Escolhido();
    // With no way open the serial link's wait applies, so callers still get a usable time.
    return (t ? t : &m_serial)->tempoRespostaMs();
}

void TTransporteDM::envia(const QByteArray& quadro) {
    // A frame also queues when others are held, or it would overtake them. With an interval of 200
    // ms, a send at 1000 sets m_livreEm to 1200; a frame at 1050 is held and the timer runs for
    // 150 ms.
    if (!m_retidos.isEmpty() || m_clock.elapsedMs() < m_livreEm) {
        m_retidos << quadro;
        return libera();
    }
    enviaAgora(quadro);
}

void TTransporteDM::enviaAgora(const QByteArray& quadro) {
    ITransporte* t = Escolhido();
    // A dropped frame returns before m_livreEm is moved, so it delays nothing after it.
    if (!t) return;
    const QByteArray saida = m_depuracao.ComLixo(quadro);
    t->envia(saida);
    // The serial transport reports its own sends through its Enviado signal; logging them here too
    // would count them twice.
    if (t != &m_serial) m_depuracao.Enviado(saida);
    m_livreEm = m_clock.elapsedMs() + m_depuracao.IntervaloMs;
}

// Sends the held frames as the interval allows.
void TTransporteDM::libera() {
    while (!m_retidos.isEmpty()) {
        const qint64 falta = m_livreEm - m_clock.elapsedMs();
        if (falta > 0) return m_intervalo.start(int(falta));
        enviaAgora(m_retidos.takeFirst());
        // A slot of Liberado may queue new frames, which the loop condition then picks up.
        if (m_retidos.isEmpty()) emit Liberado();
    }
}

void TTransporteDM::AposEnvios(std::function<void()> depois) {
    if (m_retidos.isEmpty()) return depois();
    // The single-shot connection runs `depois` once. Frames queued while it waits delay it too,
    // since Liberado needs an empty queue.
    connect(this, &TTransporteDM::Liberado, this, std::move(depois), Qt::SingleShotConnection);
}

}  // namespace enlace
