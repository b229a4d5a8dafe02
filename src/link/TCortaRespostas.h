#pragma once

#include <QByteArray>
#include <QList>

#include "link/ConfereResposta.h"
#include "link/TTemposEnlace.h"

namespace enlace {

// Cuts whole replies out of the bytes a link reader receives, by the reply
// lengths of the command table: tagged replies ("KRV" first) on the serial
// line and through the receiving program, untagged ones on the direct TCP
// link, where the tag is put in front. Several replies in one read are each
// cut; a reply split across reads waits for its rest. Bytes before a tag, and
// an untagged byte with no known length, are dropped. Every send empties the
// buffer; a partial reply older than parcialMaximoMs, or a buffer past
// kBufferRespostaMaximo, is dropped as well.
//
// A status reply of products 160, 161 and 163 may come at the other length of
// its product: when the rule's length fails the check byte and the other one
// passes, the other is cut.
// The length of the reply whose reply byte starts `corpo` (the reply byte to
// the check byte, without the tag), by the tagged or the direct table: > 0
// the length; 0 not yet known (more bytes needed); -1 a byte with no length.
int TamanhoCorpoResposta(const QByteArray& corpo, TContextoResposta contexto, bool direto);

class TCortaRespostas {
public:
    enum class Modo { ComTag, Direto };

    TCortaRespostas(Modo modo, qint64 parcialMaximoMs) : m_modo(modo), m_parcialMaximoMs(parcialMaximoMs) {}

    void defineContexto(TContextoResposta contexto) { m_contexto = contexto; }
    // A frame goes out: what was not cut is dropped.
    void limpa() { m_buffer.clear(); }
    // Bytes of one read at `agoraMs` (monotonic); the whole replies, tagged.
    QList<QByteArray> recebe(const QByteArray& bytes, qint64 agoraMs);
    // Bytes not yet cut.
    qsizetype pendentes() const { return m_buffer.size(); }

private:
    QList<QByteArray> corta();

    Modo m_modo;
    qint64 m_parcialMaximoMs;
    TContextoResposta m_contexto;
    QByteArray m_buffer;
    qint64 m_inicioParcialMs = 0;
};

}  // namespace enlace
