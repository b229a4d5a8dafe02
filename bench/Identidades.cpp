/*
 * Derives a device's profile, identities and event values by arithmetic on its number and the
 * event's sequence. There is no state, and both protocols' events take their values from
 * chaveEvento(), so one key describes either.
 */
#include "bench/Identidades.h"

namespace bench {

namespace {

// Pads but does not cut: 42 in width 4 gives 0042, while a longer value keeps all its digits.
QByteArray decimal(quint64 valor, int largura) { return QByteArray::number(valor).rightJustified(largura, '0'); }

}  // namespace

PerfilDispositivo perfilDe(quint32 n, int percentualAntigos) {
    PerfilDispositivo p;
    // With 30 %, devices 0 to 29 of each hundred are old. Device 15 is then an old module (15 % 4
    // = 3) on GPRS (15 % 3 = 0).
    p.protocolo = int(n % 100) < percentualAntigos ? Protocolo::Antigo : Protocolo::Novo;
    p.modulo = n % 4 == 3;
    p.gprs = n % 3 == 0;
    return p;
}

sim::IdentificacaoNovoProtocolo identificacaoNova(quint32 n, const PerfilDispositivo& perfil) {
    sim::IdentificacaoNovoProtocolo id;
    id.modulo = perfil.modulo;
    id.serie = "9" + decimal(n, 9);
    // The prefixes 35 and 0B here, against 36 and 0C for old panels, keep the two protocols'
    // identities apart.
    id.imei = "35" + decimal(n, 13);
    id.mac = "0B" + QByteArray::number(n, 16).toUpper().rightJustified(10, '0');
    id.modelo = perfil.modulo ? 0x4B : 0xA5;
    id.via = perfil.gprs ? 0 : 1;
    return id;
}

sim::IdentificacaoPainelAntigo identificacaoPainelAntigo(quint32 n, const PerfilDispositivo& perfil) {
    sim::IdentificacaoPainelAntigo id;
    id.imei = "36" + decimal(n, 13);
    // Six raw bytes, not text: device 255 gives 0C 00 00 00 00 FF.
    id.mac = QByteArray::fromHex("0C" + QByteArray::number(n, 16).rightJustified(10, '0'));
    id.flags = perfil.gprs ? 0x05 : 0x01;  // bit 2: the GPRS link
    return id;
}

QByteArray identificadorModuloAntigo(quint32 n) { return decimal(n % 1000000, 6); }

ChaveEvento chaveEvento(quint32 n, quint32 sequencia) {
    // Device 9's event 12345 gives account 000A, code 0012 and zone 345. Adding 1 keeps device 0
    // off account 0000.
    return {QByteArray::number(n + 1, 16).toUpper().rightJustified(4, '0'), decimal(sequencia / 1000, 4),
            decimal(sequencia % 1000, 3)};
}

sim::EventoNovo eventoNovo(quint32 n, quint32 sequencia) {
    const ChaveEvento c = chaveEvento(n, sequencia);
    sim::EventoNovo e;
    e.conta = c.conta;
    e.codigo = c.codigo;
    e.usuarioZona = c.zona;
    e.numero = sequencia;
    return e;
}

sim::EventoAntigo eventoAntigo(quint32 n, quint32 sequencia) {
    const ChaveEvento c = chaveEvento(n, sequencia);
    sim::EventoAntigo e;
    e.conta = c.conta;
    e.codigo = c.codigo;
    e.usuarioZona = c.zona;
    return e;
}

}  // namespace bench
