/*
 * Checks how a byte stream is cut into messages, whatever pieces it arrives in. A table of cases
 * runs through cortarEmPedacos, which imitates a connection: it keeps the uncut rest between reads
 * and ends with a call that tells the cutter no more data will come. A second test calls the
 * cutters directly to see what they hold back until that end.
 */
#include <gtest/gtest.h>

#include "sim/Bytes.h"
#include "sim/Cortes.h"
#include "sim/MensagensAntigas.h"
#include "sim/MensagensSoftware.h"
#include "sim/QuadrosNovos.h"

using namespace sim;

namespace {

// Blanks are stripped first, so the bytes can be written apart for reading.
QByteArray hex(const char* texto) { return QByteArray::fromHex(QByteArray(texto).replace(' ', "")); }

using Cortador = Corte (*)(const QByteArray&, bool);

// Feeds the pieces one after the other, as reads would deliver them, then lets
// the line go quiet; answers every message cut.
QList<QByteArray> cortarEmPedacos(Cortador cortador, const QList<QByteArray>& pedacos) {
    QList<QByteArray> mensagens;
    QByteArray buffer;
    auto aplicar = [&](bool fim) {
        // The cutter sees everything not yet consumed, not just the newest piece, which is how a
        // message split over reads can be put together.
        const Corte c = cortador(buffer, fim);
        mensagens += c.mensagens;
        buffer.remove(0, c.consumidos);
    };
    for (const QByteArray& p : pedacos) {
        buffer += p;
        aplicar(false);
    }
    // The quiet line releases messages whose end the bytes alone do not show, such as a lone "{"
    // or a panel message of unknown length.
    aplicar(true);
    // Nothing may stay behind after the quiet, or bytes would be lost without a failing
    // comparison.
    EXPECT_TRUE(buffer.isEmpty());
    return mensagens;
}

// The flag picks the rules, and the same bytes cut differently under each: "@" followed by 0x08 is
// one message for a panel, while for a module "@" stands alone whatever follows it.
Corte painel(const QByteArray& d, bool fim) { return cortarParaDispositivoAntigo(d, true, fim); }
Corte modulo(const QByteArray& d, bool fim) { return cortarParaDispositivoAntigo(d, false, fim); }

// pedacos holds the reads in order of arrival, esperadas the messages in order of cutting; how the
// two lists line up does not matter.
struct Caso {
    const char* nome;
    Cortador cortador;
    QList<QByteArray> pedacos;
    QList<QByteArray> esperadas;
};

}  // namespace

TEST(CortesTest, MensagensInteirasQualquerQueSejaAChegada) {
    // This answer is 28 bytes long, so the case that splits it after 2 and 12 bytes delivers
    // pieces of 2, 10 and 16.
    const QByteArray hora = montarRespostaHora(QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9)));
    const QByteArray q1 = montarAckEvento(montarQuadroEvento(1, {}));
    const QByteArray q2 = montarRespostaKeepAliveNovo(montarQuadroKeepAlive(2), {}, 8);
    const QByteArray krvId =
        "KRV356789012345678"
        "0A1B2C3D4E5F";
    const QByteArray aceito = montarRespostaKRV(RespostaKRV::Aceito);
    // A whole frame as a device would send it, used to see that a following "{" is not swallowed
    // into it.
    const QByteArray relayInterno = empacotar(1, '7', "ok");

    const Caso casos[] = {
        {"painel: liberação, pedido de estado e keep-alive numa leitura",
         painel,
         {"+" + montarPedidoStatusPainel() + hex("40 40")},
         {"+", montarPedidoStatusPainel(), hex("40 40")}},
        {"painel: o byte do keep-alive chega depois", painel, {"@", hex("08")}, {hex("40 08")}},
        {"painel: resposta de hora em três leituras", painel, {hora.left(2), hora.mid(2, 10), hora.mid(12)}, {hora}},
        {"painel: quadro de escrita de bloco (28 bytes)",
         painel,
         {montarQuadroPainel(0xCA, "x", 27) + "-"},
         {montarQuadroPainel(0xCA, "x", 27), "-"}},
        {"módulo: keep-alive sem byte, confirmação SELVURA, comandos",
         modulo,
         {"@5@" + hex("8F") + "K"},
         {"@", "5", "@", hex("8F"), "K"}},
        {"módulo: mensagem desconhecida vai até o fim da leitura", modulo, {"wxyz"}, {"wxyz"}},
        {"quadros: dois inteiros e um em pedaços", cortarQuadros, {q1 + q2.left(3), q2.mid(3)}, {q1, q2}},
        {"quadros: um byte de cada vez",
         cortarQuadros,
         [&] {
             // The harshest split: the frame has to survive as many reads as it has bytes.
             QList<QByteArray> l;
             for (char c : q1) l << QByteArray(1, c);
             return l;
         }(),
         {q1}},
        {"quadros: lixo antes de um quadro", cortarQuadros, {"xy" + q1}, {"xy", q1}},
        {"software: chave sozinha e desconexão", cortarParaSoftware, {"{L"}, {"{", "L"}},
        {"software: quadro de um dispositivo e a chave", cortarParaSoftware, {relayInterno + "{"}, {relayInterno, "{"}},
        {"software: aceito, mensagem de painel, aceito",
         cortarParaSoftware,
         {aceito + krvId + hex("88 01 02") + aceito},
         {aceito, krvId + hex("88 01 02"), aceito}},
        {"software: mensagem de painel em dois pedaços termina no silêncio",
         cortarParaSoftware,
         {krvId.left(10), krvId.mid(10) + "6abc"},
         {krvId + "6abc"}},
        {"software: etiqueta KRV partida",
         cortarParaSoftware,
         {"KR", hex("56 E6") + "@"},
         {montarRespostaKRV(RespostaKRV::OffLine), "@"}},
        {"software: cota e relato de módulo",
         cortarParaSoftware,
         {montarRespostaCota(12) + montarEstadoModulo({}).left(4), montarEstadoModulo({}).mid(4) + "C"},
         {montarRespostaCota(12), montarEstadoModulo({}), "C"}},
        {"software: texto sem estrutura até a próxima etiqueta",
         cortarParaSoftware,
         {"Replicar" + aceito},
         {"Replicar", aceito}},
    };
    for (const Caso& c : casos) {
        const QList<QByteArray> obtidas = cortarEmPedacos(c.cortador, c.pedacos);
        // EXPECT rather than ASSERT, so one failing case does not hide the later ones; the name
        // tells which it was.
        EXPECT_EQ(obtidas, c.esperadas) << c.nome;
    }
}

TEST(CortesTest, MensagemIncompletaEsperaAteOSilencio) {
    const QByteArray q = montarPedidoStatus(1);
    const Corte semFim = cortarQuadros(q.left(3), false);
    EXPECT_TRUE(semFim.mensagens.isEmpty());
    // Consuming nothing matters as much as cutting nothing: the three bytes must still be in the
    // buffer when the rest arrives.
    EXPECT_EQ(semFim.consumidos, 0);

    // "{" may be a whole message or the start of a frame, so it is held while more data may come
    // and cut only at the end.
    const Corte software = cortarParaSoftware("{", false);
    EXPECT_TRUE(software.mensagens.isEmpty());
    EXPECT_EQ(cortarParaSoftware("{", true).mensagens, QList<QByteArray>{"{"});
}
