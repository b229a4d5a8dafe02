#pragma once

#include <QByteArray>
#include <QList>

#include "link/ConfereResposta.h"

namespace enlace {

// Modem results as the serial reader reports them.
enum class TRespostaModem : quint8 {
    Nenhuma = 255,
    OK = 0,
    Connect = 1,
    Ring = 2,
    NoCarrier = 3,
    Error = 4,
    NoDialTone = 6,
    Busy = 7,
    NoAnswer = 8,
};

// What the line is doing, which decides how its bytes are read.
struct TEstadoLinha {
    bool cabo = false;          // the serial cable (no modem)
    bool conectado = false;     // a link is up
    bool modemComandos = true;  // the modem is in command mode
    // Modem results are read only off the cable, while no link is up or the
    // modem takes commands.
    bool leModem() const { return !cabo && (!conectado || modemComandos); }
};

// What one read gave.
struct TLeituraSerial {
    QList<TRespostaModem> modem;  // modem results
    QList<QByteArray> respostas;  // whole replies, "KRV" first
    bool travaReset = false;      // the cable's "KRV" 99 99 99: the panel's reset lock is on
};

// The serial line's reader: keeps its buffer across reads and cuts it into
// modem results or whole tagged replies, by the line's state.
//
// While modem results are read, the first result word found in the buffer
// ends the read and empties the buffer; nothing else is taken. Otherwise the
// cable's module replies ("P&D" 0xAB n and n bytes) are re-tagged, the reset
// lock's "KRV" 99 99 99 becomes a refusal at once, and the replies are cut by
// their reply byte's length; bytes before a tag are dropped, keeping what may
// begin one. The byte the panel sends after each frame is removed unless it
// begins the next tag. A partial reply older than parcialMaximoMs, or a buffer
// past kBufferRespostaMaximo, is dropped; every send empties the buffer.
class TLeitorSerial {
public:
    explicit TLeitorSerial(qint64 parcialMaximoMs) : m_parcialMaximoMs(parcialMaximoMs) {}

    void defineContexto(TContextoResposta contexto) { m_contexto = contexto; }
    void limpa() { m_buffer.clear(); }
    TLeituraSerial recebe(const QByteArray& bytes, const TEstadoLinha& estado, qint64 agoraMs);
    qsizetype pendentes() const { return m_buffer.size(); }

private:
    void leModem(TLeituraSerial& leitura);
    bool retagModulo();
    void cortaRespostas(TLeituraSerial& leitura);

    qint64 m_parcialMaximoMs;
    TContextoResposta m_contexto;
    QByteArray m_buffer;
    qint64 m_inicioParcialMs = 0;
};

// The tagged length of a reply on the serial line: the handshake's and the
// LK70's replies, then the general table; 0 when unknown.
int TamanhoRespostaSerial(quint8 respostaByte, TContextoResposta contexto);

// The LK70's read reply (context product 2): 28 bytes, 30 for the Kesli
// model (version byte 0x13).
inline constexpr quint8 kVersaoLK70Kesli = 0x13;
inline constexpr int TamanhoLeituraLK70(quint8 versao) { return versao == kVersaoLK70Kesli ? 30 : 28; }

}  // namespace enlace
