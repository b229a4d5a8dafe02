/*
 * Passes argument lists to LeLinhaDeComando and checks the record it returns. The first test
 * builds each expected record with direto, or takes a default one where direct work must not
 * start, and confere compares eight fields. confere leaves out the relay port and host, so the
 * second test checks those two against a table of its own.
 */
#include <gtest/gtest.h>

#include "programmer/LinhaDeComando.h"

using namespace programador;

namespace {

struct Caso {
    const char* nome;
    QStringList argumentos;
    TLinhaDeComando esperado;
};

// Sets ModoDireto in every record, so a case expecting local work uses TLinhaDeComando{} instead.
// PortaRelay and HostRelay keep their defaults here.
TLinhaDeComando direto(const QString& id, bool fone, const QString& nome, quint8 versao, int produto,
                       const QString& linha, bool monitor = false) {
    TLinhaDeComando l;
    l.ModoDireto = true;
    l.ModoMonitor = monitor;
    l.ModoFone = fone;
    l.IdDispositivo = id;
    l.NomeCliente = nome;
    l.VersaoParametro = versao;
    l.Produto = produto;
    l.LinhaComando = linha;
    return l;
}

void confere(const TLinhaDeComando& lido, const TLinhaDeComando& esperado, const char* nome) {
    EXPECT_EQ(lido.ModoDireto, esperado.ModoDireto) << nome;
    EXPECT_EQ(lido.ModoMonitor, esperado.ModoMonitor) << nome;
    EXPECT_EQ(lido.ModoFone, esperado.ModoFone) << nome;
    EXPECT_EQ(lido.IdDispositivo, esperado.IdDispositivo) << nome;
    EXPECT_EQ(lido.NomeCliente, esperado.NomeCliente) << nome;
    EXPECT_EQ(lido.VersaoParametro, esperado.VersaoParametro) << nome;
    EXPECT_EQ(lido.Produto, esperado.Produto) << nome;
    EXPECT_EQ(lido.LinhaComando, esperado.LinhaComando) << nome;
}

TEST(LinhaDeComando, SwitchVectors) {
    const QString imei = "356000000000005";
    // Arguments are taken from left to right, each seeing only what came before it. "2.3" is
    // stored as 0x23, one digit per nibble, and the same model text gives product 5 under version
    // 2.3 but 161 once 3.0 has been read. LinhaComando joins the arguments with no separator and
    // starts over at -IKRV, yet in the last case ModoFone stays false from the earlier -PKRV2034.
    const Caso casos[] = {
        {"no arguments: local work, telephone mode", {}, TLinhaDeComando{}},
        {"the console's line",
         {"-IKRV" + imei, "-PKRV2035", "-NKRVLoja Centro", "-VKRV2.3", "-TKRVZENTRA20/ORVEL"},
         direto(imei, false, "Loja Centro", 0x23, 5,
                "-IKRV" + imei + "-PKRV2035-NKRVLoja Centro-VKRV2.3-TKRVZENTRA20/ORVEL")},
        {"version 3.0 before the model",
         {"-IKRV" + imei, "-VKRV3.0", "-TKRVZENTRA20/ORVEL"},
         direto(imei, true, "", 0x30, 161, "-IKRV" + imei + "-VKRV3.0-TKRVZENTRA20/ORVEL")},
        {"-VKRV after -TKRV: the model is read with version 0",
         {"-IKRV" + imei, "-TKRVZENTRA20/ORVEL", "-VKRV3.0"},
         direto(imei, true, "", 0x30, 5, "-IKRV" + imei + "-TKRVZENTRA20/ORVEL-VKRV3.0")},
        {"Ethernet at 3.x",
         {"-IKRVAABBCCDDEEFF", "-VKRV3.1", "-TKRVZENTRA20ETHERNET"},
         direto("AABBCCDDEEFF", true, "", 0x31, 163, "-IKRVAABBCCDDEEFF-VKRV3.1-TKRVZENTRA20ETHERNET")},
        {"-pkrvfone in lower case counts", {"-IKRV1", "-pkrvfone"}, direto("1", true, "", 0, 0, "-IKRV1-pkrvfone")},
        {"-ikrv in lower case does not", {"-ikrv123"}, TLinhaDeComando{}},
        {"-MKRVt opens the monitor", {"-IKRV1", "-MKRVt"}, direto("1", true, "", 0, 0, "-IKRV1-MKRVt", true)},
        {"-MKRVTX does not", {"-IKRV1", "-MKRVTX"}, direto("1", true, "", 0, 0, "-IKRV1-MKRVTX")},
        {"an identifier of 35 characters is cut to 30",
         {"-IKRV" + QString(35, '7')},
         direto(QString(30, '7'), true, "", 0, 0, "-IKRV" + QString(35, '7'))},
        {"-IKRV replaces what was joined before it", {"-PKRV2034", "-IKRV9"}, direto("9", false, "", 0, 0, "-IKRV9")},
    };
    for (const Caso& c : casos) confere(LeLinhaDeComando(c.argumentos), c.esperado, c.nome);
}

// The relay's port and host count wherever they stand: the console writes
// -IKRV first and -PKRV second.
TEST(LinhaDeComando, RelayPortAndHost) {
    // An empty optional means that the argument gave no value to use. A port must fit 16 bits, so
    // 70000 is refused. Even an unusable -PKRV such as "abc" turns telephone mode off; only FONE,
    // or no -PKRV at all, leaves it on.
    struct CasoRelay {
        QStringList argumentos;
        std::optional<quint16> porta;
        bool fone;
        std::optional<QString> host;
    } casos[] = {
        {{"-IKRV1", "-PKRV2040", "-NKRVx", "-HKRV10.0.0.5"}, 2040, false, "10.0.0.5"},
        {{"-HKRVreceptor", "-pkrv2041"}, 2041, false, "receptor"},
        {{"-PKRVFONE"}, std::nullopt, true, std::nullopt},         // telephone: the port stays CONFIG's
        {{"-PKRVabc"}, std::nullopt, false, std::nullopt},         // not a number: CONFIG's port
        {{"-PKRV70000"}, std::nullopt, false, std::nullopt},       // not a port
        {{"-PKRV1234567890"}, std::nullopt, false, std::nullopt},  // eight characters read: 12345678
        {{"-IKRV1", "-HKRV"}, std::nullopt, true, std::nullopt},   // an empty host: the socket's own
    };
    for (const CasoRelay& c : casos) {
        const TLinhaDeComando l = LeLinhaDeComando(c.argumentos);
        // These rows have no name, so the joined arguments identify the failing one.
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        EXPECT_EQ(l.PortaRelay, c.porta);
        EXPECT_EQ(l.ModoFone, c.fone);
        EXPECT_EQ(l.HostRelay, c.host);
    }
}

}  // namespace
