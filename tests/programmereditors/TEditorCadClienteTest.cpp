/*
 * Checks a client editor from both ends: bytes placed in the display image must show as the right
 * field values, and field changes must land as the right bytes in the outgoing image. A test fills
 * MatrizTela, calls exibe to decode it, then edits through the motor and reads MatrizPC. Editor
 * and fixture share one TEstadoProgramacao, so product, version and display bytes have to be set
 * before exibe.
 */
#include <gtest/gtest.h>

#include <QTime>

#include "campos/Enderecos.h"
#include "campos/Numeros.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TEditorCadCliente.h"

using namespace programador;
using campos::Posicao;
using campos::TTempoDuasUnidades;

namespace {

// A 70-block editor over a display image filled with 0xFF but for what a test sets.
struct Editor {
    Editor(int produto, quint8 versao) {
        estado.Produto = produto;
        estado.VersaoParametro = versao;
        estado.VersaoPainel = versao;
        estado.MatrizTela.fill(0xFF);
        estado.MatrizPC.fill(0xFF);
    }
    quint8& tela(int bloco, int offset) { return estado.MatrizTela[Posicao(bloco, offset)]; }
    quint8 pc(int bloco, int offset) const { return estado.MatrizPC[Posicao(bloco, offset)]; }

    // estado must come first: the editor is built on it, and motor is bound to what that editor
    // returns.
    enlace::TEstadoProgramacao estado;
    TEditorCadCliente editor{estado};
    campos::TMotorCampos& motor = editor.motor();
};

}  // namespace

