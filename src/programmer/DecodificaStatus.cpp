/*
 * Turns raw panel replies into status records. Each decoder copies the current record, overwrites
 * what the reply carries and returns the copy, so the caller's record is untouched and fields not
 * carried keep their values. The 70-block reply is mostly bit fields, which become strings with
 * one letter per bit; the 147-block reply is mostly whole bytes, moved by the table kCamposV3.
 * Both build the clock text with DataHoraPainel. Lengths are checked before the bytes are read,
 * since the reading helpers do not check.
 */
#include "programmer/DecodificaStatus.h"

#include <array>

#include "link/Conversoes.h"
#include "link/TabelaComandos.h"

namespace programador {

namespace {

// Byte offsets of the 70-block status reply, from the tag's first letter.
struct TLayout70 {
    static constexpr int zonasAbertas = 4;        // zones 1-20, three bytes
    // Shares its byte with zones 17-20 of zonasAbertas, which take bits 0-3 of byte 4 + 2 = 6.
    // problemasEthernet shares byte 9 with zonasInibidas in the same way.
    static constexpr int problemaRedeSemFio = 6;  // bit 4: trouble 16
    static constexpr int zonasInibidas = 7;       // zones 1-20
    static constexpr int problemasEthernet = 9;   // bits 4-7: troubles 12-15
    static constexpr int particoesPGMs = 10;      // bits 0-3 partitions A and B, 4-7 PGMs on
    static constexpr int problemas = 11;          // troubles 1-8
    static constexpr int sinalizacao = 12;        // troubles 9-10, connections, sirens, password, cellular
    static constexpr int usoBPGMs = 13;           // partition B, siren B in use; bits 4-7 PGMs enabled
    static constexpr int zonasInibiveis = 14;     // zones 1-20
    static constexpr int bateria = 17;
    static constexpr int sinal = 18;
    static constexpr int relogio = 19;           // second, minute, hour, day, month, year
    static constexpr int zonasHabilitadas = 29;  // zones 1-20
    static constexpr int tamanho = 33;
};

constexpr int kZonas70 = 20;
// Products 30 and 43 have 12 zones: zones 13-20 always count as enabled.
constexpr int kPrimeiraZonaFixa = 13;

// Byte offsets of the 147-block status reply.
struct TLayout147 {
    static constexpr int particoesEmUso = 5;
    static constexpr int relogio = 6;  // hour, minute, second, day, month, year
    static constexpr int bateria = 12;
    static constexpr int problemas = 13;  // four bytes
    static constexpr int pgms = 17;
    static constexpr int sinal = 19;
    static constexpr int tipoConexaoIP1 = 20;
    static constexpr int tipoConexaoIP2 = 21;
    static constexpr int estadoParticoes = 30;  // partitions 1-4
    static constexpr int estadoZonas = 34;      // zones 1-32
    static constexpr int estadoEletrificador = 66;
    static constexpr int eletrificadorPresente = 67;
    // The zones end at byte 34 + 32 - 1 = 65, so byte 66 is the fence state in the long layout and
    // the check byte in the short one.
    static constexpr int tamanhoSemEletrificador = 67;  // its byte 66 is the check byte
    static constexpr int tamanhoComEletrificador = 69;
};

// The echo of a date-and-time write, from its command byte on.
constexpr quint8 kComandoEscrita = 0xCA;
constexpr quint8 kDataHora = 0xDB;
constexpr int kTamanhoEco = 8;

// The cast matters: where char is signed, 0xCA would read as a negative number and fail the
// comparisons. The index must already be known to be inside r.
quint8 byte(const QByteArray& r, int i) { return quint8(r[i]); }

// Bit k of the bits that start at byte `inicio` (bit 0 of that byte first).
bool bit(const QByteArray& r, int inicio, int k) { return (byte(r, inicio + k / 8) >> (k % 8)) & 1; }

// `n` letters, one per bit from bit `primeiro` of the bits at `inicio`.
QString letras(const QByteArray& r, int inicio, int primeiro, int n, QChar sim, QChar nao) {
    QString texto;
    for (int k = primeiro; k < primeiro + n; ++k) texto += bit(r, inicio, k) ? sim : nao;
    return texto;
}

QChar letra(const QByteArray& r, int inicio, int k, QChar sim, QChar nao) { return bit(r, inicio, k) ? sim : nao; }

// One field of the 147-block layout: where it starts, how many bytes it
// takes, and how it is stored.
struct TCampoV3 {
    int posicao;
    int largura;
    // A plain function pointer, so the lambdas in the table cannot capture anything; they receive
    // all they need as arguments.
    void (*toma)(StatusPainelV3& s, const QByteArray& r, int posicao);
};

// Copies as many bytes as the destination array holds, not the table's largura. The two must
// agree, or the length limit in DecodificaStatusV3 would be tested against the wrong end.
template <std::size_t N>
void copia(std::array<quint8, N>& destino, const QByteArray& r, int posicao) {
    for (std::size_t i = 0; i < N; ++i) destino[i] = byte(r, posicao + int(i));
}

using L = TLayout147;
// The entries write separate fields, so their order does not matter. A new field needs its true
// largura here, because that decides whether a short reply contains it.
const TCampoV3 kCamposV3[] = {
    {L::particoesEmUso, 1, [](StatusPainelV3& s, const QByteArray& r, int p) { s.QtdParticoes = byte(r, p); }},
    {L::relogio, 6,
     [](StatusPainelV3& s, const QByteArray& r, int p) {
         // This clock starts with the hour, so the day is at p + 3 and the second at p + 2; the
         // 70-block clock starts with the second.
         s.DataHoraPainel =
             DataHoraPainel(byte(r, p + 3), byte(r, p + 4), byte(r, p + 5), byte(r, p), byte(r, p + 1), byte(r, p + 2));
     }},
    {L::bateria, 1, [](StatusPainelV3& s, const QByteArray& r, int p) { s.NivelBateria = byte(r, p); }},
    {L::problemas, 4, [](StatusPainelV3& s, const QByteArray& r, int p) { copia(s.Problemas, r, p); }},
    {L::pgms, 1, [](StatusPainelV3& s, const QByteArray& r, int p) { s.PGMs = byte(r, p); }},
    {L::sinal, 1, [](StatusPainelV3& s, const QByteArray& r, int p) { s.NivelSinal = byte(r, p); }},
    {L::tipoConexaoIP1, 1, [](StatusPainelV3& s, const QByteArray& r, int p) { s.TipoConexaoIP1 = byte(r, p); }},
    {L::tipoConexaoIP2, 1, [](StatusPainelV3& s, const QByteArray& r, int p) { s.TipoConexaoIP2 = byte(r, p); }},
    {L::estadoParticoes, 4, [](StatusPainelV3& s, const QByteArray& r, int p) { copia(s.EstadoParticoes, r, p); }},
    {L::estadoZonas, 32, [](StatusPainelV3& s, const QByteArray& r, int p) { copia(s.EstadoZonas, r, p); }},
    {L::estadoEletrificador, 1,
     [](StatusPainelV3& s, const QByteArray& r, int p) { s.EstadoEletrificador = byte(r, p); }},
    {L::eletrificadorPresente, 1,
     [](StatusPainelV3& s, const QByteArray& r, int p) { s.EletrificadorPresente = byte(r, p); }},
};

bool ehStatus(const QByteArray& r) { return r.size() > 3 && byte(r, 3) == enlace::kComandoStatus; }

}  // namespace

// Within this function L means TLayout70 and hides the TLayout147 alias used by the table above.
std::optional<StatusPainel> DecodificaStatus(const QByteArray& r, const StatusPainel& atual, int produto) {
    using L = TLayout70;
    // The last byte read below is 29 + 19 / 8 = 31, the third of zonasHabilitadas, so this one
    // length test covers every read.
    if (r.size() < L::tamanho || !ehStatus(r)) return std::nullopt;
    StatusPainel s = atual;

    s.Zonas.clear();
    // Inhibited wins over open when both bits are set. Zone 13 is k = 12: its open bit is bit 4 of
    // byte 4 + 1 = 5.
    for (int k = 0; k < kZonas70; ++k)
        s.Zonas += bit(r, L::zonasInibidas, k) ? u'I' : bit(r, L::zonasAbertas, k) ? u'A' : u'F';
    s.ZonasInibiveis = letras(r, L::zonasInibiveis, 0, kZonas70, u'T', u'F');
    s.ZonasHabilitadas = letras(r, L::zonasHabilitadas, 0, kZonas70, u'T', u'F');
    // Replaces 8 letters from index 12, which are zones 13-20, whatever the reply says about them.
    if (produto == 30 || produto == 43)
        s.ZonasHabilitadas.replace(kPrimeiraZonaFixa - 1, kZonas70 - kPrimeiraZonaFixa + 1,
                                   QString(kZonas70 - kPrimeiraZonaFixa + 1, u'T'));

    const quint8 particoes = byte(r, L::particoesPGMs);
    // A set bit gives F here and in PGMs, the reverse of the T/F flags. A byte of 0x06 gives
    // "AFFA", with EstadoParticaoA = 2 and EstadoParticaoB = 1.
    s.BitsParticoes = letras(r, L::particoesPGMs, 0, 4, u'F', u'A');
    s.EstadoParticaoA = particoes & 0x03;
    s.EstadoParticaoB = (particoes >> 2) & 0x03;
    s.PGMs = letras(r, L::particoesPGMs, 4, 4, u'F', u'A');
    s.PGMsHabilitadas = letras(r, L::usoBPGMs, 4, 4, u'T', u'F');
    s.ParticaoBAtiva = letra(r, L::usoBPGMs, 0, u'T', u'F');
    s.SireneBAtiva = letra(r, L::usoBPGMs, 1, u'T', u'F');

    // Troubles 1-8, 9-10, 12-15 and 16; position 11 keeps what it held.
    s.Problemas = atual.Problemas.leftJustified(16, u'D', true);
    // The text is now exactly 16 letters, padded with D or cut, so each replacement fits and keeps
    // the length. Trouble n sits at index n - 1: troubles 12-15 go to indexes 11-14, and index 10
    // is not written.
    s.Problemas.replace(0, 8, letras(r, L::problemas, 0, 8, u'P', u'O'));
    s.Problemas.replace(8, 2, letras(r, L::sinalizacao, 0, 2, u'P', u'O'));
    s.Problemas.replace(11, 4, letras(r, L::problemasEthernet, 4, 4, u'P', u'O'));
    s.Problemas[15] = letra(r, L::problemaRedeSemFio, 4, u'P', u'O');
    s.Conexoes = letras(r, L::sinalizacao, 2, 2, u'P', u'O');
    s.Sirenes = letras(r, L::sinalizacao, 4, 2, u'P', u'O');
    s.SenhaSeisDigitos = letra(r, L::sinalizacao, 6, u'P', u'O');
    s.ProblemaModuloCelular = letra(r, L::sinalizacao, 7, u'P', u'O');

    s.NivelBateria = byte(r, L::bateria);
    s.NivelSinal = byte(r, L::sinal);
    // The second comes first, at byte 19, so the hour is at 21 and the day at 22.
    const int c = L::relogio;
    s.DataHoraPainel =
        DataHoraPainel(byte(r, c + 3), byte(r, c + 4), byte(r, c + 5), byte(r, c + 2), byte(r, c + 1), byte(r, c));
    return s;
}

std::optional<StatusPainelV3> DecodificaStatusV3(const QByteArray& r, const StatusPainelV3& atual) {
    StatusPainelV3 s = atual;
    if (ehStatus(r)) {
        if (r.size() < TLayout147::tamanhoSemEletrificador) return std::nullopt;
        // Only the long layout has the fence bytes.
        const int fim = r.size() >= TLayout147::tamanhoComEletrificador ? TLayout147::eletrificadorPresente + 1
                                                                        : TLayout147::estadoEletrificador;
        // A short reply has fim = 66: the zones end at 34 + 32 = 66 and are taken, while the fence
        // state would end at 67 and is skipped. A long one has fim = 68, which admits both fence
        // fields.
        for (const TCampoV3& campo : kCamposV3)
            if (campo.posicao + campo.largura <= fim) campo.toma(s, r, campo.posicao);
        return s;
    }
    if (r.size() >= kTamanhoEco && byte(r, 0) == kComandoEscrita && byte(r, 1) == kDataHora) {
        s.DataHoraPainel = DataHoraPainel(byte(r, 5), byte(r, 6), byte(r, 7), byte(r, 4), byte(r, 3), byte(r, 2));
        return s;
    }
    return std::nullopt;
}

// Hexadecimal digits show packed BCD without conversion: 0x09, 0x03, 0x24, 0x14, 0x05, 0x30 give
// "09/03/2024 14:05:30". The century is fixed at 20.
QString DataHoraPainel(quint8 dia, quint8 mes, quint8 ano, quint8 hora, quint8 minuto, quint8 segundo) {
    using enlace::Hex2;
    return Hex2(dia) + "/" + Hex2(mes) + "/20" + Hex2(ano) + " " + Hex2(hora) + ":" + Hex2(minuto) + ":" +
           Hex2(segundo);
}

std::optional<QString> TextoTipoConexao(quint8 codigo) {
    // The code is the index, so the order of the texts must not change: 0 gives "Desabilitado", 7
    // "Ethernet" and 12 "Wi-Fi"; from 13 on there is no text.
    static const char* const kTextos[] = {
        "Desabilitado",
        "Desconectado",
        "VIVO",
        "CLARO",
        "TIM",
        "OI",
        "Personalizado",
        "Ethernet",
        "Personalizado : VIVO",
        "Personalizado : CLARO",
        "Personalizado : TIM",
        "Personalizado : OI",
        "Wi-Fi",
    };
    if (codigo >= std::size(kTextos)) return std::nullopt;
    // The texts are plain ASCII; an accented one stored as UTF-8 would come out wrong through
    // fromLatin1.
    return QString::fromLatin1(kTextos[codigo]);
}

}  // namespace programador
