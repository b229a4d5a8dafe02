#pragma once

#include <QString>
#include <QStringList>

namespace enlace {

// The version information of a program file, added to `lista`: the values of
// "CompanyName", "FileDescription", "FileVersion", "InternalName",
// "LegalCopyright", "OriginalFilename", "ProductName", "ProductVersion" and
// "Comments" in that order (empty where the build has none), then
// "Plataforma (OS): " and the platform. Only this suite's programs carry it:
// their files hold no version resource, so the build's version stands for the
// program's own file. "Arquivo não encontrado" and false for a missing file;
// false for any other file.
bool LeInfoVersao(const QString& arquivo, QStringList& lista);

}  // namespace enlace
