/*
 * Feeds the link's reply cutters and the discovery parser with fuzzed reads and checks what they
 * hand on. The first input byte picks one target; the next two give the product and version that
 * decide how long a reply must be. The serial reader and discovery have loops of their own, while
 * the other choices share the loop in fuzzCortesEnlace, where confere tests the replies. Time is
 * simulated and moves on by 100 per read, so a run depends on the input alone.
 */
#include "FuzzCortesEnlace.h"

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "link/TCortaRespostas.h"
#include "link/TLeitorRelay.h"
#include "link/TLeitorSerial.h"
#include "link/TLocalizaDispositivos.h"
#include "link/TabelaComandos.h"

using namespace enlace;

namespace fuzz {

namespace {

const QByteArray kId = "356000000000005";

void confere(const QList<QByteArray>& respostas, TContextoResposta c, bool direto) {
    for (const QByteArray& r : respostas) {
        FUZZ_CHECK(r.size() > 4 && r.startsWith("KRV"));
        const quint8 b = quint8(r[3]);
        // The reply byte at index 3 selects the length. The direct table's value leaves out the
        // KRV tag, hence the 3: a table length of 10 means a reply of 13 bytes.
        const int tamanho =
            direto ? TamanhoRespostaDireta(b, c.produto, c.versao) + 3 : TamanhoResposta(b, c.produto, c.versao);
        // 0 means there is no second length, so it is ruled out before the size is compared.
        const int outro = b == kComandoStatus ? TamanhoAlternativoStatus(c.produto, c.versao) : 0;
        FUZZ_CHECK(r.size() == tamanho || (outro != 0 && r.size() == outro));
    }
}

// The serial line's reader, its line state from one byte.
void fuzzSerial(FuzzInput& in, TContextoResposta contexto) {
    const quint8 bits = in.byte();
    const TEstadoLinha estado{.cabo = (bits & 1) != 0, .conectado = (bits & 2) != 0, .modemComandos = (bits & 4) != 0};
    TLeitorSerial leitor(30000);
    leitor.defineContexto(contexto);
    qint64 agora = 0;
    while (!in.atEnd()) {
        agora += 100;
        const TLeituraSerial l = leitor.recebe(in.bytes(in.byte()), estado, agora);
        // The line state is fixed for the whole run, so the same one of the two lists must stay
        // empty at every read.
        FUZZ_CHECK(estado.leModem() ? l.respostas.isEmpty() : l.modem.isEmpty());
        for (const QByteArray& r : l.respostas) {
            FUZZ_CHECK(r.size() > 4 && r.startsWith("KRV"));
            const quint8 b = quint8(r[3]);
            const int outro = b == kComandoStatus ? TamanhoAlternativoStatus(contexto.produto, contexto.versao) : 0;
            FUZZ_CHECK(r.size() == TamanhoRespostaSerial(b, contexto) || (outro != 0 && r.size() == outro));
        }
        FUZZ_CHECK(leitor.pendentes() <= kBufferRespostaMaximo);
    }
}

// LAN discovery answers: a device is listed only from a known model with a port.
void fuzzDescoberta(FuzzInput& in) {
    while (!in.atEnd()) {
        const auto d = LeRespostaDescoberta(in.bytes(in.byte()), QHostAddress("192.168.1.9"));
        if (d) FUZZ_CHECK(!d->modelo.isEmpty() && !d->porta.isEmpty() && !QHostAddress(d->ip).isNull());
    }
}

}  // namespace

void fuzzCortesEnlace(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int qual = in.byte() % 5;
    const TContextoResposta contexto{in.byte(), in.byte()};
    if (qual == 3) return fuzzSerial(in, contexto);
    if (qual == 4) return fuzzDescoberta(in);
    TCortaRespostas corta(qual == 1 ? TCortaRespostas::Modo::Direto : TCortaRespostas::Modo::ComTag, 30000);
    corta.defineContexto(contexto);
    TLeitorRelay relay(kId, 30000);
    relay.defineContexto(contexto);
    // The relay is taken through a fixed opening at time 0, ahead of the first fuzzed read at 100.
    // These results are dropped unchecked.
    relay.recebe("KRV\xC7", 0);
    relay.consultaEnviada();
    relay.recebe("KRV\xC7", 0);
    qint64 agora = 0;
    while (!in.atEnd()) {
        const QByteArray leitura = in.bytes(in.byte());
        agora += 100;
        if (qual == 2) {
            const TLeituraRelay l = relay.recebe(leitura, agora);
            confere(l.respostas, contexto, false);
        } else {
            confere(corta.recebe(leitura, agora), contexto, qual == 1);
            FUZZ_CHECK(corta.pendentes() <= kBufferRespostaMaximo);
        }
    }
}

}  // namespace fuzz
