/*
 * Pins the programmer's lookup tables and small decisions: which windows a product opens, its name
 * and cable speed, what the new-client button does, whether a login is asked for, and the date
 * names. The functions are called with plain values and need no database, link or window. Unlisted
 * products are covered too: they give no windows, or their own number as the name.
 */
#include <gtest/gtest.h>

#include "programmer/DecisaoLogin.h"
#include "programmer/FormatosProgramador.h"
#include "programmer/JanelasPorProduto.h"
#include "programmer/ProdutosProgramador.h"

using namespace programador;

namespace {

TEST(JanelasPorProduto, DirectWorkByProductAndMode) {
    struct Caso {
        int produto;
        quint8 versao;
        // The three strings are the editor, the monitor and the diagnosis window; an empty one
        // means that window is not opened.
        TJanelasProduto editor, monitor;
    };
    const QString diag = "TfrmDiagnosticoETHERNET";
    // Version changes the outcome only for product 6 here: 0x29 still opens TfrmCadCliente, while
    // 0x30 opens TfrmCadZentraEthernetV3. The monitor stays the same for both. Products 2 and 0
    // open nothing in either mode.
    const Caso casos[] = {
        {4, 0x10, {"TfrmCadCliente", "", diag}, {"", "TFrmMonitorarZentra20", ""}},
        {43, 0x20, {"TfrmCadCliente", "", diag}, {"", "TFrmMonitorarZentra20", ""}},
        {6, 0x29, {"TfrmCadCliente", "", diag}, {"", "TFrmMonitorarZentra20", ""}},
        {6, 0x30, {"TfrmCadZentraEthernetV3", "", diag}, {"", "TFrmMonitorarZentra20", ""}},
        {7, 0x10, {"TFrmCadReceptora", "", ""}, {}},
        {8, 0x10, {"TFrmCadT520Eth", "", ""}, {}},
        {160, 0x40, {"TfrmCadZentra32", "", ""}, {"", "TFrmMonitorarZentra32", ""}},
        {161, 0x50, {"TfrmCadZentrasV3", "", ""}, {"", "TFrmMonitorarZentra20v3", ""}},
        {162, 0x50, {"TfrmCadZentrasV3", "", ""}, {"", "TFrmMonitorarZentra8v3", ""}},
        {163, 0x50, {"TfrmCadZentraEthernetV3", "", ""}, {"", "TFrmMonitorarZentra20v3", ""}},
        {2, 0x10, {}, {}},
        {0, 0x10, {}, {}},
    };
    for (const Caso& c : casos) {
        // The version is cast to int because a quint8 would be streamed as a character.
        EXPECT_EQ(JanelasDiretas(c.produto, c.versao, false), c.editor) << c.produto << " v" << int(c.versao);
        EXPECT_EQ(JanelasDiretas(c.produto, c.versao, true), c.monitor) << c.produto << " v" << int(c.versao);
    }
}

TEST(JanelasPorProduto, ListAndNewClient) {
    // Product 2 opens an editor from the list, although direct work gives it no window.
    EXPECT_EQ(JanelasDaLista(2), (TJanelasProduto{"TFrmCadLK", "", ""}));
    EXPECT_EQ(JanelasDaLista(30), (TJanelasProduto{"TfrmCadCliente", "TFrmMonitorarZentra20", ""}));
    EXPECT_EQ(JanelasDaLista(162), (TJanelasProduto{"TfrmCadZentrasV3", "TFrmMonitorarZentra8v3", ""}));
    EXPECT_EQ(JanelasDaLista(99), TJanelasProduto{});
    EXPECT_EQ(JanelasNovoCliente(163), JanelasDaLista(163));
    // No version is passed here, so product 6 gets the editor that direct work gives it below
    // 0x30.
    EXPECT_EQ(JanelasNovoCliente(6), (TJanelasProduto{"TfrmCadCliente", "TFrmMonitorarZentra20", ""}));
}

TEST(ProdutosProgramador, NamesMenuSpeedAndNewAction) {
    EXPECT_EQ(NomeProduto(0, 17), "Zentra20 GPRS") << "0 on a stored row reads as 4";
    EXPECT_EQ(NomeProduto(0, 0), "0");
    EXPECT_EQ(NomeProduto(163, 1), "Zentra Ethernet 3.0");
    EXPECT_EQ(NomeProduto(99, 1), "99");
    // This one is an ASSERT because front() and back() below are undefined on an empty list.
    ASSERT_EQ(ModelosMenu().size(), 12u);
    EXPECT_EQ(ModelosMenu().front().produto, 161);
    EXPECT_EQ(ModelosMenu().back().produto, 2);
    EXPECT_EQ(VelocidadeCabo(43), 250000);
    EXPECT_EQ(VelocidadeCabo(161), 250000);
    EXPECT_EQ(VelocidadeCabo(5), 19200);
    EXPECT_EQ(AcaoNovo(kNenhumModelo, true), TAcaoNovo::EscolhaModelo);
    EXPECT_EQ(AcaoNovo(7, true), TAcaoNovo::EditorModulo);
    // The flag matters for 161, which goes to the device list when true and to a new client when
    // false.
    EXPECT_EQ(AcaoNovo(161, true), TAcaoNovo::ListaDispositivos);
    EXPECT_EQ(AcaoNovo(161, false), TAcaoNovo::NovoCliente);
}

TEST(ProdutosProgramador, IdentifierIsWhatComesBeforeTheFirstSeparator) {
    // The name after the identifier may hold the separator itself, so the cut is at the first one,
    // not the last.
    EXPECT_EQ(IdentificadorDaEntrada("356000000000005 - Loja - Centro"), "356000000000005");
    EXPECT_EQ(IdentificadorDaEntrada("AABBCCDDEEFF - Loja"), "AABBCCDDEEFF") << "a 12-character MAC";
    EXPECT_EQ(IdentificadorDaEntrada(""), "");
}

TEST(DecisaoLogin, ByPedeSenhaAndUsers) {
    struct Caso {
        const char* pedeSenha;
        bool semUsuarios;
        TDecisaoLogin esperado;
    };
    // Only "T" asks for a login, and only then does the lack of users matter; an empty or blank
    // value counts as no.
    const Caso casos[] = {
        {"F", false, TDecisaoLogin::Nenhum}, {"F", true, TDecisaoLogin::Nenhum},
        {"", false, TDecisaoLogin::Nenhum},  {" ", true, TDecisaoLogin::Nenhum},
        {"T", false, TDecisaoLogin::Login},  {"T", true, TDecisaoLogin::PrimeiroUsuario},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DecideLogin(c.pedeSenha, c.semUsuarios), c.esperado) << c.pedeSenha << c.semUsuarios;
    EXPECT_FALSE(PermiteConfiguracoes("011"));
    EXPECT_TRUE(PermiteConfiguracoes("100"));
    EXPECT_TRUE(PermiteConfiguracoes("")) << "without a login the settings are open";
}

TEST(FormatosProgramador, ShortNamesAreTheFirstThreeLettersOfTheLongOnes) {
    const TFormatos& f = Formatos();
    // left(3) counts QString characters, not UTF-8 bytes, so accented letters count as one. Index
    // 0 of the days is Sunday, and index 2 of the months is March.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(f.mesesCurtos[i], f.mesesLongos[i].left(3));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.diasCurtos[i], f.diasLongos[i].left(3));
    EXPECT_EQ(f.mesesLongos[2], QString::fromUtf8("Março"));
    EXPECT_EQ(f.diasLongos[0], "Domingo");
}

}  // namespace
