#include "link/TLeitorSerial.h"

#include "link/TCortaRespostas.h"
#include "link/TTemposEnlace.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

const QByteArray kTag("KRV");
const QByteArray kTravaReset = QByteArray("KRV") + QByteArray(3, char(kRespostaRecusada));
const QByteArray kModulo("P&D\xAB");
constexpr int kCabecalhoModulo = 5;  // "P&D", 0xAB and the length byte

// The result words in the order they are tried; the first found wins.
struct TPalavraModem {
    const char* texto;
    TRespostaModem codigo;
};
constexpr TPalavraModem kPalavrasModem[] = {
    {"CONNECT", TRespostaModem::Connect},
    {"1", TRespostaModem::Connect},
    {"40", TRespostaModem::Connect},
    {"K", TRespostaModem::OK},
    {"0", TRespostaModem::OK},
    {"RING", TRespostaModem::Ring},
    {"2", TRespostaModem::Ring},
    {"NO CARRIER", TRespostaModem::NoCarrier},
    {"3", TRespostaModem::NoCarrier},
    {"ERROR", TRespostaModem::Error},
    {"4", TRespostaModem::Error},
    {"NO DIAL TONE", TRespostaModem::NoDialTone},
    {"6", TRespostaModem::NoDialTone},
    {"BUSY", TRespostaModem::Busy},
    {"7", TRespostaModem::Busy},
    {"NO ANSWER", TRespostaModem::NoAnswer},
    {"8", TRespostaModem::NoAnswer},
};

// Replies only the serial line carries (tagged lengths).
struct TRespostaSerial {
    quint8 respostaByte;
    int tamanho;
};
constexpr TRespostaSerial kRespostasSerial[] = {
    {0x28, 7},  // the handshake: product and version
    {0x13, 6},  // the LK70's greeting answers
    {0xBB, 6},
    {'^', 4},
};

// The LK70's read reply: the tag, 0xB3, its image (23 bytes, 25 for the
// Kesli model, whose model byte the context's version carries) and the check.
constexpr quint8 kLeituraLK70 = 0xB3;
constexpr int kProdutoLK70 = 2;

// The length of the longest end of `buffer` that begins the tag.
qsizetype inicioDeTag(const QByteArray& buffer) {
    for (qsizetype n = kTag.size() - 1; n > 0; --n)
        if (buffer.endsWith(kTag.left(n))) return n;
    return 0;
}

}  // namespace

int TamanhoRespostaSerial(quint8 respostaByte, TContextoResposta contexto) {
    if (respostaByte == kLeituraLK70 && contexto.produto == kProdutoLK70) return TamanhoLeituraLK70(contexto.versao);
    for (const TRespostaSerial& r : kRespostasSerial)
        if (r.respostaByte == respostaByte) return r.tamanho;
    return TamanhoResposta(respostaByte, contexto.produto, contexto.versao);
}

TLeituraSerial TLeitorSerial::recebe(const QByteArray& bytes, const TEstadoLinha& estado, qint64 agoraMs) {
    if (!m_buffer.isEmpty() && agoraMs - m_inicioParcialMs > m_parcialMaximoMs) m_buffer.clear();
    if (m_buffer.isEmpty()) m_inicioParcialMs = agoraMs;
    m_buffer += bytes;
    TLeituraSerial leitura;
    if (estado.leModem()) {
        leModem(leitura);
    } else {
        if (estado.cabo) {
            if (!retagModulo()) return leitura;  // a module reply waits for its rest
            if (m_buffer.contains(kTravaReset)) {
                leitura.travaReset = true;
                leitura.respostas << kTravaReset.left(5);  // a well-formed refusal
                m_buffer.clear();
            }
        }
        cortaRespostas(leitura);
    }
    if (m_buffer.size() > kBufferRespostaMaximo) m_buffer.clear();
    if (!leitura.respostas.isEmpty() || !leitura.modem.isEmpty()) m_inicioParcialMs = agoraMs;
    return leitura;
}

void TLeitorSerial::leModem(TLeituraSerial& leitura) {
    for (const TPalavraModem& p : kPalavrasModem) {
        if (m_buffer.contains(p.texto)) {
            leitura.modem << p.codigo;
            m_buffer.clear();
            return;
        }
    }
}

// A module's reply on the cable, "P&D" 0xAB and its length n, is re-tagged
// once its n bytes are there: the five header bytes become "KRV". False
// while one waits for its rest.
bool TLeitorSerial::retagModulo() {
    const qsizetype p = m_buffer.indexOf(kModulo);
    if (p < 0) return true;
    if (m_buffer.size() < p + kCabecalhoModulo) return false;
    const int n = quint8(m_buffer[p + kCabecalhoModulo - 1]);
    if (m_buffer.size() < p + kCabecalhoModulo + n) return false;
    m_buffer.replace(p, kCabecalhoModulo, kTag);
    return true;
}

void TLeitorSerial::cortaRespostas(TLeituraSerial& leitura) {
    const qsizetype tag = kTag.size();
    while (!m_buffer.isEmpty()) {
        const qsizetype inicio = m_buffer.indexOf(kTag);
        if (inicio < 0) {
            m_buffer = m_buffer.right(inicioDeTag(m_buffer));
            return;
        }
        m_buffer.remove(0, inicio);
        if (m_buffer.size() <= tag) return;
        const int tamanho = TamanhoRespostaSerial(quint8(m_buffer[tag]), m_contexto);
        if (tamanho <= 0) {
            m_buffer.remove(0, tag + 1);  // a reply byte with no length: look for the next tag
            continue;
        }
        // The status reply may come at its product's other length.
        const int corpo = quint8(m_buffer[tag]) == kComandoStatus
                              ? TamanhoCorpoResposta(m_buffer.mid(tag), m_contexto, false)
                              : (m_buffer.size() >= tamanho ? tamanho - int(tag) : 0);
        if (corpo == 0) return;  // wait for the rest
        leitura.respostas << m_buffer.left(tag + corpo);
        m_buffer.remove(0, tag + corpo);
        // The byte the panel sends after a frame goes, unless it begins a tag.
        if (!m_buffer.isEmpty() && !kTag.startsWith(m_buffer.left(kTag.size()))) m_buffer.remove(0, 1);
    }
}

}  // namespace enlace
