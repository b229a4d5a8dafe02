/*
 * Builds the devices and frames that the receiver's fuzz targets start from, and holds the checks
 * they share. dispositivoDaEntrada turns four input bytes into a device that already meets
 * confereDispositivo, so a later failure comes from the step under test. retrato flattens a device
 * into a list of strings, which lets a target compare two devices, or one before and after a
 * message, with a plain ==. emQuadro and quadroInteiro are the two sides of the same frame layout.
 */
#include "FuzzDispositivo.h"

#include "FuzzCheck.h"
#include "data/KRVUtils.h"
#include "receiver/TextosReceptor.h"

using namespace dados;
using namespace rx;

namespace fuzz {

QString digitosCorrigidos(const QByteArray& bytes) {
    QString s;
    // ':' to '?' are 0x3A to 0x3F, and adding 7 lands on 0x41 to 0x46: "12:?" becomes "12AF".
    // Other bytes pass through as Latin-1, with uchar keeping those above 0x7F from turning
    // negative.
    for (char c : bytes) s += QChar(c >= ':' && c <= '?' ? uchar(c + 7) : uchar(c));
    return s;
}

namespace {

// Relies on AplicativoSmartphone being the last entry of the enumeration; a type added after it
// would not be reached by the modulo in palavraDoTipo.
constexpr int TiposDeProduto = int(protocolo::TTipoProduto::AplicativoSmartphone) + 1;

QString palavraDoTipo(uint8_t codigo) {
    const auto tipo = static_cast<protocolo::TTipoProduto>(codigo % TiposDeProduto);
    // A type outside the table is stored as the model code the device reported.
    return tipo == protocolo::TTipoProduto::Desconhecido ? QStringLiteral("B7") : TDispositivo::Palavra(tipo);
}

bool textoDeEstado(const QString& t) {
    static const QStringList textos = {"", "?", "-", "ARMADA", "DESARMADA", "ACIONADA", "DESACIONADA"};
    return textos.contains(t);
}

}  // namespace

// The four bytes are read in separate declarators, which fixes their order. An input that ends
// early gives zeros: a released GPRS device, off line, with a 6-digit IMEI.
TDispositivo dispositivoDaEntrada(FuzzInput& in) {
    const uint8_t tipo = in.byte(), versao = in.byte(), flags = in.byte(), minutos = in.byte();
    const QString imei = flags & 0x20 ? QStringLiteral("356000000000042") : QStringLiteral("000042");
    TDispositivo d = TDispositivo::Modulo(imei, true, palavraDoTipo(tipo));
    switch (flags & 3) {
        case 1: d.setSituacao(TDispositivo::PENDENTE); break;
        case 2: d.setSituacao(TDispositivo::BLOQUEADO); break;
        default: break;
    }
    // 0x1F gives "1F" and so "1.F".
    const QString hex = BytesParaHex(versao);
    d.setVersao(hex.left(1) + "." + hex.mid(1));
    d.setVia(flags & 0x04 ? TDispositivo::ETHERNET : TDispositivo::GPRS);
    d.setStatus(flags & 0x08 ? TDispositivo::ON_LINE : TDispositivo::OFF_LINE);
    d.setHabilita_Keep_Alive_Automatico(flags & 0x10);
    d.setMacAddress("00AA11BB22CC");
    d.setNumeroDeSerie("0000000042");
    d.setTimeOut_KeepAlive_GPRS(minutos);
    // The XOR makes the Ethernet value differ from the GPRS one for any input, so a mix-up of the
    // two shows: 10 minutes for GPRS gives 80 here.
    d.setTimeOut_KeepAlive_Ethernet(minutos ^ 0x5A);
    d.setTimeOut_Desconectar(5);
    d.setIntervaloKeepAliveGPRS(2 * minutos);
    d.setIntervaloKeepAliveEth(minutos / 3);
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        // Gives "1001" for partition 1, four hexadecimal characters as confereDispositivo demands,
        // and a different account per partition.
        d.setContaParticao(p, QString::number(0x1000 + p, 16).toUpper());
        d.setPart(p, "DESARMADA");
        d.setSirene(p, "DESACIONADA");
    }
    return d;
}

// A field left out here is one whose change no target notices, so a new device field needs an
// entry.
QStringList retrato(const TDispositivo& d) {
    QStringList r{
        d.IMEI(),         d.MacAddress(),  d.NumeroDeSerie(), d.Status(),         d.Situacao(),   d.NomeCliente(),
        d.Telefone(),     d.TipoProduto(), d.Versao(),        d.EventoAnterior(), d.Pgm1(),       d.Pgm2(),
        d.Ent1(),         d.Ent2(),        d.SimCard(),       d.Download(),       d.NivelSinal(), d.Problema(),
        d.Particionado(), d.Via(),         d.Operadora(),     d.Frequencia(),     d.Ip(),         d.IPOrigem(),
        d.UltimoEvento()};
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) r << d.ContaParticao(p) << d.Part(p) << d.Sirene(p);
    for (qint64 n : {qint64(d.Cota()), qint64(d.TimeOut_KeepAlive_GPRS()), qint64(d.TimeOut_KeepAlive_Ethernet()),
                     qint64(d.TimeOut_Desconectar()), qint64(d.IntervaloKeepAliveGPRS()),
                     qint64(d.IntervaloKeepAliveEth()), qint64(d.Habilita_Keep_Alive_Automatico()),
                     qint64(d.EventoRestauracao()), d.HoraUltimoEventoRecebido(), qint64(d.RecebeuEventoDesconexao())})
        r << QString::number(n);
    return r;
}

void confereDispositivo(const TDispositivo& d) {
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        const QString conta = d.ContaParticao(p);
        FUZZ_CHECK(conta.isEmpty() || conta == TextoDesconhecido ||
                   (conta.size() == 4 && krv::hasOnlyHexadecimals(conta)));
        FUZZ_CHECK(textoDeEstado(d.Part(p)));
        FUZZ_CHECK(textoDeEstado(d.Sirene(p)));
    }
}

bool quadroInteiro(const QByteArray& q) {
    // The size test comes first because the indexing after it needs those bytes. As LEN is one
    // byte, a frame above 255 bytes cannot pass.
    return q.size() >= 5 && q[0] == '{' && static_cast<uint8_t>(q[1]) == q.size() &&
           krv::CheckSum(q.chopped(1)) == static_cast<uint8_t>(q.back());
}

QByteArray emQuadro(const QByteArray& corpo, int estrago) {
    // The 3 counts the brace, LEN and the check byte: a body of 2 bytes gives LEN 5, the smallest
    // frame quadroInteiro takes. Bodies must stay within 252 bytes or LEN wraps.
    QByteArray q = "{" + QByteArray(1, char(corpo.size() + 3 + (estrago == 1 ? 1 : 0))) + corpo;
    // The check byte is computed over the LEN already written, so `estrago` 1 spoils the length
    // alone and leaves the XOR matching.
    return q + char(krv::CheckSum(q) ^ (estrago == 2 ? 0x01 : 0x00));
}

void confereRespostaKeepAlive(const TDispositivo& d, const QByteArray& resposta) {
    FUZZ_CHECK(resposta.startsWith('@'));
    // Depends on the device's type as it stands after the message, so callers pass the updated
    // device.
    const bool comMinutos = d.IsZentraOrVorsanoFamily() || d.IsT520Orvel() || d.IsT520Novo();
    FUZZ_CHECK(resposta.size() == (comMinutos ? 2 : 1));
    if (comMinutos) FUZZ_CHECK(resposta[1] != '\0');
}

}  // namespace fuzz
