/*
 * Checks the Zentra32 field table twice over: as data, where ConfereTabela must find nothing and
 * named items must have fixed places, and at work inside a TMotorCampos for product 160. The local
 * Motor struct owns two images, puts a version byte in the display image and loads the engine,
 * after which the tests ask what the engine shows. Later loads on the same Motor show that gates
 * follow the version byte of the latest load and that bytes without a matching item survive.
 */
#include <gtest/gtest.h>

#include "campos/ConfereTabela.h"
#include "campos/Enderecos.h"
#include "campos/TAreaImagem.h"
#include "campos/TMotorCampos.h"
#include "programmer/editors/TabelaZentra32.h"

using namespace campos;
using namespace programador;

namespace {

// The item of a field by its instance name.
int PosicaoDoItem(const QString& nome) {
    // Gates are not consulted, so an item is found whatever version would show it.
    for (const TCampo& c : TabelaZentra32())
        for (int n = c.primeiro; n < c.primeiro + c.quantidade(); ++n)
            if (NomeDoItem(c, n) == nome) return c.posicaoDe(n);
    return -1;
}

}  // namespace

TEST(TabelaZentra32, PassaNaConferencia) {
    EXPECT_EQ(ConfereTabela(TabelaZentra32(), kTamanhoPainel147), QStringList{});
}

TEST(TabelaZentra32, LugaresDosUltimosItens) {
    struct Caso {
        const char* nome;
        int bloco;
        int offset;
    };
    // The last item of a series multiplies an error in the stride. With 24-byte blocks, zone 32 at
    // 71,18 is 31 steps of 6 bytes after zone 1 at 64,0, which is byte 1536; cmbAtributos lies two
    // bytes into the zone, so zone 1 has it at 1538.
    for (const Caso& c :
         {Caso{"edtIdentificacao32", 91, 15}, Caso{"gboxZONA_Atrib_Z32", 71, 18}, Caso{"cmbAtributosZ32", 71, 20},
          Caso{"edtNomeUsuario31", 59, 15}, Caso{"edtSenhaUsuarioComum31", 35, 21},
          Caso{"gboxAtributosUsuarios31", 39, 21}, Caso{"edtNomeUsuario01", 48, 9},
          Caso{"gboxAtributosUsuarios01", 36, 3}, Caso{"edtNomeParticao4", 31, 3}, Caso{"edtFoneDiscado4", 16, 12},
          Caso{"edtNumSerie2", 78, 0}, Caso{"edtNomePGM4", 29, 3}, Caso{"cbbZonaTec4", 23, 23},
          Caso{"cboxOPCOES_ATRIB_PGM4_B", 24, 11}, Caso{"edtTempPGM04", 24, 10}})
        EXPECT_EQ(PosicaoDoItem(c.nome), Posicao(c.bloco, c.offset)) << c.nome;
}

namespace {

struct Motor {
    explicit Motor(quint8 versao) {
        // The version byte must be in the display image before the load, because the load reads it
        // to decide which gates open.
        tela[PosicaoVersaoZentra32()] = versao;
        motor.carrega(EMotivo::Leitura);
    }
    enlace::TImagem trabalho{};
    enlace::TImagem tela{};
    // Declared after both images, since its initializer hands their areas to the engine and
    // members are built in declaration order.
    TMotorCampos motor{TabelaZentra32(), TAreaImagem(trabalho), TAreaImagem(tela), 160, PosicaoVersaoZentra32()};
};

}  // namespace

