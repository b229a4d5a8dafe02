#include <gtest/gtest.h>

#include "console/TListaFiltro.h"

using namespace console;
using T = TListaFiltro::TTipo;

// What each list's "Adicionar" adds and when it may, as one table: a list
// already holding "007", "0012" and "3130".
TEST(TListaFiltroTest, AdicionarPorLista) {
    const struct {
        T tipo;
        const char* digitado;
        QChar qualificador;
        bool chave;
        const char* entrada;
        bool pode;
    } casos[] = {
        {T::ZonasUsuarios, "7", {}, true, "007", false},  // present already
        {T::ZonasUsuarios, "8", {}, true, "008", true},
        {T::ZonasUsuarios, "8", {}, false, "008", false},  // switch off
        {T::Contas, "12", {}, true, "0012", false},
        {T::Contas, "", {}, true, "0000", true},
        {T::Contas, "a1", {}, true, "00a1", true},
        {T::Contas, "13", {}, false, "0013", false},
        {T::EventosExternos, "130", '3', false, "3130", false},  // present already
        {T::EventosExternos, "130", '1', false, "1130", true},   // no switch needed
        {T::EventosExternos, "13", '3', true, "313", false},     // three digits needed
        {T::EventosExternos, "", '1', true, "1", false},
    };
    for (const auto& c : casos) {
        TListaFiltro lista(c.tipo);
        lista.Adiciona(lista.Entrada(c.tipo == T::EventosExternos ? "130" : c.tipo == T::Contas ? "12" : "7", '3'));
        EXPECT_EQ(lista.Entrada(c.digitado, c.qualificador), c.entrada) << c.digitado;
        EXPECT_EQ(lista.PodeAdicionar(c.digitado, c.chave, c.qualificador), c.pode) << c.entrada;
    }
}

// Added entries are ticked; the account list stays sorted, the others keep
// the order of adding; the device accounts come unticked; select all or none.
TEST(TListaFiltroTest, OrdemMarcasESelecao) {
    TListaFiltro contas(T::Contas);
    contas.AdicionaDesmarcadas({"B002", "A001", "B002"});
    contas.Adiciona(contas.Entrada("12"));
    ASSERT_EQ(contas.Entradas().size(), 3);
    EXPECT_EQ(contas.Entradas()[0].texto, "0012");
    EXPECT_EQ(contas.Marcadas(), QStringList({"0012"}));
    contas.MarcaTodas(true);
    EXPECT_EQ(contas.Marcadas(), QStringList({"0012", "A001", "B002"}));
    contas.MarcaTodas(false);
    EXPECT_FALSE(contas.AlgumaMarcada());

    TListaFiltro zonas(T::ZonasUsuarios);
    zonas.Adiciona("009");
    zonas.Adiciona("001");
    EXPECT_EQ(zonas.Marcadas(), QStringList({"009", "001"}));
}

TEST(TListaFiltroTest, TeclasDaConta) {
    for (const QChar c : QString("09?:AZaz\b")) EXPECT_TRUE(TeclaDeContaAceita(c)) << int(c.unicode());
    for (const QChar c : QString(", -@[é")) EXPECT_FALSE(TeclaDeContaAceita(c)) << int(c.unicode());
}
