#include <gtest/gtest.h>

#include "PortaCaboFalsa.h"
#include "programmer/modules/TEscolhaPortaSerial.h"

using namespace programador;

TEST(TEscolhaPortaSerial, EntradasSoDasPortasComNumero) {
    EXPECT_EQ(TEscolhaPortaSerial::Entradas({"COM3", "COM12", "/dev/ttyUSB0", "COM128"}),
              (QStringList{"COM 3", "COM 12", "COM 128"}));
    EXPECT_TRUE(TEscolhaPortaSerial::Entradas({}).isEmpty());
}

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
    EXPECT_EQ(porta.passos, (QStringList{"fecha", "porta 4", "velocidade 250000", "abre"}));
    porta.livre = false;
    EXPECT_FALSE(escolha.confirma(250000));
}