TEST(TabelaZentra32, PortoesSeguemAVersaoDeCadaCarga) {
    struct Caso {
        quint8 versao;
        std::size_t tiposZona, funcoesPGM;
        bool chime, wifi, eletrificador;
        int larguraAPN;
        const char* bit6;
    };
    // The neighbours 0x34 and 0x35 pin one gate exactly: two more zone types, one more PGM
    // function and permission bit 14 appear together. The other cases only bracket their gates;
    // the APN width, for example, drops from 48 to 36 somewhere after 0x37.
    for (const Caso& c : {Caso{0x1F, 8, 18, false, false, false, 48, "Habilita servidor DDNS"},
                          Caso{0x30, 8, 18, true, true, false, 48, "Habilita acesso remoto via programador"},
                          Caso{0x34, 8, 18, true, true, false, 48, "Habilita acesso remoto via programador"},
                          Caso{0x35, 10, 19, true, true, true, 48, "Habilita acesso remoto via programador"},
                          Caso{0x37, 10, 22, true, true, true, 48, "Habilita acesso remoto via programador"},
                          Caso{0x40, 10, 22, true, true, true, 36, "Habilita acesso remoto via programador"}}) {
        Motor m(c.versao);
        SCOPED_TRACE(c.versao);
        EXPECT_EQ(m.motor.vista("cmbAtributosZ32").itens.size(), c.tiposZona);
        EXPECT_EQ(m.motor.vista("cboxOPCOES_ATRIB_PGM1_B").itens.size(), c.funcoesPGM);
        const auto bitsZona = m.motor.vista("gboxZONA_Atrib_Z07").bits;
        EXPECT_EQ(std::ranges::any_of(bitsZona, [](const TBit* b) { return b->bit == 14; }), c.chime);
        EXPECT_EQ(m.motor.presente("edtWiFiSSID"), c.wifi);
        const auto permissoes = m.motor.vista("gboxAtributosUsuarios31").bits;
        EXPECT_EQ(std::ranges::any_of(permissoes, [](const TBit* b) { return b->bit == 14; }), c.eletrificador);
        EXPECT_EQ(m.motor.vista("edtAPN2").largura, c.larguraAPN);
        const auto acesso = m.motor.vista("gboxAcessoRemoto").bits;
        // The size must hold before back() is used: with another count the last box would not be
        // the seventh, and on an empty list back() is undefined.
        ASSERT_EQ(acesso.size(), 7u);
        EXPECT_STREQ(acesso.back()->texto, c.bit6);
    }
}

TEST(TabelaZentra32, TipoDeZonaForaDaListaGuardaSeusBytes) {
    // A 0x35 image first, then a 0x34 one holding a fence zone type.
    Motor m(0x35);
    // Only the display image is written, so the 0x17 expected in trabalho at the end arrived there
    // through a load.
    m.tela[1538] = 0x17;
    m.motor.carrega(EMotivo::Leitura);
    EXPECT_EQ(m.motor.texto("cmbAtributosZ01"), "Monit. disparo eletrific.");
    // Version 0x34 lists 8 zone types instead of 10. The code no longer has an item, so the text
    // is empty, yet the load must not replace the byte with a listed code.
    m.tela[PosicaoVersaoZentra32()] = 0x34;
    m.motor.carrega(EMotivo::Leitura);
    EXPECT_EQ(m.motor.vista("cmbAtributosZ01").itens.size(), 8u);
    EXPECT_EQ(m.motor.texto("cmbAtributosZ01"), "");
    EXPECT_EQ(m.trabalho[1538], 0x17);
}

// The sensitivity bits 3-5 of the zone's first byte: the highest set bit
// picks the item, and showing never rewrites the byte.
TEST(TabelaZentra32, SensibilidadePeloBitMaisAlto) {
    struct Caso {
        quint8 byte;
        const char* item;
    };
    // 0x18 has bits 3 and 4 set, so bit 4 decides and gives the middle item; 0x28 has bits 3 and 5
    // and gives the highest. 0xC7 has none of bits 3-5, so no item is shown although other bits
    // are set.
    for (const Caso& c :
         {Caso{0x08, "Sensibilidade mínima"}, Caso{0x18, "Sensibilidade média"}, Caso{0x10, "Sensibilidade média"},
          Caso{0x38, "Sensibilidade máxima"}, Caso{0x28, "Sensibilidade máxima"}, Caso{0xC7, ""}}) {
        SCOPED_TRACE(c.byte);
        Motor m(0x35);
        // Equal bytes in both images let the check on trabalho reveal a rewrite, such as 0x18
        // reduced to 0x10.
        m.tela[1536 + 6] = m.trabalho[1536 + 6] = c.byte;  // loaded into both images
        m.motor.carrega(EMotivo::Leitura);
        EXPECT_EQ(m.motor.texto("cbbSensorSemFioZ02"), QString::fromUtf8(c.item));
        EXPECT_EQ(m.trabalho[1536 + 6], c.byte);
    }
    Motor m(0x35);
    m.tela[1536] = m.trabalho[1536] = 0xD8;
    m.motor.carrega(EMotivo::Leitura);
    // 0xD8 holds 3 in bits 3-5. Writing 1 clears bit 4 and keeps bit 3, while bits 6 and 7 stay,
    // which gives 0xC8.
    ASSERT_TRUE(m.motor.altera("cbbSensorSemFioZ01", 1).isValid());
    EXPECT_EQ(m.trabalho[1536], 0xC8) << "the other bits of the byte stay";
}
