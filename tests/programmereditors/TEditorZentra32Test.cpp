/*
 * Runs the Zentra 32 editor against a simulated panel. Fixture fills the panel's image,
 * receberTudo brings it into the editor, altera on the motor edits fields, and enviarTudo or
 * enviarPagina carries them back. Checks look at the motor's values, the working image
 * e.estado.MatrizPC and the panel's own e.painel.imagem. Bytes are addressed as a block of 24 plus
 * an offset. A transfer is started by one call and its result is checked after e.roda().
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "EnlaceSimulado.h"
#include "FixtureZentra32.h"
#include "campos/Numeros.h"
#include "link/Imagem.h"

using namespace programador;
using campos::TTempoDuasUnidades;
using enlace::Posicao;

TEST(TEditorZentra32, RecebeMostraEditaEEnviaTudo) {
    EnlaceSimulado e;
    Fixture(sim::SimPainelProgramacao::Modo::ComTag, e.painel.imagem);
    // Copied before the read, so it holds the panel's bytes as they stood; the edits below are
    // then repeated on it by hand.
    auto esperado = e.painel.imagem;
    ASSERT_TRUE(e.editor.receberTudo());
    e.roda();
    auto& m = e.modelo.motor();
    struct Amostra {
        const char* campo;
        QString texto;
    };
    for (const Amostra& a : {Amostra{"edtNomeParticao1", "LOJA"}, Amostra{"edtConta1", "1234"},
                             Amostra{"cmbAtributosZ01", "Ronda"}, Amostra{"edtNomeUsuario01", "JOAO"},
                             Amostra{"edtTempGeraisSaida", "45"}, Amostra{"dtpHORA_RONDA_INICIO", "07:45"},
                             Amostra{"edtFoneMonit1", "0*1,#"}, Amostra{"ipaddCOM_ETH_IP_LOCAL", "192.168.1.10"},
                             Amostra{"cbbTempoDeSupervisao", "30"}, Amostra{"cbbTec1", "5"}})
        EXPECT_EQ(m.texto(a.campo), a.texto) << a.campo;
    EXPECT_TRUE(e.editor.botoes(0).enviarTudo);

    // One field a page.
    m.altera("edtNomeParticao2", "SALA");
    m.altera("edtIdentificacao32", "PORTA");
    m.altera("edtNomeUsuario31", "ANA");
    m.altera("edtTempGeraisEntrada", 30);
    m.altera("dtpHORA_AUTO_TESTE", QTime(8, 15));
    m.altera("edtFoneMonit2", "0*1,#");
    m.altera("edtPortaIP2", "80");
    m.altera("cbbTempoSensorSemFioDorme", 3);
    m.altera("edtMensagem2", "OLA");
    // Writes one byte per character, with no terminator or padding. The rest of each text field is
    // thus expected to stay as the fixture had it.
    auto texto = [&](int bloco, int offset, const char* t) {
        int p = Posicao(bloco, offset);
        for (; *t; ++t) esperado[p++] = quint8(*t);
    };
    texto(30, 9, "SALA");
    texto(91, 15, "PORTA");
    texto(59, 15, "ANA");
    esperado[Posicao(18, 1)] = 30;
    // Times are packed two digits to a byte, so 08:15 is 0x08 then 0x15.
    esperado[Posicao(20, 0)] = 0x08;
    esperado[Posicao(20, 1)] = 0x15;
    // Telephone characters take half a byte each: 0, * as B, 1, the comma as D, # as C, and F
    // fills the last half, which gives 0B 1D CF.
    esperado[Posicao(17, 12)] = 0x0B;
    esperado[Posicao(17, 13)] = 0x1D;
    esperado[Posicao(17, 14)] = 0xCF;
    // The port is padded to four digits, 0080, and packed two to a byte.
    esperado[Posicao(26, 12)] = 0x00;
    esperado[Posicao(26, 13)] = 0x80;
    esperado[Posicao(60, 8)] = 3;
    texto(45, 0, "OLA");

    // Empties the list of writes so far, so that the check after the send counts just its own
    // blocks.
    e.blocos(0xCA);
    ASSERT_TRUE(e.editor.enviarTudo());
    e.roda();
    // The changed blocks and 128-146, which the read loaded.
    QList<int> escritos = {17, 18, 20, 26, 30, 45, 59, 60, 91};
    for (int b = 128; b < 147; ++b) escritos << b;
    EXPECT_EQ(e.blocos(0xCA), escritos);
    // Comparing the whole image also catches a write that spoils a neighbouring field inside a
    // block that was rightly sent.
    for (int i = 0; i < int(esperado.size()); ++i)
        EXPECT_EQ(e.painel.imagem[i], esperado[i]) << "block " << i / 24 << " offset " << i % 24;
}

TEST(TEditorZentra32, RegrasEntreCampos) {
    EnlaceSimulado e;
    Fixture(sim::SimPainelProgramacao::Modo::ComTag, e.painel.imagem);
    e.editor.receberTudo();
    e.roda();
    auto& modelo = e.modelo;
    auto& m = modelo.motor();
    // Pads the zone to two digits: caixa(5, 3) names box 3 of gboxZONA_Atrib_Z05.
    const auto caixa = [](int n, int bit) {
        return TEditorZentra32::NomeDaCaixa(QStringLiteral("gboxZONA_Atrib_Z%1").arg(n, 2, 10, QChar('0')), bit);
    };
    const QString inibe = TEditorZentra32::NomeDaCaixa("gboxOpcoesSensorSemFio", 3);
    const QString simula = TEditorZentra32::NomeDaCaixa("gboxOpcoesSensorSemFio", 4);

    struct Caso {
        const char* regra;
        std::function<void()> faz;
        std::function<void()> confere;
    };
    // The cases run in this order on one editor and one link, so each starts from what the ones
    // before it left. A case that is moved or added must set the values it depends on.
    const std::vector<Caso> casos = {
        {"Ronda disables every box", [&] { m.altera("cmbAtributosZ05", 0x15); },
         [&] {
             for (int bit : {0, 3, 4, 5, 8, 10, 14}) EXPECT_FALSE(modelo.habilitado(caixa(5, bit))) << bit;
             EXPECT_TRUE(modelo.habilitado("cbbSensorSemFioZ05"));
         }},
        {"24 horas disables Stay and Chime only", [&] { m.altera("cmbAtributosZ06", 0x14); },
         [&] {
             EXPECT_FALSE(modelo.habilitado(caixa(6, 4)));
             EXPECT_FALSE(modelo.habilitado(caixa(6, 14)));
             EXPECT_TRUE(modelo.habilitado(caixa(6, 0)));
         }},
        {"DESABILITADA disables the sensitivity", [&] { m.altera("cmbAtributosZ07", 0); },
         [&] { EXPECT_FALSE(modelo.habilitado("cbbSensorSemFioZ07")); }},
        {"supervision 30 unticks Inibe and Simula",
         [&] {
             // The fixture already holds 30, so 5 comes first to make the later 30 a real change.
             // Boxes 3 and 4 are worth 0x08 and 0x10, so 0x1F must fall to 0x07.
             m.altera("cbbTempoDeSupervisao", 5);
             m.altera("gboxOpcoesSensorSemFio", 0x1F);
             m.altera("cbbTempoDeSupervisao", 30);
         },
         [&] {
             EXPECT_EQ(m.valor("gboxOpcoesSensorSemFio").toInt(), 0x07);
             EXPECT_EQ(e.estado.MatrizPC[Posicao(60, 1)] & 0x18, 0);
             EXPECT_FALSE(modelo.habilitado(inibe));
             EXPECT_FALSE(modelo.habilitado(simula));
         }},
        {"Simula follows a ticked Inibe",
         [&] {
             m.altera("cbbTempoDeSupervisao", 3);
             m.altera("gboxOpcoesSensorSemFio", 0x08);
         },
         [&] {
             EXPECT_TRUE(modelo.habilitado(inibe));
             EXPECT_TRUE(modelo.habilitado(simula));
         }},
        {"channels 3 and 7 tied: channel 3",
         [&] {
             // Thirteen channels, a byte each from offset 9: all get 10, then indexes 2 and 6 get
             // 90. The tie goes to the lower index, 2, which is channel 3.
             for (int c = 0; c < 13; ++c) e.painel.imagem[Posicao(60, 9 + c)] = 10;
             e.painel.imagem[Posicao(60, 9 + 2)] = 90;
             e.painel.imagem[Posicao(60, 9 + 6)] = 90;
             ASSERT_TRUE(e.editor.detectarCanal());
             e.roda();
         },
         [&] { EXPECT_EQ(m.valor("cbbCanalDeComunicacao").toInt(), 2); }},
        {"SIM 2 cleared: blocks 2, 3 and 8 all 0xFF",
         [&] {
             m.altera("edtAPN2", "apn.exemplo");
             m.altera("edtLogin2", "user");
             // The block's last byte is made something other than 0xFF, so the wipe has to reach
             // the end of the block and not just the typed texts.
             e.estado.MatrizPC[Posicao(3, 23)] = 0x00;
             modelo.defineNaoDetectarOperadora(2, true);
             modelo.defineNaoDetectarOperadora(2, false);
         },
         [&] {
             for (int b : {2, 3, 8})
                 for (int o = 0; o < 24; ++o) EXPECT_EQ(e.estado.MatrizPC[Posicao(b, o)], 0xFF) << b << "/" << o;
             EXPECT_EQ(m.texto("edtAPN2"), "");
             EXPECT_FALSE(modelo.habilitado("edtAPN2"));
         }},
        {"Configurar PIN unticked: FF FF",
         [&] {
             modelo.defineConfigurarPIN(1, true);
             m.altera("edtPIN1", "1234");
             modelo.defineConfigurarPIN(1, false);
         },
         [&] {
             EXPECT_EQ(e.estado.MatrizPC[Posicao(26, 3)], 0xFF);
             EXPECT_EQ(e.estado.MatrizPC[Posicao(26, 4)], 0xFF);
         }},
        {"rings 1 becomes 2 before a send",
         [&] {
             m.altera("edtNumRings", 1);
             e.editor.enviarPagina(6);
             e.roda();
         },
         [&] { EXPECT_EQ(e.painel.imagem[Posicao(12, 17)], 2); }},
        {"an emptied PGM time becomes 2 in its unit",
         [&] {
             // The flag is true before the field is emptied and must still be true after: 9
             // becomes 2, the unit is kept, and the pair is stored as 202.
             m.altera("edtTempPGM03", QVariant::fromValue(TTempoDuasUnidades{9, true}));
             modelo.deixouTempoPGM("edtTempPGM03", "");
         },
         [&] {
             EXPECT_EQ((m.valor("edtTempPGM03").value<TTempoDuasUnidades>()), (TTempoDuasUnidades{2, true}));
             EXPECT_EQ(e.estado.MatrizPC[Posicao(24, 7)], 202);
         }},
        {"auto-test unit relabels",
         [&] {
             m.altera("edtTempGeraisAutoTeste", QVariant::fromValue(TTempoDuasUnidades{30, true}));
         },
         [&] { EXPECT_EQ(modelo.rotuloAutoTeste(), "Frequência de auto teste (minutos):"); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        c.faz();
        c.confere();
    }
}

TEST(TEditorZentra32, SonoIlegivelEModoDeDigitos) {
    EnlaceSimulado e;
    Fixture(sim::SimPainelProgramacao::Modo::ComTag, e.painel.imagem);
    e.painel.imagem[Posicao(36, 2)] = 0x12;
    // The read is what raises the message, so the spy is connected first.
    QSignalSpy mensagens(&e.modelo, &TEditorZentra32::mensagem);
    e.editor.receberTudo();
    e.roda();
    EXPECT_EQ(e.modelo.digitosSenha(), 6);
    ASSERT_EQ(mensagens.count(), 1);
    EXPECT_EQ(mensagens[0][0].toString(), TEditorZentra32::kMensagemSono);
    // F counts as a character of the account: three characters are incomplete, four are complete.
    EXPECT_FALSE(TEditorZentra32::ContaCompleta("12F"));
    EXPECT_TRUE(TEditorZentra32::ContaCompleta("12FF"));
}
