#include "link/TabelaComandos.h"

#include <iterator>

namespace enlace {

namespace {

using P = TPreenchimento;

constexpr int kStatus = -1;  // length by product and version

const TComando kComandos[] = {
    {0x36, 7, P::Zeros, kStatus, kStatus},  // monitor operation or status request
    {0x74, 51, P::Fixo, 0, 37},             // installer password after an Ethernet connection
    {0x80, 7, P::Aprender, 6, 3},           // add a learned sensor
    {0x81, 7, P::Zeros, 6, 3},              // delete a sensor
    {0x82, 7, P::Zeros, 65, 62},            // sensor list, page n
    {0x83, 11, P::Aprender, 6, 3},          // add a learned remote control
    {0x84, 7, P::Zeros, 6, 3},              // delete a remote control
    {0x85, 7, P::Zeros, 60, 57},            // remote-control list, page n
    {0x86, 7, P::Aprender, 6, 3},           // next sensor of the learn list
    {0x87, 11, P::Aprender, 6, 3},          // next remote control of the learn list
    {0x88, 7, P::Zeros, 54, 51},            // read blocks n and n + 1
    {0x89, 7, P::Zeros, 6, 3},              // radio channel
    {0x90, 7, P::Aprender, 6, 3},           // edit a sensor
    {0x91, 11, P::Aprender, 6, 3},          // edit a remote control
    {0x92, 7, P::Zeros, 6, 3},              // delete all sensors
    {0x93, 7, P::Zeros, 9, 0},              // GPRS diagnosis, 70-block panel
    {0x94, 7, P::Zeros, 6, 3},              // delete all remote controls
    {0x95, 7, P::Zeros, 18, 15},            // GPRS diagnosis, 147-block panel
    {0x96, 7, P::Aprender, 6, 3},           // add a learned keypad
    {0xA0, 7, P::Zeros, 6, 3},              // delete a keypad
    {0xA1, 7, P::Zeros, 69, 66},            // keypad list
    {0xA2, 7, P::Aprender, 6, 3},           // next keypad of the learn list
    {0xA3, 7, P::Zeros, 6, 3},              // delete all keypads
    {0xA4, 7, P::Zeros, 18, 15},            // Ethernet diagnosis
    {0xA5, 7, P::Aprender, 6, 3},           // edit a keypad
    {0xCA, 27, P::Zeros, 30, 27},           // write one block, or the date and time
    {0xE2, 7, P::Zeros, 31, 0},             // next events package, 70-block panel
    {0xE3, 7, P::Zeros, 57, 54},            // events package n, 147-block panel
};

// Replies that answer no command of the table, by their reply byte (tagged
// length). The receive handlers delimit them.
struct TRespostaAvulsa {
    quint8 respostaByte;
    int tamanho;
};
const TRespostaAvulsa kRespostasAvulsas[] = {
    {kRespostaRecusada, 5},
    {kRespostaOcupado, 5},
    {kRespostaConfirmada, 5},
    {'U', 5},
    {'V', 5},
    {0xA9, 5},
    {0xD5, 5},
    {0x18, 11},
    {'C', 9},
    {'p', 54},
    {'v', 17},
    {0xB8, 7},
    {0xC4, 10},
    {0xF1, 11},
};

// On the direct link the panel refuses the installer password with this reply.
constexpr quint8 kSenhaRecusada = 0xEE;

}  // namespace

const TComando* ComandoDaTabela(quint8 comando) {
    for (const TComando& c : kComandos)
        if (c.comando == comando) return &c;
    return nullptr;
}

int TamanhoRespostaStatus(int produto, quint8 versao) {
    switch (produto) {
        case 4:
        case 5:
        case 6:
        case 30:
        case 43: return 33;
        case 162: return 67;
        case 160:
        case 161:
        case 163: return versao >= kVersaoStatusLongo ? 69 : 67;
        default: return 0;
    }
}

int TamanhoAlternativoStatus(int produto, quint8 versao) {
    if (produto != 160 && produto != 161 && produto != 163) return 0;
    return TamanhoRespostaStatus(produto, versao) == 69 ? 67 : 69;
}

int TamanhoResposta(quint8 respostaByte, int produto, quint8 versao) {
    if (const TComando* c = ComandoDaTabela(respostaByte))
        return c->resposta == kStatus ? TamanhoRespostaStatus(produto, versao) : c->resposta;
    for (const TRespostaAvulsa& r : kRespostasAvulsas)
        if (r.respostaByte == respostaByte) return r.tamanho;
    return 0;
}

int TamanhoRespostaDireta(quint8 respostaByte, int produto, quint8 versao) {
    if (const TComando* c = ComandoDaTabela(respostaByte)) {
        if (c->direto != kStatus) return c->direto;
        const int tagged = TamanhoRespostaStatus(produto, versao);
        return produto >= 160 && produto <= 163 ? tagged - 3 : 0;
    }
    for (quint8 especial : {kRespostaRecusada, kRespostaOcupado, kRespostaConfirmada})
        if (respostaByte == especial) return 2;
    return respostaByte == kSenhaRecusada ? 37 : 0;
}

}  // namespace enlace
