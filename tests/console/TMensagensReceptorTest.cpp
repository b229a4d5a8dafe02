/*
 * Each table case feeds its reads in order to one splitter and compares everything it hands back,
 * from Recebe and Silencio alike, with the expected messages.
 */
#include <gtest/gtest.h>

#include "console/TMensagensReceptor.h"

using namespace console;

namespace {

// Reads as they arrive, and the messages each completes; an empty read stands
// for the line going quiet.
TEST(TMensagensReceptorTest, CortaNasEtiquetasENoInicioDeCadaLeitura) {
    struct Caso {
        const char* nome;
        QList<QByteArray> leituras;
        QList<QByteArray> mensagens;
    };
    // A trailing K or KR may begin a KRV tag, so it has to wait for the next read: "K", "R", "VA1"
    // gives one "KRVA1", but "K", "L" gives two messages.
    const QList<Caso> casos{
        {"several devices in one read", {"KRVA1$xKRVB2$yKRVA1$z"}, {"KRVA1$x", "KRVB2$y", "KRVA1$z"}},
        {"an answer before a device message", {"LKRVB2$y"}, {"L", "KRVB2$y"}},
        {"a module's reply in a read of its own", {"KRVB2$y", "O12", "KRVB2$w"}, {"KRVB2$y", "O12", "KRVB2$w"}},
        {"a tag cut by the read", {"xxKR", "VA1$s"}, {"xx", "KRVA1$s"}},
        {"a tag cut after its first byte", {"K", "R", "VA1"}, {"KRVA1"}},
        {"a K that begins no tag", {"K", "L"}, {"K", "L"}},
        {"a lone K ends at the pause", {"K", ""}, {"K"}},
        {"KR that begins no tag", {"KR", "KRVA1"}, {"KR", "KRVA1"}},
        {"nothing", {""}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // New for each case, so a tag left unfinished by one cannot join the next.
        TMensagensReceptor corte;
        QList<QByteArray> mensagens;
        for (const QByteArray& leitura : c.leituras) {
            if (leitura.isEmpty()) {
                // Silence with nothing held adds no message, as "nothing" expects.
                if (const QByteArray resto = corte.Silencio(); !resto.isEmpty()) mensagens << resto;
                continue;
            }
            mensagens << corte.Recebe(leitura);
        }
        EXPECT_EQ(mensagens, c.mensagens);
    }
}

}  // namespace
