#include "programmer/editors/AparenciaZona.h"

namespace programador {

namespace {

constexpr quint16 Bit(int n) { return quint16(1u << n); }

constexpr int kDesabilitada = 0x00;
constexpr int k24Horas = 0x14;
constexpr int kRonda = 0x15;
constexpr int k24HorasPanico = 0x16;
constexpr int kDisparoEletrificador = 0x17;
constexpr int kArmeEletrificador = 0x18;

constexpr quint16 kTodos = 0xFFFF;
constexpr quint16 kParticoes = Bit(0) | Bit(1) | Bit(2) | Bit(3);
constexpr quint16 kStay = Bit(4);
constexpr quint16 kInteligente = Bit(5);
constexpr quint16 kChime = Bit(14);

}  // namespace

TAparenciaZona AparenciaZona(int tipo) {
    switch (tipo) {
        case kDesabilitada: return {kTodos, false};
        case k24Horas:
        case k24HorasPanico: return {quint16(kStay | kChime), true};
        case kRonda:
        case kArmeEletrificador: return {kTodos, true};
        case kDisparoEletrificador: return {quint16(kParticoes | kStay | kInteligente | kChime), true};
        default: return {0, true};
    }
}

}  // namespace programador
