/*
 * Pins down how COM names turn into Linux device paths, which ports are offered, and which one is
 * chosen automatically. A MapaDePortas entry takes precedence over the fixed rule that COMn is
 * /dev/ttyS(n-1), and the list and the automatic choice follow the same precedence.
 */
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include "platform/SerialPorts.h"

using namespace platform;

namespace {

TEST(SerialPorts, ComNamesMapToDevices) {
    const MapaDePortas mapa{{3, "/dev/pts/7"}};
    struct Case {
        QString nome;
        QString dispositivo;  // empty: refused
    };
    const Case cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"com2", "/dev/ttyS1"},
        {"COM3", "/dev/pts/7"},
        {"COM256", "/dev/ttyS255"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"COM0", ""},
        {"COM", ""},
        {"COM01", ""},
        {"COM257", ""},
        {"COM1a", ""},
        {" COM1", ""},
        {"ttyS0", ""},
        {"", ""},
        {"COM-1", ""},
    };
    for (const Case& c : cases) {
        const PortaSerial porta = dispositivoDaPorta(c.nome, mapa);
        EXPECT_EQ(porta.dispositivo, c.dispositivo) << c.nome.toStdString();
        EXPECT_EQ(porta.ok(), !c.dispositivo.isEmpty());
        // A result carries either a device or an error text, not both and not neither.
        EXPECT_EQ(porta.erro.isEmpty(), porta.ok()) << c.nome.toStdString();
    }
}

TEST(SerialPorts, ListAndAutomaticChoice) {
    // COM2 and COM4 come from this mapping and COM1 from ttyS0. ttyUSB0 is listed once, as COM4,
    // while ttyACM0 has no COM number and keeps its path.
    const MapaDePortas mapa{{2, "/dev/pts/5"}, {4, "/dev/ttyUSB0"}, {7, "/dev/pts/99"}};
    const auto existe = [](const QString& caminho) { return caminho != "/dev/pts/99"; };
    const QStringList daMaquina{"/dev/ttyS3", "/dev/ttyUSB0", "/dev/ttyS0", "/dev/ttyACM0"};

    // ttyS3 would be COM4, which the mapping gives to ttyUSB0; an absent mapped device is not offered.
    EXPECT_EQ(portasDisponiveis(mapa, daMaquina, existe),
              QStringList({"COM1", "COM2", "COM4", "/dev/ttyACM0", "/dev/ttyS3"}));
    EXPECT_EQ(escolhaAutomatica(mapa, daMaquina, existe), "COM1");
    // Without ttyS0 the lowest COM port is the mapped COM2. A device known only by its path is not
    // picked, hence nullopt below.
    EXPECT_EQ(escolhaAutomatica(mapa, {"/dev/ttyACM0"}, existe), "COM2");
    EXPECT_EQ(escolhaAutomatica({}, {"/dev/ttyACM0"}, existe), std::nullopt);
    EXPECT_EQ(escolhaAutomatica({}, {}, existe), std::nullopt);
}

TEST(SerialPorts, MappedDeviceCountsWhenItExistsOnDisk) {
    // An ordinary file will do, since only existence counts here. It has to be opened first,
    // because that creates it and settles its name.
    QTemporaryFile pty;
    ASSERT_TRUE(pty.open());
    const MapaDePortas mapa{{5, pty.fileName()}, {6, pty.fileName() + ".gone"}};
    EXPECT_EQ(portasDisponiveis(mapa, {}), QStringList{"COM5"});
    EXPECT_EQ(escolhaAutomatica(mapa, {}), "COM5");
    dispositivosDaMaquina();  // the machine's list can be read
}

}  // namespace
