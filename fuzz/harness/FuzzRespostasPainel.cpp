/*
 * Builds a panel reply from the fuzz input, runs it through ConfereResposta, then through the
 * status decoders and the record decoders, and compares every outcome with a condition worked out
 * here from the raw bytes. The leading input bytes give the product, version, command and flags.
 * The flags can repair a random reply (put the tag in front, correct the check byte), so that
 * inputs also get past the first refusals. The decoders are run on the bytes as received, whether
 * or not the reply passed; the status decoders run again on the accepted frame.
 */
#include "FuzzRespostasPainel.h"

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "link/ConfereResposta.h"
#include "link/DecodificaRespostas.h"
#include "link/Quadros.h"
#include "link/TabelaComandos.h"
#include "programmer/DecodificaStatus.h"

using namespace enlace;

namespace fuzz {

namespace {

// The XOR from the reply byte to the end.
uint8_t xorDesde(const QByteArray& r, int inicio) {
    // With the check byte left out of the range the result is the check byte itself; with it
    // included, a good reply gives 0. Both uses occur below. A start at or past the end gives 0.
    uint8_t x = 0;
    for (int i = inicio; i < r.size(); ++i) x ^= static_cast<uint8_t>(r[i]);
    return x;
}

// The tagged length of a reply; the direct link's own replies (0x74, 0xEE)
// are taken with the tag put in front.
int tamanhoTagged(uint8_t respostaByte, int produto, uint8_t versao) {
    // The tagged length wins when there is one. A direct length of 5 becomes 8 with the three tag
    // bytes; when neither table knows the reply the result stays 0.
    const int tamanho = TamanhoResposta(respostaByte, produto, versao);
    const int direto = TamanhoRespostaDireta(respostaByte, produto, versao);
    return tamanho == 0 && direto > 0 ? direto + 3 : tamanho;
}

// The status decoders read only what the reply holds: a 70-block record only
// from a whole status reply, of fixed widths; a 147-block one from a status
// reply of at least 67 bytes, whose fence fields change only when the reply
// reaches them before its check byte, or from a date echo.
void confereStatus(const QByteArray& r, int produto) {
    // The reply byte follows the three tag bytes, so four bytes must be there before it is read.
    // The tag itself is not compared.
    const bool status = r.size() > 3 && static_cast<uint8_t>(r[3]) == kComandoStatus;
    const auto s = programador::DecodificaStatus(r, programador::StatusPainel::Inicial(), produto);
    // The equality works both ways: refusing a status reply of 33 bytes is as much a failure as
    // accepting one of 32.
    FUZZ_CHECK(s.has_value() == (status && r.size() >= 33));
    if (s) {
        FUZZ_CHECK(s->Zonas.size() == 20 && s->ZonasInibiveis.size() == 20 && s->ZonasHabilitadas.size() == 20);
        FUZZ_CHECK(s->Problemas.size() == 16 && s->BitsParticoes.size() == 4 && s->PGMs.size() == 4);
        FUZZ_CHECK(s->DataHoraPainel.size() == 19);
    }
    programador::StatusPainelV3 antes;
    // Two different marker values, so that a decoder that writes either field, or swaps them,
    // shows up below.
    antes.EletrificadorPresente = 0xA5;
    antes.EstadoEletrificador = 0x5A;
    const auto v3 = programador::DecodificaStatusV3(r, antes);
    // The casts matter where char is signed: 0xCA would be read as a negative number and never
    // compare equal.
    const bool eco = r.size() >= 8 && static_cast<uint8_t>(r[0]) == 0xCA && static_cast<uint8_t>(r[1]) == 0xDB;
    // A status reply below 67 bytes must be refused even if it starts with the echo bytes, hence
    // the !status on the second case.
    FUZZ_CHECK(v3.has_value() == ((status && r.size() >= 67) || (!status && eco)));
    // This covers status replies of 67 and 68 bytes and echoes shorter than 69: the markers must
    // come through untouched. From 69 bytes on nothing is claimed about them.
    if (v3 && r.size() < 69) FUZZ_CHECK(v3->EletrificadorPresente == 0xA5 && v3->EstadoEletrificador == 0x5A);
}

// A list must be present exactly when RespostaDoComando finds a reply for the same command. A
// present list with no records passes; the number of records has just an upper limit.
template <class Lista>
void confereLista(const std::optional<Lista>& lista, const QByteArray& recebido, uint8_t comando, size_t maximo) {
    FUZZ_CHECK(lista.has_value() == !RespostaDoComando(recebido, comando).isEmpty());
    if (lista) FUZZ_CHECK(lista->registros.size() <= maximo);
}

}  // namespace

void fuzzRespostasPainel(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const int produto = in.byte();
    const uint8_t versao = in.byte();
    const uint8_t comando = in.byte();
    const uint8_t flags = in.byte();
    QByteArray recebido = in.bytes(size);
    if (flags & 1) recebido.prepend("KRV");
    // Five bytes are the least that can be repaired: three of tag, the reply byte and the check
    // byte. The same limit is applied again below, counted from where the tag is found.
    if (flags & 2 && recebido.size() > 4) {
        const qsizetype tag = recebido.indexOf("KRV");
        if (tag >= 0 && recebido.size() - tag > 4) {
            // The old last byte goes first, or it would enter its own check. The length stays the
            // same: after the tag, 10 20 xx becomes 10 20 30, since 0x10 ^ 0x20 = 0x30.
            recebido.chop(1);
            recebido.append(char(xorDesde(recebido, tag + 3)));
        }
    }

    const TContextoResposta contexto{produto, versao};
    // The command is added as a char, not as a C string, so a zero command byte is kept.
    const TResposta r = ConfereResposta(recebido, QByteArray("\xB3", 1) + char(comando), contexto);
    // These three results mean that no frame was cut out. Every other result must carry one, and
    // the check below holds this in both directions.
    const bool lida = r.resultado != TResultadoResposta::SemTag && r.resultado != TResultadoResposta::TamanhoErrado &&
                      r.resultado != TResultadoResposta::CheckErrado;
    FUZZ_CHECK(lida == !r.quadro.isEmpty());
    if (lida) {
        // The frame must be the tail of what was received: bytes before the tag may be dropped,
        // bytes after the frame may not.
        FUZZ_CHECK(r.quadro.startsWith("KRV") && recebido.endsWith(r.quadro));
        const int tamanho = r.tamanhoAlternativo ? TamanhoAlternativoStatus(produto, versao)
                                                 : tamanhoTagged(static_cast<uint8_t>(r.quadro[3]), produto, versao);
        FUZZ_CHECK(r.quadro.size() == tamanho && tamanho > 0);
        FUZZ_CHECK(!r.tamanhoAlternativo || static_cast<uint8_t>(r.quadro[3]) == kComandoStatus);
        // The check byte is inside this range, so a correct frame cancels out: 0x10 ^ 0x20 ^ 0x30
        // = 0.
        FUZZ_CHECK(xorDesde(r.quadro, 3) == 0);
    }

    confereStatus(recebido, produto);
    // With two stray bytes in front, index 3 of the received bytes is the 'R' of the tag; in the
    // frame it is the reply byte. The two calls can therefore take different paths.
    if (lida) confereStatus(r.quadro, produto);
    // Each decoder is held to its own command byte, not to the one from the input, and to the most
    // records its reply can carry.
    confereLista(DecodificaSensores(recebido), recebido, 0x82, 4);
    confereLista(DecodificaControles(recebido), recebido, 0x85, 5);
    confereLista(DecodificaTeclados(recebido), recebido, 0xA1, 4);
    confereLista(DecodificaEventos(recebido), recebido, 0xE3, 5);
    // A refusal is accepted here and for the blocks below; what is checked is the size of the
    // pieces once a result is given.
    if (const auto pacote = DecodificaPacoteBuffer(recebido))
        for (const QByteArray& registro : pacote->registros) FUZZ_CHECK(registro.size() == 6);
    if (const auto blocos = DecodificaBlocos(recebido, contexto)) {
        FUZZ_CHECK(blocos->primeiro.size() == 24 && blocos->segundo.size() == 24);
        FUZZ_CHECK(blocos->bloco >= 0 && blocos->bloco <= 255);
    }
}

}  // namespace fuzz
