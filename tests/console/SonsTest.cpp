#include <gtest/gtest.h>

#include "RecordingSoundPlayer.h"
#include "console/Sons.h"

using namespace console;

// AVISO_CHEGADA_EVENTOS and the monitoring link's failure: when newly arrived
// events play the event sound.
TEST(SonsTest, SomDeChegadaPorAviso) {
    const struct {
        const char* aviso;
        bool falhaSoftMonit;
        bool toca;
    } casos[] = {
        {"HAB", false, true},    {"HAB", true, true},    {"FALHA", false, false}, {"FALHA", true, true},
        {"DESAB", false, false}, {"DESAB", true, false}, {"", true, false},       {"hab", true, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TocaSomDeChegada(c.aviso, c.falhaSoftMonit), c.toca) << c.aviso << " " << c.falhaSoftMonit;
}

// The event sound plays once, the failure sound in a loop; each is the file
// config.ini names, or the built-in sound where it names the default.
TEST(SonsTest, ArquivoOuSomPadrao) {
    dados::TConfigArquivoIni ini("/dados/");
    RecordingSoundPlayer som;
    TocaSomDeEvento(som, ini);
    TocaSomDeFalha(som, ini);
    ini.PathSomEvento = "/sons/evento.wav";
    ini.PathSomFalha = "/sons/falha.wav";
    TocaSomDeEvento(som, ini);
    TocaSomDeFalha(som, ini);
    EXPECT_EQ(som.registro,
              QStringList({"builtin:once", "builtin:loop", "file:/sons/evento.wav:once", "file:/sons/falha.wav:loop"}));
}
