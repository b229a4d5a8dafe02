/*
 * Checks the product catalogue against a second table written here by hand and against literal
 * edge values. The first test turns the word of each row into a type, fetches that type's model,
 * and checks that the codes in the row lead back to the same type. The second asks for words and
 * bytes that have no row and pins the fallback answers. The third feeds version texts to the
 * model's version rules. The tests share only constant tables, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include "protocolo/Catalogo.h"

using namespace protocolo;

namespace {

using enum TEstadoAntigo;
using enum TColunasEstado;

// One model as the devices and the data layer know it, written out on its own
// so that a changed row of the catalogue shows here.
struct Linha {
    const char* palavra;
    // Letters must stand in the order Z, T, S, because the column is compared as text with what
    // Familias builds; empty means none of the three.
    const char* familias;        // Z the Zentra and Vorsano family, T the T520 family, S software
    // Codes are separated by spaces, and each must lead to this row. An empty code column here or
    // below skips the check; it does not assert that the model has no code.
    const char* codigosAntigos;  // model bytes of the old 30-byte panel identification, in hex
    const char* moduloAntigo;    // first byte of a module's old identification
    const char* anuncio;         // type announcement of an identified module, in hex
    const char* codigoNovo;      // command of the new identification frame and its model byte in hex
    const char* repasse;         // inner command of a software client's relay frames
    TChave chave;
    TEstadoAntigo estadoAntigo;  // before any V3 version
    int particoes;               // partitions of the new-protocol panel status block
    // Panel lengths are 36 bytes plus one for each partition, so 2, 4 and 16 partitions give 38,
    // 40 and 52. The T-520+ row holds 8, the length of a module block.
    int blocoEstado;             // length of the block of its new-protocol 0x93 frame
    TColunasEstado colunas;
};

// Bringing TChave in with using enum as well would let its enumerator Palavra hide the function
// Palavra that the tests call.
constexpr TChave I6 = TChave::Imei6Digitos, IM = TChave::ImeiMac, PL = TChave::Palavra;

// Rows are found by their word, so their order is free, but a model added to the catalogue needs a
// row here or the size check fails.
const Linha Catalogo[] = {
    {"ZENTRA20", "Z", "", "", "", "", "", IM, Simples, 2, 38, PainelAB},
    {"ZENTRA20/ORVEL", "Z", "A1 05", "", "", "!A1", "", IM, Simples, 2, 38, PainelAB},
    {"ZENTRA8ORVEL", "Z", "A2 1E 2B", "", "", "!A2", "", IM, Simples, 2, 38, PainelAB},
    {"ZENTRA20ETHERNET", "Z", "A3 06", "", "", "!A3", "", IM, Simples, 2, 38, PainelAB},
    {"ZENTRA32ZOLT", "Z", "A0", "", "", "!A0", "", IM, QuatroParticoes, 4, 40, PainelABCD},
    {"ZENTRAGRELM32", "", "", "", "", "!A6", "", I6, Simples, 4, 40, Nenhuma},
    {"ZENTRA20MORV", "", "", "", "", "!A5", "", I6, Simples, 2, 38, PainelAB},
    {"ZENTRA100MORV", "", "", "", "", "!A4", "", I6, Simples, 16, 52, Painel16},
    {"ZENTRAVORTA", "Z", "07", "", "", "", "", IM, Simples, 2, 38, PainelAB},
    {"VORSANO400", "Z", "23", "", "", "", "", IM, UmaParticao, 2, 38, PainelAB},
    {"VORSANO200", "Z", "2E", "", "", "", "", IM, UmaParticao, 2, 38, PainelAB},
    {"T520", "T", "", "", "F0", "", "", I6, Simples, 2, 38, Modulo},
    {"T520ORVEL", "T", "", "", "AB", "", "", I6, Simples, 2, 38, Modulo},
    {"T520NOVO", "T", "", "", "CD", "", "", I6, Simples, 2, 38, Modulo},
    {"T520ETHERNET", "Z", "08", "", "", "", "", IM, SimplesComSaidas, 2, 38, Modulo},
    {"T-520+", "", "", "", "", "*4B", "", I6, Simples, 2, 8, Nenhuma},
    {"DORVEX", "T", "", "!", "", "", "", I6, Simples, 2, 38, Modulo},
    {"SELVURA", "T", "", "+", "", "", "", I6, Simples, 2, 38, Modulo},
    {"OUTRO", "T", "", "*", "", "", "", I6, Simples, 2, 38, Modulo},
    {"VELTRACOM20", "S", "", "", "", "", "", PL, Simples, 2, 38, Nenhuma},
    {"VELTRACOMNESKO", "S", "", "", "", "", "", PL, Simples, 2, 38, Nenhuma},
    {"PROGRAMADORZENTRA20", "S", "", "", "", "", "", I6, Simples, 2, 38, Nenhuma},
    {"PROGRAMADORT520", "S", "", "", "", "", "", I6, Simples, 2, 38, Nenhuma},
    {"PROGRAMADORZENTRA100", "", "", "", "", "", "C", I6, Simples, 2, 38, Nenhuma},
    {"APLICATIVOSMARTPHONE", "", "", "", "", "", "7", I6, Simples, 2, 38, Nenhuma},
};

QString Familias(const TModelo& m) {
    QString f;
    if (m.TemFamilia(FamiliaZentraOuVorsano)) f += 'Z';
    if (m.TemFamilia(FamiliaT520)) f += 'T';
    if (m.TemFamilia(FamiliaSoftware)) f += 'S';
    return f;
}

// Text that is not hexadecimal gives 0 without an error, so a typing slip in the table would
// silently test code 0x00.
quint8 Hex(const QString& texto) { return quint8(texto.toUInt(nullptr, 16)); }

TEST(Catalogo, EveryModelIsItsRowAndEveryCodeNamesIt) {
    // The loop walks only the local table, so without this check an extra catalogue model would go
    // unnoticed.
    ASSERT_EQ(Modelos().size(), std::size(Catalogo));
    for (const Linha& l : Catalogo) {
        SCOPED_TRACE(l.palavra);
        const TTipoProduto tipo = TipoDaPalavra(QString::fromLatin1(l.palavra));
        // An unknown word ends the whole test, since the remaining checks would only be reading
        // the fallback model.
        ASSERT_NE(tipo, TTipoProduto::Desconhecido);
        const TModelo& m = Modelo(tipo);
        EXPECT_EQ(m.tipo, tipo);
        EXPECT_EQ(Palavra(tipo), l.palavra);
        EXPECT_EQ(Familias(m), l.familias);

        // "A2 1E 2B" gives three passes and an empty column gives none. If empty parts were kept,
        // an empty column would be read as code 0x00, which belongs to ZENTRA20, and other rows
        // would fail.
        for (const QString& codigo : QString(l.codigosAntigos).split(' ', Qt::SkipEmptyParts))
            EXPECT_EQ(TipoDoCodigoAntigo(Hex(codigo)), tipo) << codigo.toStdString();
        if (*l.moduloAntigo) {
            EXPECT_EQ(TipoDoModuloAntigo(l.moduloAntigo[0]), tipo);
        }
        if (*l.anuncio) {
            EXPECT_EQ(TipoDoAnuncio(Hex(l.anuncio)), tipo);
        }
        if (*l.codigoNovo) {
            // The first character is the frame's command and the rest is the model byte: "!A0"
            // asks for '!' with 0xA0.
            EXPECT_EQ(TipoDoCodigoNovo(l.codigoNovo[0], Hex(l.codigoNovo + 1)), tipo);
        }
        if (*l.repasse) {
            EXPECT_EQ(TipoDoRepasse(l.repasse[0]), tipo);
        }

        EXPECT_EQ(m.chave, l.chave);
        EXPECT_EQ(m.estadoAntigo, l.estadoAntigo);
        EXPECT_EQ(m.particoes, l.particoes);
        const bool modulo = m.blocoNovo == TBlocoNovo::Modulo;
        // A module block has one fixed length, while a panel block's length comes from the model,
        // so the layout decides which of the two is compared.
        EXPECT_EQ(modulo ? TamanhoBlocoModulo : m.TamanhoBlocoPainel(), l.blocoEstado);
        EXPECT_EQ(m.colunasEstado, l.colunas);
    }
}

TEST(Catalogo, WhatTheCatalogueDoesNotKnow) {
    // Words match exactly: a trailing space or lower case is enough to make one unknown.
    EXPECT_EQ(TipoDaPalavra(u"T520 "), TTipoProduto::Desconhecido);
    EXPECT_EQ(TipoDaPalavra(u"zentra20"), TTipoProduto::Desconhecido);
    EXPECT_EQ(TipoDaPalavra(u""), TTipoProduto::Desconhecido);
    EXPECT_EQ(Palavra(TTipoProduto::Desconhecido), "");
    // Any other model byte of the old panel identification is a ZENTRA20.
    EXPECT_EQ(TipoDoCodigoAntigo(0x99), TTipoProduto::Zentra20);
    EXPECT_EQ(TipoDoCodigoAntigo(0x00), TTipoProduto::Zentra20);
    // A new-protocol code names a model only in its own kind of frame.
    EXPECT_EQ(TipoDoCodigoNovo('!', 0xB7), TTipoProduto::Desconhecido);
    // 0x4B names the T-520+ only after '*', and 0xA4 below names the ZENTRA100MORV only after '!',
    // so both lookups must consider the command as well as the byte.
    EXPECT_EQ(TipoDoCodigoNovo('!', 0x4B), TTipoProduto::Desconhecido);
    EXPECT_EQ(TipoDoCodigoNovo('*', 0xA4), TTipoProduto::Desconhecido);
    for (char byte : {'\0', '<', 'Y', 'B'}) EXPECT_EQ(TipoDoModuloAntigo(byte), TTipoProduto::Desconhecido);
    // 0xAC and 0xF1 lie one above the announced codes 0xAB and 0xF0, so a lookup by range would
    // show here.
    for (quint8 byte : {0x00, 0xAC, 0xF1}) EXPECT_EQ(TipoDoAnuncio(byte), TTipoProduto::Desconhecido);
    for (char byte : {'\0', 'A', '8'}) EXPECT_EQ(TipoDoRepasse(byte), TTipoProduto::Desconhecido);

    // The unknown type also has a model that can be read: no family, the six-digit IMEI key and
    // the two-partition block length, 36 + 2 = 38.
    const TModelo& desconhecido = Modelo(TTipoProduto::Desconhecido);
    EXPECT_EQ(desconhecido.familias, 0u);
    EXPECT_EQ(desconhecido.chave, TChave::Imei6Digitos);
    EXPECT_EQ(desconhecido.TamanhoBlocoPainel(), 38);
    EXPECT_EQ(desconhecido.colunasEstado, Nenhuma);
}

TEST(Catalogo, VersionRulesAtTheirEdges) {
    struct Caso {
        const char* palavra;
        const char* versao;
        bool chaveDeSerie;
        bool protocoloNovo;
        bool v3;
        // False only for a ZENTRA20 whose version text is exactly "1.0"; "1.00", or "1.0" on a
        // ZENTRA20ETHERNET, still gives true.
        bool pedeEstado;
    };
    // Neighbouring rows straddle a limit: 5.9 and 6.0 for the serial key of the ZENTRA20/ORVEL,
    // 2.9 and 3.0 for V3 on the ZENTRA8ORVEL, 4.9 and 5.0 for both serial key and new protocol on
    // the ZENTRA32ZOLT. The ZENTRA100MORV answers true to those last two even with an empty
    // version, and the T-520+ has the serial key without the new protocol.
    const Caso casos[] = {
        {"ZENTRA20/ORVEL", "5.9", false, false, true, true},
        {"ZENTRA20/ORVEL", "6.0", true, false, true, true},
        {"ZENTRA8ORVEL", "2.9", false, false, false, true},
        {"ZENTRA8ORVEL", "3.0", false, false, true, true},
        {"ZENTRA20ETHERNET", "3", false, false, false, true},  // no third character: no version number
        {"ZENTRA20ETHERNET", "3.x", false, false, false, true},
        {"ZENTRA20ETHERNET", "", false, false, false, true},
        {"ZENTRA20", "3.0", false, false, false, true},
        {"ZENTRA20", "1.0", false, false, false, false},
        {"ZENTRA20", "1.1", false, false, false, true},
        {"ZENTRA20", "1.00", false, false, false, true},
        {"ZENTRA20ETHERNET", "1.0", false, false, false, true},
        {"ZENTRA32ZOLT", "4.9", false, false, false, true},
        {"ZENTRA32ZOLT", "5.0", true, true, false, true},
        {"ZENTRA32ZOLT", "?", false, false, false, true},
        {"ZENTRA100MORV", "", true, true, false, true},
        {"ZENTRAGRELM32", "0.1", true, true, false, true},
        {"T-520+", "", true, false, false, true},
        {"VORSANO400", "9.9", false, false, false, true},
    };
    for (const Caso& c : casos) {
        // Words repeat across the cases, so the version is needed to tell which one failed.
        SCOPED_TRACE(std::string(c.palavra) + " " + c.versao);
        // A misspelt word would not stop the test here; it would yield the unknown type's model.
        const TModelo& m = Modelo(TipoDaPalavra(QString::fromLatin1(c.palavra)));
        const QString versao = QString::fromLatin1(c.versao);
        EXPECT_EQ(m.ChaveDeSerie(versao), c.chaveDeSerie);
        EXPECT_EQ(m.ProtocoloNovo(versao), c.protocoloNovo);
        EXPECT_EQ(m.V3(versao), c.v3);
        EXPECT_EQ(m.PedeEstadoAoLiberar(versao), c.pedeEstado);
        // A V3 panel reports two partitions whatever its model's layout before.
        EXPECT_EQ(m.EstadoAntigo(versao), c.v3 ? DuasParticoes : m.estadoAntigo);
    }
}

}  // namespace
