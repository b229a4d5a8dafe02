/*
 * Checks how the programmer port is chosen from the ini text and the device port, and when that
 * text is reported as invalid.
 */
#include <gtest/gtest.h>

#include "data/PortaProgramador.h"

using namespace dados;

TEST(PortaProgramador, ConfigIniNamesThePortOrTheDevicePortPlusOneServes) {
    // An empty text means device port plus one and is no error, while 0, 65536, abc and -5 give
    // 2034 from 2033 with iniInvalido set.
    struct {
        const char* ini;
        int portaDispositivos;
        quint16 porta;
        bool iniInvalido;
    } const casos[] = {
        {"", 2033, 2034, false},       {"", 5000, 5001, false},   {"4000", 2033, 4000, false},
        {"65535", 2033, 65535, false}, {"1", 2033, 1, false},     {"0", 2033, 2034, true},
        {"65536", 2033, 2034, true},   {"abc", 2033, 2034, true}, {"-5", 2033, 2034, true},
    };
    for (const auto& c : casos) {
        TConfigArquivoIni ini("/db/");
        ini.PortaProgramador = c.ini;
        TConfiguracoes config;
        config.setPorta(c.portaDispositivos);
        const TPortaProgramador resultado = PortaProgramador(ini, config);
        EXPECT_EQ(resultado.porta, c.porta) << '"' << c.ini << "\" " << c.portaDispositivos;
        EXPECT_EQ(resultado.iniInvalido, c.iniInvalido) << '"' << c.ini << '"';
    }
}
