/*
 * Checks how TLeitorSerial cuts a byte stream into panel replies and modem result words. The line
 * state passed with each read decides which of the two is looked for, and bytes that may still
 * begin something stay in the buffer, counted by pendentes. The expected frames come from a
 * simulated panel, so the reader is compared with what such a panel would send. Time is an
 * argument of recebe, which lets the tests age a partial reply without waiting.
 */
#include <gtest/gtest.h>

#include "link/TLeitorSerial.h"
#include "sim/SimPainelProgramacao.h"

using namespace enlace;

namespace {

// Must stay above kConfirma and kHandshake: they are built from it at start-up, and objects of one
// source file are initialised in the order of their definitions.
const sim::SimPainelProgramacao painel(sim::SimPainelProgramacao::Modo::ComTag, 160, 0x35);
const QByteArray kConfirma = painel.resposta(0xC7, {});           // 5 bytes
const QByteArray kHandshake = painel.resposta(0x28, "\xA0\x35");  // product 160, version 0x35
const QByteArray kDepois("\x0D");                                 // the byte after a frame

// Of these three states, only kModemLivre has modemComandos set, and its cases yield result words;
// the cases under the other two yield panel frames.
constexpr TEstadoLinha kCabo{.cabo = true, .conectado = true, .modemComandos = false};
constexpr TEstadoLinha kModemLivre{.cabo = false, .conectado = false, .modemComandos = true};
constexpr TEstadoLinha kModemLigado{.cabo = false, .conectado = true, .modemComandos = false};

struct Caso {
    const char* nome;
    TEstadoLinha estado;
    QList<QByteArray> leituras;
    QList<QByteArray> respostas;
    QList<TRespostaModem> modem;
    qsizetype pendentes;
};

}  // namespace

TEST(TLeitorSerialTest, CutsRepliesAndModemResultsByTheLineState) {
    // The confirmation in a module's wrapping: four header bytes, the length 5 - 3 = 2, then the
    // two bytes that follow "KRV". The case cuts these 7 bytes after the sixth, so the length is
    // known while one byte is still owed, and the reply must come out with "KRV" in front again.
    const QByteArray modulo = QByteArray("P&D\xAB") + char(kConfirma.size() - 3) + kConfirma.mid(3);
    const Caso casos[] = {
        {"garbage before the tag", kCabo, {"xy\x01" + kConfirma}, {kConfirma}, {}, 0},
        {"a frame split over reads", kCabo, {kHandshake.left(4), kHandshake.mid(4)}, {kHandshake}, {}, 0},
        {"two frames back to back, the byte after each removed",
         kCabo,
         {kConfirma + kDepois + kHandshake + kDepois},
         {kConfirma, kHandshake},
         {},
         0},
        {"a frame followed at once by the next tag keeps it",
         kCabo,
         {kConfirma + kConfirma},
         {kConfirma, kConfirma},
         {},
         0},
        {"'K' without 'R' resynchronises", kCabo, {"KxKRKaK"}, {}, {}, 1},
        {"a tag's beginning is kept for the next read", kCabo, {"zzKR", "V" + kConfirma.mid(3)}, {kConfirma}, {}, 0},
        {"unknown reply byte: the next tag is found", kCabo, {"KRV\x01zz" + kConfirma}, {kConfirma}, {}, 0},
        {"a module reply is re-tagged", kCabo, {modulo.left(6), modulo.mid(6)}, {kConfirma}, {}, 0},
        {"modem words while not linked", kModemLivre, {"\r\nCONN", "ECT 300\r\n"}, {}, {TRespostaModem::Connect}, 0},
        {"numeric result", kModemLivre, {"0\r"}, {}, {TRespostaModem::OK}, 0},
        {"no carrier", kModemLivre, {"NO CARRIER\r\n"}, {}, {TRespostaModem::NoCarrier}, 0},
        {"a word not yet whole waits", kModemLivre, {"BU"}, {}, {}, 2},
        {"modem words ignored while linked: a reply's 'K' is no OK",
         kModemLigado,
         {"OK\r" + kConfirma},
         {kConfirma},
         {},
         0},
    };
    for (const Caso& c : casos) {
        TLeitorSerial leitor(30000);
        // The same product and version the simulated panel was built with and reports in
        // kHandshake.
        leitor.defineContexto({160, 0x35});
        QList<QByteArray> respostas;
        QList<TRespostaModem> modem;
        for (const QByteArray& l : c.leituras) {
            const TLeituraSerial r = leitor.recebe(l, c.estado, 0);
            respostas += r.respostas;
            modem += r.modem;
            EXPECT_FALSE(r.travaReset) << c.nome;
        }
        EXPECT_EQ(respostas, c.respostas) << c.nome;
        EXPECT_EQ(modem, c.modem) << c.nome;
        EXPECT_EQ(leitor.pendentes(), c.pendentes) << c.nome;
    }
}

TEST(TLeitorSerialTest, ResetLockAnswerIsARefusalAndEmptiesTheBuffer) {
    TLeitorSerial leitor(30000);
    // The lock answer is found behind a stray byte, and the "zz" after it goes too: the whole
    // buffer is emptied, not just the matched part.
    const TLeituraSerial r = leitor.recebe(QByteArray("\x01KRV\x99\x99\x99zz"), kCabo, 0);
    EXPECT_TRUE(r.travaReset);
    ASSERT_EQ(r.respostas.size(), 1);
    EXPECT_EQ(ConfereResposta(r.respostas[0], "\xB3\x88", {}).resultado, TResultadoResposta::Recusada);
    EXPECT_EQ(leitor.pendentes(), 0);
    // Through the modem the same bytes are no reset lock.
    EXPECT_FALSE(leitor.recebe(QByteArray("KRV\x99\x99\x99"), kModemLigado, 0).travaReset);
}

TEST(TLeitorSerialTest, PartialReplyAndOverlongBufferAreDropped) {
    TLeitorSerial leitor(30000);
    // The first five bytes arrive at time 0 and the rest at 30001, one past the limit of 30000, so
    // the rest stands alone without a tag and yields nothing.
    leitor.recebe(kHandshake.left(5), kCabo, 0);
    EXPECT_TRUE(leitor.recebe(kHandshake.mid(5), kCabo, 30001).respostas.isEmpty());  // the old start was dropped
    leitor.recebe(QByteArray(70 * 1024, 'x'), kModemLivre, 0);  // no result word: kept, then bounded
    EXPECT_EQ(leitor.pendentes(), 0);
}
