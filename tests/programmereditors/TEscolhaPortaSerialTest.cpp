/*
 * Checks the serial port chooser from listing to opening, with a fake cable port that records the
 * calls it gets. Port names become entries with a space before the number, an entry is turned back
 * into its number, and choosing then confirming takes the port through close, number, speed and
 * open in that order. When a list has nothing to choose, the last test checks which reason the
 * user is given.
 */
#include <gtest/gtest.h>

#include "PortaCaboFalsa.h"
#include "programmer/modules/TEscolhaPortaSerial.h"

using namespace programador;

TEST(TEscolhaPortaSerial, EntradasSoDasPortasComNumero) {
    EXPECT_EQ(TEscolhaPortaSerial::Entradas({"COM3", "COM12", "/dev/ttyUSB0", "COM128"}),
              (QStringList{"COM 3", "COM 12", "COM 128"}));
    EXPECT_TRUE(TEscolhaPortaSerial::Entradas({}).isEmpty());
}

// Zero stands for an entry without a number, as "COM " gives; a repeated prefix, as in "com com
// 7", does not hide the 7.
TEST(TEscolhaPortaSerial, NumeroDaEntrada) {
    struct Caso {
        const char* entrada;
        int numero;
    };
    for (const Caso& c :
         {Caso{"COM 3", 3}, Caso{"COM 12", 12}, Caso{"COM 128", 128}, Caso{"com com 7", 7}, Caso{"COM ", 0}})
        EXPECT_EQ(TEscolhaPortaSerial::NumeroDaEntrada(c.entrada), c.numero) << c.entrada;
}

TEST(TEscolhaPortaSerial, EscolherFechaEDefineOkAbreNaVelocidadeDoCabo) {
    PortaCaboFalsa porta;
    TEscolhaPortaSerial escolha(porta);
    EXPECT_FALSE(escolha.confirma(250000)) << "nothing chosen";
    escolha.escolhe("COM 4");
    EXPECT_FALSE(porta.aberta);
    EXPECT_EQ(porta.numero, 4);
    EXPECT_TRUE(escolha.confirma(250000));
    // Choosing closes the port and sets its number; the opening waits for confirma, so the port
    // was still closed after escolhe.
    EXPECT_EQ(porta.passos, (QStringList{"fecha", "porta 4", "velocidade 250000", "abre"}));
    porta.livre = false;
    EXPECT_FALSE(escolha.confirma(250000));
}

// An empty chooser says why: no port at all, ports this user may not open,
// or ports without a COM number; a list with a COM port needs no word.
TEST(TEscolhaPortaSerial, MotivoSemPortas) {
    // One refused path separates the two reasons: /dev/ttyUSB0 alone blames permission, but beside
    // /dev/ttyACM0, which may be opened, the missing mapping is blamed.
    const auto acessivel = [](const QString& caminho) { return caminho != "/dev/ttyUSB0"; };
    const struct {
        QStringList portas;
        const char* titulo;  // empty: entries to choose
        const char* dica;
    } casos[] = {
        {{"COM1", "/dev/ttyUSB0"}, "", ""},
        {{}, "Nenhuma porta serial foi encontrada neste computador.", "COM1=/dev/ttyUSB0"},
        {{"/dev/ttyUSB0"}, "Sem permissão para abrir as portas seriais (/dev/ttyUSB0).", "pertencer ao grupo"},
        {{"/dev/ttyACM0", "/dev/ttyUSB0"},
         "Nenhuma porta COM está mapeada para as portas seriais (/dev/ttyACM0, /dev/ttyUSB0).",
         "[PORTAS_SERIAIS] do config.ini, por exemplo COM1=/dev/ttyACM0"},
    };
    for (const auto& c : casos) {
        const auto motivo = TEscolhaPortaSerial::MotivoSemPortas(c.portas, acessivel);
        SCOPED_TRACE(c.portas.join(' ').toStdString());
        if (QString::fromUtf8(c.titulo).isEmpty()) {
            EXPECT_FALSE(motivo);
            continue;
        }
        ASSERT_TRUE(motivo);
        EXPECT_EQ(motivo->titulo, QString::fromUtf8(c.titulo));
        EXPECT_TRUE(motivo->dica.contains(QString::fromUtf8(c.dica))) << motivo->dica.toStdString();
    }
}
