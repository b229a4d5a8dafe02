#include "sim/Cortes.h"

#include "sim/Bytes.h"
#include "sim/MensagensAntigas.h"

namespace sim {

namespace {

const QByteArray Etiqueta = "KRV";
constexpr qsizetype Aguardar = -1;  // the message is not whole yet

// Cuts messages while `tamanho` (at a position) answers a length; Aguardar stops
// the cut unless the data ended, when `seFimDosDados` gives the length to take.
template <class Tamanho, class SeFim>
Corte cortar(const QByteArray& d, bool fimDosDados, Tamanho tamanho, SeFim seFimDosDados) {
    Corte c;
    qsizetype p = 0;
    while (p < d.size()) {
        qsizetype n = tamanho(p);
        if (n == Aguardar || p + n > d.size()) {
            if (!fimDosDados) break;
            n = seFimDosDados(p);
        }
        c.mensagens.append(d.mid(p, n));
        p += n;
    }
    c.consumidos = p;
    return c;
}

bool isRespostaDeUmByteAntigo(quint8 b) {
    static const QByteArray bytes = QByteArray("+-0123456789ABCDEFHKLO") + umByte(0x83) + umByte(0x8F);
    return bytes.contains(char(b));
}

// Length of the frame at p when it is whole and its check byte holds; 0 when it
// cannot be one; Aguardar when more bytes may complete it.
qsizetype quadroEm(const QByteArray& d, qsizetype p) {
    if (p + 1 >= d.size()) return Aguardar;
    const qsizetype len = byteEm(d, p + 1);
    if (len < 5 || d.at(p + 1) == '{') return 0;
    if (p + len > d.size()) return Aguardar;
    const QByteArray q = d.mid(p, len);
    return xorDe(q.chopped(1)) == byteEm(q, len - 1) ? len : 0;
}

// Position of the next "KRV" or frame start after p, or the end of the data.
qsizetype proximoInicio(const QByteArray& d, qsizetype p, bool ateChave) {
    qsizetype fim = d.indexOf(Etiqueta, p + 1);
    if (fim < 0) fim = d.size();
    if (ateChave) {
        const qsizetype chave = d.indexOf('{', p + 1);
        if (chave >= 0 && chave < fim) fim = chave;
    }
    return fim;
}

qsizetype tamanhoSoftware(const QByteArray& d, qsizetype p) {
    const quint8 b = byteEm(d, p);
    if (b == '{') {
        const qsizetype n = quadroEm(d, p);
        return n == 0 ? 1 : n;
    }
    if (Etiqueta.startsWith(d.mid(p, 3))) {  // "KRV", or a part of it at the end of the data
        if (p + 3 >= d.size()) return Aguardar;
        const quint8 resposta = byteEm(d, p + 3);
        if (resposta == 0xC7 || resposta == 0xE6 || resposta == 0xD5) return 4;
        const qsizetype fim = d.indexOf(Etiqueta, p + 3);
        return fim < 0 ? Aguardar : fim - p;
    }
    if (b == 0x80) {
        const qsizetype fim = d.indexOf(char(0x80), p + 1);
        return fim < 0 ? Aguardar : fim - p + 1;
    }
    if (b == 'A') return 9;
    static const QByteArray deUmByte = QByteArray("@LCDHKO") + char(0x83) + char(0x8F);
    if (deUmByte.contains(char(b))) return 1;
    const qsizetype fim = proximoInicio(d, p, true);
    return fim < d.size() ? fim - p : Aguardar;
}

}  // namespace

Corte cortarParaDispositivoAntigo(const QByteArray& dados, bool keepAliveComByte, bool fimDosDados) {
    auto tamanho = [&](qsizetype p) -> qsizetype {
        const quint8 b = byteEm(dados, p);
        if (b == 0xB3) return p + 1 < dados.size() ? comprimentoQuadroPainel(byteEm(dados, p + 1)) : Aguardar;
        if (b == '@') return keepAliveComByte ? 2 : 1;
        if (isRespostaDeUmByteAntigo(b)) return 1;
        return dados.size() - p;
    };
    return cortar(dados, fimDosDados, tamanho, [&](qsizetype p) { return dados.size() - p; });
}

Corte cortarQuadros(const QByteArray& dados, bool fimDosDados) {
    auto tamanho = [&](qsizetype p) -> qsizetype {
        if (dados.at(p) == '{') {
            if (p + 1 >= dados.size()) return Aguardar;
            const qsizetype len = byteEm(dados, p + 1);
            if (len >= 5) return len;
        }
        const qsizetype proximo = dados.indexOf('{', p + 1);
        return (proximo < 0 ? dados.size() : proximo) - p;
    };
    return cortar(dados, fimDosDados, tamanho, [&](qsizetype p) { return dados.size() - p; });
}

Corte cortarParaSoftware(const QByteArray& dados, bool fimDosDados) {
    auto seFim = [&](qsizetype p) -> qsizetype {
        if (dados.at(p) == '{') return 1;  // a frame that never completed: the lone "{"
        return proximoInicio(dados, p, false) - p;
    };
    return cortar(
        dados, fimDosDados, [&](qsizetype p) { return tamanhoSoftware(dados, p); }, seFim);
}

}  // namespace sim
