#pragma once

#include <QByteArray>

namespace enlace {

// What a reply means for the command that waits for it.
enum class TResultadoResposta {
    SemTag,         // no "KRV" in the bytes
    TamanhoErrado,  // not the length of its reply byte (or a byte without a length)
    CheckErrado,    // the XOR from the reply byte to the end is not 0
    Recusada,       // 0x99: the device refuses the command
    Ocupado,        // 0xAA: the device is busy, send again
    Confirmada,     // 0xC7: counts as the answer
    Valida,         // the reply of the command (for 0xCA: the echo of the frame)
    Outra,          // a well-formed reply of another command (or an echo that differs)
};

struct TResposta {
    TResultadoResposta resultado;
    QByteArray quadro;  // from the tag on, when the length and check passed
    // A status reply taken at the other length of its product (the link
    // notes it once in its debug window).
    bool tamanhoAlternativo = false;
};

// The product and version that decide the status reply's length.
struct TContextoResposta {
    int produto = 0;
    quint8 versao = 0;
};

// Checks a tagged reply for the command frame that waits: the tag is found,
// the reply is exactly as long as its reply byte says, its check byte passes,
// and only then is its reply byte read. A reply that fails the length or the
// check is never read further, whatever its reply byte (0x99 and 0xC7 too).
// A status reply of products 160, 161 and 163 that is not of the rule's
// length (or fails its check there) is taken at the other length when its
// check passes there.
TResposta ConfereResposta(const QByteArray& recebido, const QByteArray& quadroEnviado, TContextoResposta contexto);

// The same check for a reply expected to answer `comando`; the reply's bytes
// when it is that command's reply, else none. The decoders start here.
QByteArray RespostaDoComando(const QByteArray& recebido, quint8 comando, TContextoResposta contexto = {});

}  // namespace enlace
