/*
 * Builds the event message of each receiver format from an event's fixed-width fields and the link
 * settings. Monta picks the format; Ademco 685 and MCDI share one body and differ in what
 * surrounds it, while SurGard and CMPlus lay out their own. The functions keep no state, so equal
 * arguments give equal bytes.
 */
#include "transmitter/TProtocoloDeComunicacao.h"

#include <algorithm>
#include <array>

namespace tx {

namespace {

constexpr char DC4 = 0x14;
constexpr char LF = 0x0A;
constexpr char CR = 0x0D;

// Contact ID codes whose zone field holds a user number.
constexpr std::array<const char*, 47> codigosDeUsuario = {
    "121", "313", "400", "401", "402", "403", "404", "405", "406", "407", "408", "409", "441", "442", "450", "451",
    "452", "453", "454", "455", "456", "457", "458", "459", "462", "463", "464", "466", "411", "412", "413", "414",
    "415", "421", "422", "424", "425", "429", "430", "431", "574", "604", "607", "625", "642", "652", "653"};

bool eventoNovo(const TEvento& evento) { return evento.NumEvento.startsWith('1'); }

// 'E' for a new event, 'R' for a restore (any first character but '1').
char qualificador(const TEvento& evento) { return eventoNovo(evento) ? 'E' : 'R'; }

// Skips the qualifier digit: "1130" gives "130". A shorter text gives whatever is left, possibly
// nothing.
QByteArray codigo(const TEvento& evento) { return evento.NumEvento.mid(1, 3); }

// 'U' when the code reports a user, 'C' when it reports a zone.
char usuarioOuZona(const TEvento& evento) {
    const QByteArray eee = codigo(evento);
    // Compares contents, not pointers, since one side is a QByteArray; a code outside the table
    // counts as a zone.
    const bool usuario =
        std::any_of(codigosDeUsuario.begin(), codigosDeUsuario.end(), [&](const char* c) { return eee == c; });
    return usuario ? 'U' : 'C';
}

}  // namespace

char TProtocoloDeComunicacao::receptorUmDigito(const TSoftwareCliente& cliente) {
    const QByteArray& rr = cliente.NumReceptor;
    if (rr.isEmpty()) return '0';
    // "01" gives '1' and "12" gives '1', but a lone "0" has no second character and is used
    // itself.
    if (rr.at(0) == '0' && rr.size() > 1) return rr.at(1);
    return rr.at(0);
}

QByteArray TProtocoloDeComunicacao::SurGard(const TEvento& evento, const TSoftwareCliente& cliente) {
    // Receiver "01", line '1', account "1234", event "1130", partition "01" and zone "005" give
    // "5011 181234E13001005" and the closing DC4.
    QByteArray q;
    q += '5';
    q += cliente.NumReceptor;
    q += cliente.NumLinha;
    q += ' ';
    q += "18";
    q += evento.Conta;
    q += qualificador(evento);
    q += codigo(evento);
    q += evento.Particao;
    q += evento.ZonaUser;
    q += DC4;
    return q;
}

// Receiver, line, account, "18", qualifier, code and partition, as Ademco 685
// and MCDI both write them.
static QByteArray corpoAdemco(const TEvento& evento, const TSoftwareCliente& cliente) {
    QByteArray q;
    q += TProtocoloDeComunicacao::receptorUmDigito(cliente);
    q += cliente.NumLinha;
    q += ' ';
    q += evento.Conta;
    q += " 18 ";
    q += qualificador(evento);
    q += codigo(evento);
    q += ' ';
    q += evento.Particao;
    q += ' ';
    return q;
}

QByteArray TProtocoloDeComunicacao::Ademco685(const TEvento& evento, const TSoftwareCliente& cliente) {
    QByteArray q;
    q += LF;
    q += corpoAdemco(evento, cliente);
    // The letter tells the reader of the message whether the three digits are a user or a zone.
    // With receiver "01", line '1', account "1234", event "1130", partition "01" and zone "005",
    // the text between LF and CR is "11 1234 18 E130 01 C005" and two blanks.
    q += usuarioOuZona(evento);
    q += evento.ZonaUser;
    q += "  ";
    q += CR;
    return q;
}

QByteArray TProtocoloDeComunicacao::MCDI(const TEvento& evento, const TSoftwareCliente& cliente,
                                         const QDateTime& agora) {
    // Any setting other than exactly "DD/MM" puts the month first.
    const QString data =
        cliente.Formato_Data_MCDI_TX == QLatin1String("DD/MM") ? QStringLiteral("dd/MM") : QStringLiteral("MM/dd");
    QByteArray q;
    q += agora.toString(QStringLiteral("HH:mm")).toLatin1();
    q += "  ";
    q += agora.toString(data).toLatin1();
    q += "  ";
    q += corpoAdemco(evento, cliente);
    // Follows the shared body directly, without the 'U' or 'C' letter that Ademco 685 puts here.
    q += evento.ZonaUser;
    q += CR;
    return q;
}

QByteArray TProtocoloDeComunicacao::CMPlus(const TEvento& evento) {
    QByteArray t;
    t += '5';
    t += evento.Conta;
    t += "18";
    // Chosen from the qualifier rather than copied, so any first character but '1' goes out as
    // '3'.
    t += eventoNovo(evento) ? '1' : '3';
    t += codigo(evento);
    t += evento.Particao;
    t += evento.ZonaUser;
    t += QByteArray(4, '\0');
    // The leading '$' is outside the checksum. The four NULs are inside it but leave an XOR
    // unchanged; the result is appended as one raw byte, not as hexadecimal text.
    return '$' + t + char(CalculaChecksum(t));
}

QByteArray TProtocoloDeComunicacao::Monta(const TEvento& evento, const TSoftwareCliente& cliente,
                                          const QDateTime& agora) {
    switch (cliente.ProtocoloSelecionado) {
        case pcSurgard: return SurGard(evento, cliente);
        case pcAdemco685: return Ademco685(evento, cliente);
        case pcMCDI: return MCDI(evento, cliente, agora);
        case pcCMPLUS: return CMPlus(evento);
        default: return {};
    }
}

quint8 TProtocoloDeComunicacao::CalculaChecksum(const QByteArray& texto) {
    quint8 x = 0;
    for (const char c : texto) x ^= quint8(c);
    return x;
}

}  // namespace tx
