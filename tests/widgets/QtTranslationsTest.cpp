/*
 * Loads the Qt translations through the platform helper, then reads three standard button labels
 * back from a dialog button box, skipping where the Brazilian catalogue is missing.
 */
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>

#include "platform/QtTranslations.h"
#include "support/SalvaImagem.h"

// Qt's standard buttons speak Portuguese once the translations are loaded.
TEST(QtTranslationsTest, StandardButtonsSpeakPortuguese) {
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_pt_BR.qm"))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    ASSERT_TRUE(platform::loadQtTranslations());
    // Created after the load, so the button texts are looked up with the translations already in
    // place.
    QDialogButtonBox caixa(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // Drops the mnemonic marker, so a label such as "&Sim" compares equal to "Sim".
    const auto texto = [&](QDialogButtonBox::StandardButton b) { return caixa.button(b)->text().remove('&'); };
    EXPECT_EQ(texto(QDialogButtonBox::Yes), "Sim");
    EXPECT_EQ(texto(QDialogButtonBox::No), QString::fromUtf8("Não"));
    EXPECT_EQ(texto(QDialogButtonBox::Cancel), "Cancelar");
    salvaImagem(caixa, "QDialogButtonBox-pt_BR.png");
}
