/*
 * Checks the helpers that shape what may be typed into a field, and the building of the serial
 * port list. A hint is joined to its length limit, a filter judges characters one at a time or
 * across a whole text, and numeric text is brought into a range. The table tests name a failing
 * row by its character code or its text.
 */
#include <gtest/gtest.h>

#include "moduleprogrammer/ListaPortasSeriais.h"
#include "moduleprogrammer/RegrasDeCampo.h"

using namespace t520;

namespace {

TEST(RegrasDeCampo, HintGetsTheLength) {
    EXPECT_EQ(dicaComLimite("Conta do módulo", 4), "Conta do módulo\n4 caracteres permitidos.");
    EXPECT_EQ(dicaComLimite("", 32), "32 caracteres permitidos.");
}

TEST(RegrasDeCampo, KeyFilters) {
    struct Caso {
        Filtro filtro;
        QChar tecla;
        // std::nullopt means the key is refused; a value is what the key turns into, which can
        // differ from the key typed, as 'b' becomes 'B'.
        std::optional<QChar> resultado;
    };
    const Caso casos[] = {
        {Filtro::Conta, 'A', std::nullopt},
        {Filtro::Conta, 'b', 'B'},
        {Filtro::Conta, 'F', 'F'},
        {Filtro::Conta, 'g', std::nullopt},
        {Filtro::Conta, '7', '7'},
        {Filtro::Digitos, 'b', std::nullopt},
        {Filtro::Digitos, '0', '0'},
        {Filtro::Digitos, QChar(8), QChar(8)},
        {Filtro::Livre, QChar(0x20AC), QChar(0x20AC)},  // the euro sign is in Windows-1252
        {Filtro::Livre, QChar(0x0141), std::nullopt},   // Ł is not
        {Filtro::Livre, QChar(0xFF), std::nullopt},
        {Filtro::Livre, '?', '?'},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.tecla.unicode()));
        EXPECT_EQ(filtraTecla(c.filtro, c.tecla), c.resultado);
    }
    // Refused characters drop out without rejecting the rest: 'a' goes, 'b' and 'c' are raised to
    // capitals, '1' stays.
    EXPECT_EQ(filtraTexto(Filtro::Conta, "abc1"), "BC1");
}

TEST(RegrasDeCampo, LimitsReadTheTextAsADecimalNumber) {
    struct Caso {
        Limite limite;
        const char* texto;
        const char* resultado;
    };
    const Caso casos[] = {
        {Limite::De1a255, "300", "255"}, {Limite::De1a255, "256", "255"}, {Limite::De1a255, "255", "255"},
        {Limite::De1a255, "0", "1"},     {Limite::De1a255, "00", "1"},    {Limite::De1a255, "05", "5"},
        {Limite::De1a255, "100", "100"}, {Limite::De1a255, "", ""},       {Limite::De0a255, "0", "0"},
        {Limite::De0a255, "999", "255"}, {Limite::De0a255, "007", "7"},   {Limite::Nenhum, "0050", "0050"},
    };
    // Empty text stays empty instead of becoming "1", so a field can be cleared while typing.
    for (const Caso& c : casos) EXPECT_EQ(limita(c.limite, c.texto), c.resultado) << c.texto;
}

TEST(ListaPortasSeriais, ComNumbersWithASpaceFromTheMachineAndTheMap) {
    const platform::MapaDePortas mapa{{7, "/dev/pts/9"}, {8, "/dev/pts/missing"}};
    const auto existe = [](const QString& d) { return d == "/dev/pts/9"; };
    // The COM number is one above the ttyS index, so ttyS1 gives COM 2; ttyUSB0 yields no entry,
    // and mapped port 8 is left out because existe denies its device.
    EXPECT_EQ(listaPortasSeriais(mapa, {"/dev/ttyS1", "/dev/ttyUSB0"}, existe), QStringList({"COM 2", "COM 7"}));
}

}  // namespace
