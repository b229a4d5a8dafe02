/*
 * Checks how TLeitorRelay turns the reads of a relay connection into replies of one device. Each
 * recebe call hands back the replies that read completed, while a frame cut short stays in the
 * reader for the next call. Replies come out only once the reader is on line, which takes a
 * greeting, consultaEnviada and then another greeting. A frame counts only if the key behind its
 * "KRV" is the reader's own.
 */
#include <gtest/gtest.h>

#include "RespostaFixture.h"
#include "link/TLeitorRelay.h"

using namespace enlace;

namespace {

const QByteArray kId = "356000000000005";  // a 15-character key

TLeitorRelay leitorOnLine() {
    TLeitorRelay leitor(kId, 30000);
    leitor.recebe("KRV\xc7", 0);
    leitor.consultaEnviada();
    leitor.recebe("KRV\xc7", 0);
    return leitor;
}

// Slips the key in behind the three-byte tag; the reader has to take it out again, since the cases
// expect the reply without a key.
QByteArray doDispositivo(const QByteArray& id, const QByteArray& resposta) { return "KRV" + id + resposta.mid(3); }

TEST(TLeitorRelayTest, SaudacaoEOnLineSoDepoisDaConsulta) {
    TLeitorRelay leitor(kId, 30000);
    const TLeituraRelay duas = leitor.recebe("KRV\xc7KRV\xc7", 0);
    EXPECT_TRUE(duas.vinculado);
    EXPECT_FALSE(duas.onLine);  // no query went out yet
    EXPECT_FALSE(leitor.recebe("KRV\xe6", 0).onLine);
    leitor.consultaEnviada();
    EXPECT_TRUE(leitor.recebe("KRV\xc7", 0).onLine);
    EXPECT_TRUE(leitor.DispositivoOnLine());
}

TEST(TLeitorRelayTest, TabelaDeLeituras) {
    const QByteArray ok = Resposta(0x92, {}, 6);
    const QByteArray bloco = Resposta(0x88, "\x05", 54);
    // The split case cuts this at bytes 10 and 40, so the first piece ends 7 characters into the
    // 15-character key and cannot be matched yet.
    const QByteArray nosso = doDispositivo(kId, bloco);
    struct Caso {
        const char* nome;
        QList<QByteArray> leituras;
        QList<QByteArray> respostas;
        bool atividade;  // of the last read
    } casos[] = {
        {"keep-alive only", {"@"}, {}, false},
        {"another device", {doDispositivo("356000000000009", ok)}, {}, false},
        {"another device, then ours", {doDispositivo("ABCDEF", ok) + doDispositivo(kId, ok)}, {ok}, true},
        {"split", {nosso.left(10), nosso.mid(10, 30), nosso.mid(40)}, {bloco}, true},
        {"merged with keep-alive", {"@" + doDispositivo(kId, ok) + nosso + "@"}, {ok, bloco}, true},
        {"a six-character key is not ours", {doDispositivo("356000", ok)}, {}, false},
    };
    for (const Caso& c : casos) {
        TLeitorRelay leitor = leitorOnLine();
        QList<QByteArray> respostas;
        TLeituraRelay ultima;
        for (const QByteArray& l : c.leituras) {
            ultima = leitor.recebe(l, 0);
            respostas << ultima.respostas;
        }
        EXPECT_EQ(respostas, c.respostas) << c.nome;
        EXPECT_EQ(ultima.atividade, c.atividade) << c.nome;
    }
}

TEST(TLeitorRelayTest, RespostasAntesDoOnLineSaoDescartadas) {
    TLeitorRelay leitor(kId, 30000);
    // Linked, but no query was announced, so even a reply with the right key is dropped.
    leitor.recebe("KRV\xc7", 0);
    EXPECT_TRUE(leitor.recebe(doDispositivo(kId, Resposta(0x92, {}, 6)), 0).respostas.isEmpty());
}

}  // namespace
