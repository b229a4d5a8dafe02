/*
 * Checks that COM numbers are mapped to device paths from one section of an INI file, and that a
 * missing file gives an empty map.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/IniFile.h"
#include "platform/PortasSeriaisIni.h"

using namespace platform;

TEST(PortasSeriaisIni, ComNumbersMappedInConfigIni) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("config.ini");
    QFile arq(caminho);
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.write(
        "[CONFIGURA\xC7\xD5"
        "ES]\r\nDB_IP=\r\nCOM4=/dev/elsewhere\r\n"
        "[PORTAS_SERIAIS]\r\nCOM1=/dev/pts/5\r\ncom3=/dev/ttyUSB0\r\nCOM2=\r\nCOM0=/dev/zero\r\n"
        "COM257=/dev/null\r\nCOM256=/dev/pts/9\r\n");
    arq.close();
    // COM4 is in another section, COM2 has no path, and 0 and 257 are out of range.
    const MapaDePortas esperado{{1, "/dev/pts/5"}, {3, "/dev/ttyUSB0"}, {256, "/dev/pts/9"}};
    EXPECT_EQ(leMapaDePortas(IniFile(caminho)), esperado);
    EXPECT_TRUE(leMapaDePortas(IniFile(dir.filePath("missing.ini"))).isEmpty());
}
