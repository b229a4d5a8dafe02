/*
 * Checks one field table that serves two products, 161 with 22 zones and 162 with 12. Beside the
 * conference and the fixed places, the tests run it in a TMotorCampos: the local Motor writes a
 * version byte into the display image, loads the engine and asks which fields, list items and bits
 * are present. Edits go through the engine and are checked in the working image. One Motor may be
 * loaded repeatedly, so gates are seen to close as well as open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "campos/ConfereTabela.h"
#include "campos/Enderecos.h"
#include "campos/TAreaImagem.h"
#include "campos/TMotorCampos.h"
#include "link/Imagem.h"
#include "programmer/editors/TabelaZentrasV3.h"

using namespace campos;
using namespace programador;

namespace {

// The display image carries its version here, and the engine is given the same position; carrega
// relies on the two agreeing.
constexpr int kVersao = Posicao(63, 14);

// The place of a field item by its instance name; -1 when no row names it.
int PosicaoDoItem(const QString& nome) {
    for (const TCampo& c : TabelaZentrasV3())
        for (int n = c.primeiro; n < c.primeiro + c.quantidade(); ++n)
            if (NomeDoItem(c, n) == nome) return c.posicaoDe(n);
    return -1;
}

// The engine of one product on an image of one version, shown from the display image.
struct Motor {
    // The engine is initialised with the areas of both images, so trabalho and tela must stay
    // declared before motor. The load comes last, once the engine exists.
    Motor(int produto, quint8 versao)
        : motor(TabelaZentrasV3(), TAreaImagem(trabalho), TAreaImagem(tela), produto, kVersao) {
        carrega(versao);
    }
    // Changes nothing but the version byte before loading, so other bytes that a test has put in
    // tela are shown again under the new gates.
    void carrega(quint8 versao) {
        tela[kVersao] = versao;
        motor.carrega(EMotivo::Leitura);
    }
    std::size_t itens(const char* nome) const { return motor.vista(nome).itens.size(); }
    // Asks the view and not the table, so a bit whose gate is closed for the product or version
    // counts as missing.
    bool temBit(const char* grupo, int bit) const {
        const auto bits = motor.vista(grupo).bits;
        return std::ranges::any_of(bits, [bit](const TBit* b) { return b->bit == bit; });
    }

    enlace::TImagem trabalho{};
    enlace::TImagem tela{};
    TMotorCampos motor;
};

}  // namespace

TEST(TabelaZentrasV3, PassaNaConferencia) {
    EXPECT_EQ(ConfereTabela(TabelaZentrasV3(), kTamanhoPainel147), QStringList{});
}

TEST(TabelaZentrasV3, LugaresDeZonasEUsuarios) {
    struct Caso {
        const char* nome;
        int bloco;
        int offset;
    };
    // Users do not lie in one run. The key bytes take 3 a user from 40,0, so user 31 is 93 bytes
    // on at 43,21; user 32 restarts at 92,0 and user 96 at 72,0. Passwords and permissions also
    // move at user 32, to 128,0 and 137,0, and then run on to user 98, 66 steps of 3 bytes later.
    for (const Caso& c : {
             Caso{"edtIdentificacao22", 87, 21},
             Caso{"gboxZONA_Atrib_Z22", 69, 6},
             Caso{"cmbAtributosZ22", 69, 8},
             Caso{"edtNomeUsuario31", 59, 15},
             Caso{"edtSenhaUsuarioComum31", 35, 21},
             Caso{"gboxAtributosUsuarios31", 39, 21},
             Caso{"cbbTecla3FuncaoControleRemoto31", 43, 21},
             Caso{"cbbTecla1FuncaoControleRemoto31", 43, 22},
             Caso{"edtSenhaUsuarioComum32", 128, 0},
             Caso{"gboxAtributosUsuarios32", 137, 0},
             Caso{"cbbTecla3FuncaoControleRemoto32", 92, 0},
             Caso{"cbbTecla3FuncaoControleRemoto96", 72, 0},
             Caso{"cbbTecla3FuncaoControleRemoto97", 72, 3},
             Caso{"cbbTecla3FuncaoControleRemoto98", 72, 6},
             Caso{"edtSenhaUsuarioComum98", 136, 6},
             Caso{"gboxAtributosUsuarios98", 145, 6},
             Caso{"cbbTecla3FuncaoControleRemoto00", 40, 0},
             Caso{"edtSenhaComumInstalador", 36, 0},
             Caso{"edtNomePGM4", 29, 3},
             Caso{"edtCodPC", 25, 15},
             Caso{"DBchkEngSecret", 61, 10},
         })
        EXPECT_EQ(PosicaoDoItem(c.nome), Posicao(c.bloco, c.offset)) << c.nome;
    EXPECT_EQ(PosicaoDoItem("edtNomeUsuario32"), -1) << "users from 32 have no name";
    EXPECT_EQ(PosicaoDoItem("edtIdentificacao23"), -1);
}

TEST(TabelaZentrasV3, ProdutoDefineZonasPGMsETeclas) {
    Motor z20(161, 0x40);
    Motor z8(162, 0x40);
    EXPECT_TRUE(z20.motor.presente("edtIdentificacao22"));
    EXPECT_TRUE(z8.motor.presente("edtIdentificacao12"));
    EXPECT_FALSE(z8.motor.presente("edtIdentificacao13"));
    EXPECT_FALSE(z8.motor.presente("cboxOPCOES_ATRIB_PGM1_B"));
    EXPECT_FALSE(z8.motor.presente("dtpHORA_ACIONA_PGM1"));
    EXPECT_FALSE(z8.temBit("gboxAtributosUsuarios05", 10)) << "no PGM permissions";
    EXPECT_EQ(z20.itens("cbbTecla1FuncaoControleRemoto05"), 8u);
    EXPECT_EQ(z8.itens("cbbTecla1FuncaoControleRemoto05"), 4u);
    // The list has one entry more than the product has zones: 13 for 12 zones here, 23 for 22
    // below.
    EXPECT_EQ(z8.itens("cbbZonaTec1"), 13u);
    EXPECT_EQ(z20.itens("cbbZonaTec1"), 23u);
}

TEST(TabelaZentrasV3, CodigosDasTeclasEDasPGMs) {
    Motor m(161, 0x40);
    // Three bytes a user from 40,0 put user 5 at offset 15.
    const int teclas = Posicao(40, 15);  // user 5
    // Key 1 is the low nibble of the second byte, key 2 its high nibble.
    m.motor.altera("cbbTecla1FuncaoControleRemoto05", 5);
    m.motor.altera("cbbTecla2FuncaoControleRemoto05", 9);
    // Two fields share this byte, so a write must replace its own nibble alone: 9 in the high half
    // and 5 in the low half make 0x95.
    EXPECT_EQ(m.trabalho[teclas + 1], 0x95) << "writing key 2 kept key 1";
    m.motor.altera("cbbTecla4FuncaoControleRemoto05", 4);
    EXPECT_EQ(m.trabalho[teclas] & 0xF0, 0x40);

    // The Zentra 8's panic stores 9 and reads back as panic; a PGM code its
    // list lacks keeps its bytes and shows no item.
    Motor z8(162, 0x40);
    z8.motor.altera("cbbTecla1FuncaoControleRemoto05", 9);
    // The mask leaves out key 2, whose nibble is not under test here.
    EXPECT_EQ(z8.trabalho[teclas + 1] & 0x0F, 9);
    // A read brings the panel's bytes into both images: key 2 PGM 2, key 1 panic.
    z8.tela[teclas + 1] = z8.trabalho[teclas + 1] = 0x69;
    z8.motor.carrega(EMotivo::Leitura);
    EXPECT_EQ(z8.motor.texto("cbbTecla1FuncaoControleRemoto05"), "Acionar Pânico");
    // The high nibble of 0x69 is 6, a code that this product's list of four does not have. The
    // value is therefore invalid, while key 1 in the same byte still reads 9.
    EXPECT_FALSE(z8.motor.valor("cbbTecla2FuncaoControleRemoto05").isValid());
    EXPECT_EQ(z8.trabalho[teclas + 1], 0x69);

    // PGM code 18 with the fence gate open; a PGM byte 3 stays and shows nothing.
    const int pgm1 = Posicao(24, 2);
    m.tela[pgm1] = m.trabalho[pgm1] = 18;
    // The second PGM's function byte lies three bytes after the first's.
    m.tela[pgm1 + 3] = m.trabalho[pgm1 + 3] = 3;
    m.carrega(0x35);
    EXPECT_EQ(m.motor.texto("cboxOPCOES_ATRIB_PGM1_B"), "18 - Aciona para armar/desarmar eletrificador");
    EXPECT_EQ(m.motor.texto("cboxOPCOES_ATRIB_PGM2_B"), "");
    EXPECT_EQ(m.trabalho[pgm1 + 3], 3);
    // A closed gate leaves the code shown as none, its byte kept.
    m.carrega(0x34);
    EXPECT_EQ(m.motor.texto("cboxOPCOES_ATRIB_PGM1_B"), "");
    EXPECT_EQ(m.trabalho[pgm1], 18);
}

TEST(TabelaZentrasV3, PortoesPorVersaoDoZentra20) {
    struct Caso {
        quint8 versao;
        std::size_t funcoesPGM, tiposZona;
        bool cerca, teclas, inverteBip, horaAutomatica;
        int larguraAPN;
    };
    Motor m(161, 0x34);
    // The same engine goes through these loads in turn, and the closing 0x34 repeats the first
    // case to show that nothing opened by 0x53 stays open. The zone types go from 8 to 10 and back
    // to 8 at 0x50, although the permission bit in cerca remains, so the two need separate gates.
    for (const Caso& c :
         {Caso{0x34, 14, 8, false, false, false, false, 48}, Caso{0x35, 15, 10, true, true, false, false, 48},
          Caso{0x36, 18, 10, true, true, false, false, 48}, Caso{0x50, 18, 8, true, true, true, false, 36},
          Caso{0x53, 18, 8, true, true, true, true, 36}, Caso{0x34, 14, 8, false, false, false, false, 48}}) {
        SCOPED_TRACE(c.versao);
        m.carrega(c.versao);
        EXPECT_EQ(m.itens("cboxOPCOES_ATRIB_PGM4_B"), c.funcoesPGM);
        EXPECT_EQ(m.itens("cmbAtributosZ22"), c.tiposZona);
        EXPECT_EQ(m.temBit("gboxAtributosUsuarios98", 14), c.cerca);
        EXPECT_EQ(m.temBit("gboxOpcoesTel04", 6), c.cerca);
        EXPECT_EQ(m.motor.presente("cbbTecla1FuncaoControleRemoto00"), c.teclas);
        EXPECT_EQ(m.motor.presente("cbbTecla4FuncaoControleRemoto95"), c.teclas);
        EXPECT_EQ(m.temBit("gboxOpcoes_gerais", 10), c.inverteBip);
        EXPECT_EQ(m.motor.presente("cbbHoraAutomatica"), c.horaAutomatica);
        EXPECT_EQ(m.motor.vista("edtAPN1").largura, c.larguraAPN);
        EXPECT_TRUE(m.motor.presente("edtWiFiSSID"));
    }
    // The Wi-Fi field was present at each version above, so a version below them is needed to see
    // its gate closed.
    m.carrega(0x1F);
    EXPECT_FALSE(m.motor.presente("edtWiFiSSID"));
}

TEST(TabelaZentrasV3, ZentraOitoSemHoraAutomaticaNemCerca) {
    // At 0x53 product 161 has both cbbHoraAutomatica and permission bit 14, so their absence here
    // is due to the product and not to the version.
    Motor m(162, 0x53);
    EXPECT_FALSE(m.motor.presente("cbbHoraAutomatica"));
    EXPECT_FALSE(m.temBit("gboxAtributosUsuarios05", 14));
    EXPECT_EQ(m.itens("cmbAtributosZ12"), 8u);
    EXPECT_TRUE(m.motor.presente("cbbTecla1FuncaoControleRemoto05"));
    EXPECT_FALSE(m.temBit("gboxAcessoRemoto", 3));
}
