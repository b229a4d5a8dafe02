/*
 * Checks three independent text helpers: breaking and ending hints, replacing text, and listing a
 * file's version information. The first two compare strings only, while the last reads real files,
 * among them the running test program itself.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "link/FormataHint.h"
#include "link/InfoVersao.h"
#include "link/SubstituiTexto.h"
#include "platform/VersaoPrograma.h"

using namespace enlace;

TEST(TextosEnlaceTest, LongHintsBrokenNearEvery50CharactersAndEnded) {
    QString longo;
    for (int i = 0; i < 24; ++i) longo += "abcd ";  // 120 characters, a blank every 5
    longo.chop(1);
    const QString h = FormataHint(longo);
    EXPECT_EQ(h.count(u'\n'), 2);
    EXPECT_EQ(h.indexOf(u'\n'), 54);  // the first blank at or after 50
    // Blanks sit at 4, 9, 14 and so on, so 49 falls one short of the limit and 54 is taken.
    // Counting again from there gives 104, and the 14 characters left need no break.
    EXPECT_EQ(h.indexOf(u'\n', 55), 104);
    EXPECT_TRUE(h.endsWith("abcd."));

    // In the last case the blank at 49 comes too early, so the break falls on the one at 80.
    const struct {
        QString hint, esperado;
    } casos[] = {
        {"Curto", "Curto."},
        {"Pronto!", "Pronto!"},
        {"Pergunta?", "Pergunta?"},
        {QString(70, u'x'), QString(70, u'x') + "."},  // no blank: no break
        // 20 characters after the first break: no second one
        {QString(49, u'a') + " " + QString(30, u'b') + " " + QString(19, u'c') + ".",
         QString(49, u'a') + " " + QString(30, u'b') + "\n" + QString(19, u'c') + "."},
    };
    for (const auto& c : casos) EXPECT_EQ(FormataHint(c.hint), c.esperado) << c.hint.toStdString();
}

TEST(TextosEnlaceTest, ReplacesFirstOrEveryOccurrence) {
    using O = TOpcaoSubstituicao;
    // The new text contains the searched text, so the search has to go on after the inserted part;
    // otherwise replacing all would never end. Ignoring case alone still replaces one occurrence.
    const struct {
        TOpcoesSubstituicao opcoes;
        QString esperado;
    } casos[] = {
        {{}, "xKRVkrv KRV"},
        {O::Todas, "xKRVkrv xKRV"},
        {O::IgnoraCaixa, "xKRVkrv KRV"},
        {O::Todas | O::IgnoraCaixa, "xKRVxKRV xKRV"},
    };
    for (const auto& c : casos) EXPECT_EQ(SubstituiTexto("KRVkrv KRV", "KRV", "xKRV", c.opcoes), c.esperado);
    EXPECT_EQ(SubstituiTexto("abc", "", "x", O::Todas), "abc");
}

TEST(TextosEnlaceTest, VersionInformationOfTheProgramsOwnFile) {
    QStringList lista;
    EXPECT_FALSE(LeInfoVersao("/nao/existe.exe", lista));
    // The two failures differ: a missing file leaves a message in the list, a file without version
    // information leaves it empty.
    EXPECT_EQ(lista, QStringList{QString::fromUtf8("Arquivo não encontrado")});

    lista.clear();
    EXPECT_FALSE(LeInfoVersao(VELTRACOM_TESTS_DIR "/CMakeLists.txt", lista));  // no version information
    EXPECT_TRUE(lista.isEmpty());

    ASSERT_TRUE(LeInfoVersao(QCoreApplication::applicationFilePath(), lista));
    ASSERT_GE(lista.size(), 10);
    EXPECT_EQ(lista[2], platform::kVersaoArquivo);  // FileVersion, the third entry the title reads
    EXPECT_EQ(lista[7], platform::kVersaoArquivo);  // ProductVersion
    EXPECT_TRUE(lista.last().startsWith("Plataforma (OS): "));
}
