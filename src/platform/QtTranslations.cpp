#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool loadQtTranslations() {
    auto* translations = new QTranslator(QCoreApplication::instance());
    // "qt" gathers the catalogues of every Qt module installed (qtbase first).
    if (translations->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qt"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translations))
        return true;
    delete translations;
    return false;
}

}  // namespace platform
