/*
 * Fills a list with version details, but only when the asked file is the running program itself;
 * the values come from the build and the application path, not from the file's contents.
 */
#include "link/InfoVersao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

#include "platform/VersaoPrograma.h"

namespace enlace {

bool LeInfoVersao(const QString& arquivo, QStringList& lista) {
    const QFileInfo info(arquivo);
    if (!info.exists()) {
        lista << QStringLiteral("Arquivo não encontrado");
        return false;
    }
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    // Canonical paths resolve symbolic links, so a link to the program also matches. Another file
    // returns false with the list untouched.
    if (info.canonicalFilePath() != programa.canonicalFilePath()) return false;
    const QString versao = QString::fromLatin1(platform::kVersaoArquivo);
    // CompanyName, FileDescription, FileVersion, InternalName, LegalCopyright,
    // OriginalFilename, ProductName, ProductVersion, Comments.
    lista << QString() << QString() << versao << programa.completeBaseName() << QString() << programa.fileName()
          << QString() << versao << QString();
    lista << "Plataforma (OS): " + QSysInfo::kernelType();
    return true;
}

}  // namespace enlace
