#pragma once

#include <QByteArray>
#include <QtGlobal>

#include "sim/MensagensAntigas.h"
#include "sim/QuadrosNovos.h"

// What the load generator's devices are, derived from their number alone, so
// that every process of a run (the workers that send and the coordinator that
// checks EVENTOS) agrees on it without talking.
namespace bench {

enum class Protocolo { Novo, Antigo };

struct PerfilDispositivo {
    Protocolo protocolo;
    bool modulo;  // a module rather than a panel
    bool gprs;    // its link: GPRS, else Ethernet (decides its keep-alive interval)
};

// Device n (0-based) of a run in which `percentualAntigos` of every 100
// devices speak the old protocol: one in four of each protocol is a module,
// one in three is on GPRS.
PerfilDispositivo perfilDe(quint32 n, int percentualAntigos);

sim::IdentificacaoNovoProtocolo identificacaoNova(quint32 n, const PerfilDispositivo& perfil);
sim::IdentificacaoPainelAntigo identificacaoPainelAntigo(quint32 n, const PerfilDispositivo& perfil);
QByteArray identificadorModuloAntigo(quint32 n);  // six digits

// The event numbered `sequencia` (from 1) of device n carries values that no
// other event of the run carries: the account is the device's (n + 1 in four
// hexadecimal digits), the code and the zone count the device's events.
// Stored, they are EVENTOS.CONTA, EVENTO and USUARIO.
struct ChaveEvento {
    QByteArray conta;   // 4 hexadecimal digits
    QByteArray codigo;  // 4 decimal digits
    QByteArray zona;    // 3 decimal digits

    QByteArray texto() const { return conta + ' ' + codigo + ' ' + zona; }
};
ChaveEvento chaveEvento(quint32 n, quint32 sequencia);
constexpr quint32 kMaxDispositivos = 0xFFFF;            // accounts 0001 to FFFF
constexpr quint32 kMaxEventosPorDispositivo = 9999999;  // codes 0000-9999 times zones 000-999

sim::EventoNovo eventoNovo(quint32 n, quint32 sequencia);
sim::EventoAntigo eventoAntigo(quint32 n, quint32 sequencia);

}  // namespace bench
