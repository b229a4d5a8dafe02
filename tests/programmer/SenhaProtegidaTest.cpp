#include <gtest/gtest.h>

#include "programmer/AlargaColunasUsuarios.h"
#include "programmer/SenhaProtegida.h"

using namespace programador;

namespace {

// A small count keeps the tests quick; the count travels in the value.
constexpr int kPoucas = 1000;

TEST(SenhaProtegida, StoredFormHoldsNoTraceOfTheTextAndVerifies) {
    const QString guardada = ProtegeSenha("segredo123", kPoucas);
    EXPECT_TRUE(guardada.startsWith("$pbkdf2-sha256$1000$"));
    EXPECT_FALSE(guardada.contains("segredo"));
    EXPECT_LE(guardada.size(), kLarguraSenhaProtegida);
    EXPECT_TRUE(EstaProtegida(guardada));
    EXPECT_TRUE(ConfereSenha(guardada, "segredo123"));
    EXPECT_FALSE(ConfereSenha(guardada, "segredo123 "));
    EXPECT_FALSE(ConfereSenha(guardada, "Segredo123"));
}

TEST(SenhaProtegida, DefaultFormFitsTheColumn) { EXPECT_LE(ProtegeSenha("x").size(), kLarguraSenhaProtegida); }

TEST(SenhaProtegida, SamePasswordTwiceGivesTwoValues) {
    EXPECT_NE(ProtegeSenha("1234", kPoucas), ProtegeSenha("1234", kPoucas));
}

TEST(SenhaProtegida, AlteredOrMalformedStoredValuesNeverMatch) {
    const QString guardada = ProtegeSenha("1234", kPoucas);
    QString alterada = guardada;
    // A character inside the hash, all six of its bits data (the last one
    // before the padding carries unused bits that decode to nothing).
    const qsizetype meio = alterada.size() - 10;
    alterada[meio] = alterada[meio] == 'A' ? 'Z' : 'A';
    const QString semParte = guardada.left(guardada.lastIndexOf('$'));
    for (const QString& valor : {alterada, semParte, QString("$pbkdf2-sha256$0$AAAA$AAAA"),
                                 QString("$pbkdf2-sha256$999999999$") + guardada.section('$', 3)})
        EXPECT_FALSE(ConfereSenha(valor, "1234")) << valor.toStdString();
}

TEST(SenhaProtegida, PlainStoredValueIsComparedAsItStands) {
    EXPECT_FALSE(EstaProtegida("1234"));
    EXPECT_TRUE(ConfereSenha("1234", "1234"));
    EXPECT_FALSE(ConfereSenha("1234", "12345"));
    EXPECT_FALSE(ConfereSenha("", "1234"));
}

}  // namespace
