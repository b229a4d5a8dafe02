/*
 * Reads one path from config.ini and makes it absolute, giving an empty string without the file or
 * a value.
 */
#include "programmer/ArquivoCAPaineis.h"

#include <QDir>
#include <QFile>

#include "platform/IniFile.h"

namespace programador {

QString ArquivoCAPaineis(const QString& pastaPrograma) {
    const QDir pasta(pastaPrograma);
    const QString ini = pasta.filePath(QStringLiteral("config.ini"));
    if (!QFile::exists(ini)) return {};
    const QString arquivo =
        platform::IniFile(ini).readString(QString::fromUtf8("CONFIGURAÇÕES"), kChaveArquivoCAPaineis, {}).trimmed();
    // Empty is handled apart because absoluteFilePath of an empty name gives the folder itself.
    return arquivo.isEmpty() ? QString() : QDir::cleanPath(pasta.absoluteFilePath(arquivo));
}

}  // namespace programador
