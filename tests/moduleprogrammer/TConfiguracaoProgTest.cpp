/*
 * Reads and writes the settings in Prog.INI inside temporary folders and compares the exact bytes
 * left on disk. A load is followed by changed fields, a save and a second load, so both directions
 * are covered, along with the defaults and the rule for asking to restart.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "moduleprogrammer/TConfiguracaoProg.h"

using namespace t520;

namespace {

QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    // Opened without the Text flag, so CR LF pairs reach the comparison untranslated.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(TConfiguracaoProg, MissingFileGivesTheDefaults) {
    QTemporaryDir pasta;
    const TConfiguracaoProg c = TConfiguracaoProg::le(pasta.path() + "/");
    EXPECT_EQ(c.ComPort, "1");
    EXPECT_EQ(c.numeroDaPorta(), 1);
    EXPECT_TRUE(c.ReceberProg);
    EXPECT_EQ(c.Idioma, "");
}

TEST(TConfiguracaoProg, IsAWindows1252FileWithCrLf) {
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    // Written by Windows: "Configurações" in Windows-1252 and another section
    // holding the euro sign (0x80) and a curly quote (0x93).
    QFile f(pasta + "Prog.INI");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split after \xF5 because a hex escape takes in every hex digit that follows,
    // and the 'e' of "es" would become part of it.
    f.write(
        "[Outra]\r\nNota=\x80 \x93ok\x94\r\n[Configura\xE7\xF5"
        "es]\r\nComPort=X7\r\nReceberProg=0\r\n");
    f.close();

    TConfiguracaoProg c = TConfiguracaoProg::le(pasta);
    EXPECT_EQ(c.ComPort, "X7");
    EXPECT_EQ(c.numeroDaPorta(), 1);  // not a number
    EXPECT_FALSE(c.ReceberProg);
    c.ComPort = "3";
    c.Idioma = TConfiguracaoProg::kEspanhol;
    c.grava(pasta);

    // The other section comes back byte for byte, ComPort changes in place, and Idioma, absent
    // before, is added as the last key of its section.
    EXPECT_EQ(conteudo(pasta + "Prog.INI"), QByteArray("[Outra]\r\nNota=\x80 \x93ok\x94\r\n[Configura\xE7\xF5"
                                                       "es]\r\nComPort=3\r\nReceberProg=0\r\nIdioma=espanhol\r\n"));
    const TConfiguracaoProg relida = TConfiguracaoProg::le(pasta);
    EXPECT_EQ(relida.numeroDaPorta(), 3);
    EXPECT_TRUE(relida.espanhol());
}

TEST(TConfiguracaoProg, OnlyAChangeFromAChosenLanguageAsksToRestart) {
    EXPECT_FALSE(perguntaReinicio("", "portugues"));
    EXPECT_FALSE(perguntaReinicio("", "espanhol"));
    EXPECT_FALSE(perguntaReinicio("portugues", "portugues"));
    EXPECT_TRUE(perguntaReinicio("portugues", "espanhol"));
    EXPECT_TRUE(perguntaReinicio("espanhol", "portugues"));
}

}  // namespace
