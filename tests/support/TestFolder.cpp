/*
 * Writes a Latin-1 config.ini, then sets the home variable to its folder. That variable belongs to
 * the whole process, so two of these objects must not overlap: the first destroyed unsets it for
 * both.
 */
#include "support/TestFolder.h"

#include <QFile>

#include "data/TConfigArquivoIniDAO.h"
#include "platform/EnvironmentVariables.h"

using namespace dados;

namespace testsupport {

TestFolder::TestFolder(const TestDatabase& database) {
    QFile ini(path() + "config.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write(QString::fromUtf8("[CONFIGURAÇÕES]\r\nDB_IP=\r\nPATH_DB=").toLatin1() + database.folder().toLatin1() +
              "\r\n");
    qputenv(platform::env::kHome.name, m_dir.path().toLocal8Bit());
    TConfigArquivoIniDAO::FreeInstance();
}

TestFolder::~TestFolder() {
    TConfigArquivoIniDAO::FreeInstance();
    qunsetenv(platform::env::kHome.name);
}

// Appending works because the file's only section is the last one.
void TestFolder::addConfigLine(const QString& line) {
    QFile ini(path() + "config.ini");
    ini.open(QIODevice::Append);
    ini.write(line.toLatin1() + "\r\n");
}

}  // namespace testsupport
