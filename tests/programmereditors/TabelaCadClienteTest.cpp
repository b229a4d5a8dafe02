/*
 * Checks the field table returned by TabelaCadCliente for the layouts that a product and a version
 * select. EmVigor reduces the table to the rows whose gates are open, and the tests work mostly on
 * that result: ConfereTabela must report nothing, named items must lie at fixed block and offset
 * positions, and the counts of fields must reach given floors. No image or engine is built; the
 * table is read as plain data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "campos/ConfereTabela.h"
#include "campos/Enderecos.h"
#include "campos/TAreaImagem.h"
#include "programmer/editors/TabelaCadCliente.h"

using namespace campos;
using namespace programador;

namespace {

// The rows in force for a product, version and stored product: the layout
// the editor shows, which must hold without rows that share bytes.
std::vector<TCampo> EmVigor(int produto, int versao) {
    std::vector<TCampo> linhas;
    // The loop takes a copy, so clearing partilha below leaves the table itself untouched.
    for (TCampo c : TabelaCadCliente()) {
        if (!Aberto(c.portoes, {produto, versao, produto})) continue;
        c.partilha = nullptr;
        linhas.push_back(c);
    }
    return linhas;
}

// A row stands for the items primeiro to primeiro + quantidade() - 1, and the first whose
// generated name matches gives the position. A result of -1 covers both a closed gate and a
// misspelt name.
int PosicaoDoItem(const QString& nome, int produto, int versao) {
    for (const TCampo& c : EmVigor(produto, versao))
        for (int n = c.primeiro; n < c.primeiro + c.quantidade(); ++n)
            if (NomeDoItem(c, n) == nome) return c.posicaoDe(n);
    return -1;
}

}  // namespace

TEST(TabelaCadCliente, CadaLayoutPassaNaConferenciaSemPartilhar) {
    // Joining the complaints into one text makes a failure print them line by line. Here the rows
    // keep partilha, unlike in the cases below.
    EXPECT_EQ(ConfereTabela(TabelaCadCliente(), kTamanhoPainel70).join('\n').toStdString(), "") << "the whole table";
    struct Caso {
        const char* layout;
        int produto;
        int versao;
    };
    for (const Caso& c : {Caso{"1.0", 4, 0x10}, Caso{"1.1", 4, 0x11}, Caso{"1.1 without version-2 options", 5, 0x1F},
                          Caso{"1.1 with version-2 options", 43, 0x20}, Caso{"web", 5, 0x30},
                          Caso{"12 zones", 30, 0x11}, Caso{"no line", 6, 0x11}})
        EXPECT_EQ(ConfereTabela(EmVigor(c.produto, c.versao), kTamanhoPainel70).join('\n').toStdString(), "")
            << c.layout;
}

TEST(TabelaCadCliente, LugaresDosItens) {
    struct Caso {
        const char* nome;
        int produto;
        int versao;
        int bloco;  // -1: absent in that layout
        int offset;
    };
    // Items at both ends of a series expose a wrong start or stride. With 24-byte blocks,
    // edtNomeZona01 at 2,12 and edtNomeZona04 at 3,15 are 27 bytes apart, 9 for a name; a second
    // run starts at 56,0 with the fifth, and the twentieth lies 15 names or 135 bytes on, at
    // 61,15.
    for (const Caso& c : {
             Caso{"gboxZONA_Atrib_Z20", 4, 0x10, 2, 9},
             Caso{"cmbAtributosZ20", 4, 0x10, 2, 11},
             Caso{"edtNomeZona01", 4, 0x11, 2, 12},
             Caso{"edtNomeZona04", 4, 0x11, 3, 15},
             Caso{"edtNomeZona05", 4, 0x11, 56, 0},
             Caso{"edtNomeZona20", 4, 0x11, 61, 15},
             Caso{"edtNomeZona01", 4, 0x10, -1, 0},
             Caso{"gboxZONA_Atrib_Z13", 30, 0x11, -1, 0},
             Caso{"dbedtSenhaInstalador", 4, 0x11, 20, 9},
             Caso{"edtSenha98", 4, 0x11, 20, 6},
             Caso{"edtSenha47", 43, 0x20, 13, 21},
             Caso{"edtSenha48", 43, 0x20, -1, 0},
             Caso{"gboxAtributos98", 5, 0x20, 33, 3},
             Caso{"gboxAtributos01", 5, 0x20, 21, 0},
             Caso{"dbedtAPN1V10", 4, 0x10, 60, 0},
             Caso{"dbedtAPN1", 4, 0x11, 4, 0},
             Caso{"dbedtIP2", 5, 0x11, 39, 12},
             Caso{"dbedtCabecalhoSMSV10", 4, 0x10, 42, 0},
             Caso{"gboxCOM_HABILITACAO_REPORTE", 4, 0x11, 62, 0},
             Caso{"dbedtFoneMonit2", 4, 0x11, 48, 12},
             Caso{"edtFoneMonit2", 5, 0x20, 48, 12},
             Caso{"dbedtFoneMonit2", 5, 0x20, -1, 0},
             Caso{"cboxOPCOES_ATRIB_PGM4", 4, 0x10, 5, 23},
             Caso{"cboxOPCOES_ATRIB_PGM4_B", 4, 0x11, 49, 14},
             Caso{"dbedtMensagem2", 4, 0x11, 41, 18},
             Caso{"edtLoginServidor", 5, 0x30, 68, 12},
             Caso{"edtLoginServidor", 5, 0x2F, -1, 0},
         })
        EXPECT_EQ(PosicaoDoItem(c.nome, c.produto, c.versao), c.bloco < 0 ? -1 : Posicao(c.bloco, c.offset))
            << c.nome << " product " << c.produto << " version " << c.versao;
}

TEST(TabelaCadCliente, ContagemDeCamposDoProduto5) {
    int imagem = 0, banco = 0, caixas = 0, linhas = 0;
    for (const TCampo& c : EmVigor(5, 0x30)) {
        ++linhas;
        const int n = c.quantidade();
        if (c.codec == ECodec::SomenteBanco)
            banco += n;
        else
            imagem += n;
        // A Bits row counts in imagem by its items and here by its boxes. The message's 180 and
        // 1176 make 1356, so the floor of 1420 needs 64 more boxes from other rows.
        if (c.codec == ECodec::Bits) caixas += n * int(c.bits.size());
    }
    EXPECT_GE(imagem, 340);
    EXPECT_GE(banco, 110);
    EXPECT_GE(caixas, 1420) << "20 zones of 9 boxes and 98 permission groups of 12, at least";
    EXPECT_LT(linhas, 120);
}