TEST(TEditorCadCliente, ExibeEGravaOsCodigosDaImagem) {
    Editor e(4, 0x11);
    // The account is kept low byte first, so B4 12 reads as 12B4.
    e.tela(50, 0) = 0xB4;
    e.tela(50, 1) = 0x12;
    e.tela(36, 0) = 0x10;  // minute
    e.tela(36, 1) = 0x25;  // hour out of range
    e.tela(35, 0) = 205;
    e.editor.exibe(TQuadroEditor::kTodasPaginas);

    EXPECT_EQ(e.motor.texto("dbedtConta1"), "12B4");
    EXPECT_EQ(e.motor.valor("dtpHORA_AUTO_TESTE").toTime(), QTime(0, 0));
    // exibe also writes: the bad hour makes the whole time 00:00, and both bytes go to MatrizPC,
    // replacing the valid minute too.
    EXPECT_EQ(e.pc(36, 0), 0x00);
    EXPECT_EQ(e.pc(36, 1), 0x00) << "written back as 00:00";
    EXPECT_EQ(e.motor.valor("dbedtTempPGM01").value<TTempoDuasUnidades>(), (TTempoDuasUnidades{5, true}));
    EXPECT_EQ(e.editor.rotuloTempo("dbedtTempPGM01"), "segundos");

    e.motor.altera("edtNomeZona01", "PORTA");
    // Letters go in groups of three with the first two swapped: POR becomes OPR, and TA becomes AT
    // with 0xFF as filler.
    const QList<quint8> nome = {'O', 'P', 'R', 'A', 'T', 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < nome.size(); ++i) EXPECT_EQ(e.pc(2, 12 + i), nome[i]) << "2/" << 12 + i;

    e.motor.altera("dbedtFoneMonit1", "0800*12");
    // Four digits fill two bytes, second byte first, and 0xFF closes the group of three: 0800
    // gives 00 08 FF. The rest, *12, is B12F with B for the star and F as padding, so it gives 2F
    // B1 FF.
    const QList<quint8> fone = {0x00, 0x08, 0xFF, 0x2F, 0xB1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (int i = 0; i < fone.size(); ++i) EXPECT_EQ(e.pc(48, i), fone[i]) << "48/" << i;
    // Feeding the written bytes back as the display image shows that decoding undoes the encoding.
    std::copy_n(e.estado.MatrizPC.begin() + Posicao(48, 0), 12, e.estado.MatrizTela.begin() + Posicao(48, 0));
    e.editor.exibe(5);
    EXPECT_EQ(e.motor.texto("dbedtFoneMonit1"), "0800*12");
}

TEST(TEditorCadCliente, TipoDaZonaDesabilitaSoAsCaixasDela) {
    Editor e(5, 0x20);
    // Zone types sit three bytes apart: 3 * zone - 1 gives offsets 8, 11 and 14 for zones 3 to 5.
    e.tela(0, 8) = 20;  // zone 3: "24 horas"
    e.tela(0, 11) = 16;
    e.tela(0, 14) = 21;  // zone 5: "Ronda"
    e.editor.exibe(1);
    const auto caixa = [&](int zona, int bit) {
        return e.editor.habilitado(
            TEditorCadCliente::NomeDaCaixa(QString::asprintf("gboxZONA_Atrib_Z%02d", zona), bit));
    };
    EXPECT_FALSE(caixa(3, 2)) << "Stay";
    EXPECT_FALSE(caixa(3, 7)) << "Chime";
    EXPECT_TRUE(caixa(3, 0));
    EXPECT_TRUE(caixa(4, 2)) << "another zone keeps its boxes";
    for (int bit = 0; bit < 9; ++bit) EXPECT_FALSE(caixa(5, bit)) << bit;
    e.motor.altera("cmbAtributosZ05", 16);
    EXPECT_TRUE(caixa(5, 2));
}

TEST(TEditorCadCliente, OperadoraSegueOAPNEDesmarcarApagaOsBytesDoSim) {
    for (const auto& [versao, apn, blocos] : {std::tuple{quint8(0x10), "dbedtAPN1V10", std::array{60, 61}},
                                              std::tuple{quint8(0x11), "dbedtAPN1", std::array{4, 5}}}) {
        Editor e(4, versao);
        // A fill other than 0xFF makes erased bytes visible and gives both SIMs a nonempty APN.
        e.estado.MatrizTela.fill(0x41);
        e.editor.exibe(6);
        EXPECT_TRUE(e.editor.naoDetectarOperadora(1));
        EXPECT_TRUE(e.editor.habilitado(apn));
        e.editor.defineNaoDetectarOperadora(1, false);
        for (int b : {53, blocos[0], blocos[1]})
            for (int o = 0; o < 24; ++o) EXPECT_EQ(e.pc(b, o), 0xFF) << b << "/" << o;
        // Only the first half of block 54 goes with SIM 1. The rest keeps 0x41, which exibe had
        // carried over from the display image.
        for (int o = 0; o < 24; ++o) EXPECT_EQ(e.pc(54, o), o < 12 ? 0xFF : 0x41) << "54/" << o;
        EXPECT_FALSE(e.editor.habilitado(apn));
        e.estado.MatrizTela = e.estado.MatrizPC;
        e.editor.exibe(6);
        EXPECT_FALSE(e.editor.naoDetectarOperadora(1)) << "an empty APN leaves the box cleared";
        EXPECT_TRUE(e.editor.naoDetectarOperadora(2));
    }
}

TEST(TEditorCadCliente, SenhasDeSeisDigitosEAcessoWeb) {
    Editor e(5, 0x30);
    e.tela(49, 0) = 0x01;  // version-2 options: "Senhas de 6 dígitos" at 49/0
    e.tela(64, 8) = 1;
    e.editor.exibe(TQuadroEditor::kTodasPaginas);
    EXPECT_EQ(e.estado.DigitosSenha, 6);
    EXPECT_EQ(e.editor.textoDigitos(), "6 dígitos");
    e.motor.altera("gboxOpcoes_geraisV2", 0);
    EXPECT_EQ(e.estado.DigitosSenha, 4);

    e.motor.altera("edtNomeWeb", "admin");
    EXPECT_TRUE(e.editor.habilitado("edtNomeWeb"));
    e.motor.altera("chkHabilitaAcessoWeb", 0);
    EXPECT_EQ(e.pc(64, 8), 0);
    for (int o = 6; o < 24; ++o) EXPECT_EQ(e.pc(66, o), 0xFF) << "66/" << o;
    EXPECT_FALSE(e.editor.habilitado("edtNomeWeb"));
    // The text survived in its field while its bytes were 0xFF, so ticking the box can restore it.
    // The d leads because the pair ad is stored swapped.
    e.motor.altera("chkHabilitaAcessoWeb", 1);
    EXPECT_EQ(e.pc(64, 8), 1);
    EXPECT_EQ(e.pc(66, 6), 'd') << "the web name is written again";
}

TEST(TEditorCadCliente, CodigosSoComAlterarCodigosERingsNuncaUm) {
    Editor e(4, 0x11);
    e.editor.exibe(TQuadroEditor::kTodasPaginas);
    EXPECT_FALSE(e.editor.habilitado("dbEdtCodPainel"));
    e.editor.defineAlterarCodigos(true);
    EXPECT_TRUE(e.editor.habilitado("dbEdtCodPC"));
    EXPECT_FALSE(TEditorCadCliente::ContaCompleta("12B"));
    e.motor.altera("dbedtNumRings", 40);
    EXPECT_EQ(e.pc(51, 5), 15) << "more than 15 rings is 15";
    e.motor.altera("dbedtNumRings", 1);
    e.editor.preparaEnvio();
    EXPECT_EQ(e.pc(51, 5), 2);
}
