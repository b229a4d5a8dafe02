/*
 * Checks how a module's programming is saved to an ini file and read back. salvaProgramacao writes
 * a TModeloModulo under numbered keys of one section, and abreProgramacao fills a model from them,
 * applying the limits and dependencies between fields. Some tests save one model and open the file
 * in a second, others write the file's bytes by hand to control what is read. The rules for the
 * file extension and the client name are checked at the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "moduleprogrammer/ArquivoProgramacao.h"
#include "moduleprogrammer/LayoutsImagem.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "platform/IniFile.h"

using namespace t520;

namespace {

// Only the first flag is set here. In the tests below the second flag goes with the Nesko layout
// and the third with Versao13.
const TModeloModulo::TModo kSerial{true, false, false};

class ArquivoProgramacaoTest : public ::testing::Test {
protected:
    QString caminho(const QString& nome = "cliente.ini") const { return m_dir.path() + "/" + nome; }
    // Replaces the whole file. The assertion sits in a helper, so on failure it leaves only the
    // helper, and the test goes on with its own checks.
    void escreve(const QByteArray& bytes, const QString& nome = "cliente.ini") const {
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Reads the file without the code under test, in the code page expected for it. The default
    // text tells a key that is absent from one that is empty.
    QString chave(const QString& nome, const QString& k) const {
        return platform::IniFile(caminho(nome), platform::IniFile::CodePage::Windows1252)
            .readString(kSecaoProg, k, "<nenhum>");
    }

    QTemporaryDir m_dir;
};

TEST_F(ArquivoProgramacaoTest, OptionFlagsKeepRetentionWithTheOppositeSenseOfTheModule) {
    TModeloModulo m(kSerial);
    m.marca("chkModoDuplo");
    m.marca("optPGM1_SW");
    m.marca("optPGM1comRet");
    m.marca("optPGM2_Online");
    m.marca("optPGM2semRet");
    // 161 is 128 + 32 + 1, for the double mode, PGM1_SW and PGM1comRet. The two PGM2 choices add
    // nothing, as they are what zero flags select.
    EXPECT_EQ(flagsOpcoes(m), 161);
    m.marca("optFreq850_1900_2");
    m.defineCliente("Loja Centro");
    m.defineTexto("edtSenha1", "sênha€");
    salvaProgramacao(m, caminho());
    EXPECT_EQ(chave("cliente.ini", "12"), "161");
    // The band has a key of its own, so choosing it leaves the 161 in key 12 unchanged.
    EXPECT_EQ(chave("cliente.ini", "29"), "2");
    EXPECT_EQ(chave("cliente.ini", "27"), "Loja Centro");
    // The euro sign exists in Windows-1252 but not in Latin-1, so this fails if the file is
    // written in the wrong code page.
    EXPECT_EQ(chave("cliente.ini", "5"), "sênha€");
    // The file holds passwords, so neither the group nor other users may read it.
    EXPECT_EQ(QFile::permissions(caminho()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    TModeloModulo aberto(kSerial);
    abreProgramacao(aberto, caminho());
    EXPECT_TRUE(aberto.marcado("chkModoDuplo"));
    EXPECT_TRUE(aberto.marcado("optPGM1comRet"));
    EXPECT_TRUE(aberto.marcado("optPGM2_Online"));
    EXPECT_TRUE(aberto.marcado("optPGM2semRet"));
    EXPECT_TRUE(aberto.marcado("optFreq850_1900_2"));
    EXPECT_EQ(aberto.cliente(), "Loja Centro");
    EXPECT_FALSE(aberto.clienteCinza());
    EXPECT_EQ(aberto.texto("edtSenha1"), "sênha€");
}

TEST_F(ArquivoProgramacaoTest, SaveKeepsOtherSectionsAndKeys) {
    escreve("[Outra]\r\na=1\r\n[Prog]\r\nextra=x\r\n0=velho\r\n");
    TModeloModulo m(kSerial);
    m.defineTexto("edtIP1", "10.1.1.1");
    salvaProgramacao(m, caminho());
    EXPECT_EQ(chave("cliente.ini", "0"), "10.1.1.1");
    EXPECT_EQ(chave("cliente.ini", "extra"), "x");
    EXPECT_EQ(platform::IniFile(caminho()).readString("Outra", "a", {}), "1");
}

TEST_F(ArquivoProgramacaoTest, AFileWithoutProgGivesEmptyFieldsAndZeroFlags) {
    // Key 0 is present, but in another section, so it must not reach edtIP1. The field's earlier
    // text must go too, since opening replaces the programming and does not merge it.
    escreve("[Outra]\r\n0=1.2.3.4\r\n");
    TModeloModulo m(kSerial);
    m.defineTexto("edtIP1", "antigo");
    abreProgramacao(m, caminho());
    EXPECT_EQ(m.texto("edtIP1"), "");
    EXPECT_TRUE(m.marcado("optPGM1_LT"));
    EXPECT_TRUE(m.marcado("optPGM2_Online"));
    EXPECT_TRUE(m.marcado("optPGM1semRet"));
    EXPECT_TRUE(m.marcado("optPGM2semRet"));
    EXPECT_FALSE(m.marcado("chkModoDuplo"));
    EXPECT_TRUE(m.marcado("optNaoArmazenarBuffer"));
    EXPECT_TRUE(m.marcado("optEnviarContaModulo"));
}

// Opening a file does more than copy values: an APN selects its operator, numbers are limited,
// text is put in upper case or cut. The expected values differ from the raw ones in the file for
// that reason.
TEST_F(ArquivoProgramacaoTest, OpenRunsTheChangeRules) {
    escreve(
        "[Prog]\r\n2=desconhecido.apn\r\n3=tim.br\r\n14=5\r\n20=7\r\n15=3\r\n13=400\r\n19=b1\r\n"
        "0=1234567890123456789012345678901234567890\r\n29=3\r\n12=6\r\n");
    TModeloModulo m(kSerial);
    abreProgramacao(m, caminho());
    EXPECT_EQ(m.operadora(1), m.listaDeOperadoras(1).indexOf("PERSONALIZADO"));
    EXPECT_TRUE(m.habilitado("edtAPN1"));  // only the list item changes
    EXPECT_EQ(m.operadora(2), m.listaDeOperadoras(2).indexOf("TIM"));
    EXPECT_EQ(m.texto("edtLogin2"), "");
    EXPECT_EQ(m.texto("edtEnvioEvento"), "7");  // key 20 after key 14
    EXPECT_TRUE(m.marcado("chkTempParaReportarFaltaDeLinhaTelef"));
    // The file says 400, which is brought down to the highest value allowed, 255.
    EXPECT_EQ(m.texto("edtKeepAlive"), "255");
    EXPECT_EQ(m.texto("edtConta"), "B1");
    EXPECT_EQ(m.texto("edtIP1"), "12345678901234567890123456789012");  // cut to the field
    EXPECT_TRUE(m.marcado("optFreq850_1900_1"));
    EXPECT_TRUE(m.marcado("optPGM1_TT"));
    // Flags 6 are 4 + 2, one bit for each of the two outputs.
    EXPECT_TRUE(m.marcado("optPGM2_SW"));
}

// The same value 3 in key 29 selects a different button in each model: 900_1800_1 here, 850_1900_2
// for Nesko and 850_1900_1 for kSerial in the test above.
TEST_F(ArquivoProgramacaoTest, BandsStayAsReadForTheRelayStandardModel) {
    escreve("[Prog]\r\n29=3\r\n4=123456789012345678901234\r\n");
    TModeloModulo padrao({false, false, false});
    abreProgramacao(padrao, caminho());
    EXPECT_TRUE(padrao.marcado("optFreq900_1800_1"));
    EXPECT_EQ(padrao.texto("edtLogin1"), "12345678901234567890123") << "a file's login is cut to the longest layout";
    TModeloModulo nesko({false, true, false});
    abreProgramacao(nesko, caminho());
    EXPECT_TRUE(nesko.marcado("optFreq850_1900_2"));
    EXPECT_EQ(nesko.texto("edtLogin1"), "12345678901234567890123");
}

// Opened before any link, a file of the longer layout keeps its logins of 23
// whatever the module then turns out to be; a file of short logins gives the
// fields the link's width back.
TEST_F(ArquivoProgramacaoTest, AFilesLoginsKeepTheirLengthBeforeALink) {
    escreve("[Prog]\r\n4=12345678901234567890123\r\n6=abc\r\n");
    escreve("[Prog]\r\n4=curto\r\n", "curto.ini");
    TModeloModulo m(kSerial);
    abreProgramacao(m, caminho());
    EXPECT_EQ(m.texto("edtLogin1"), "12345678901234567890123");
    // edtLogin2 holds only three characters but has the wide limit too: one long login in the file
    // widens the login fields together.
    EXPECT_EQ(m.tamanho("edtLogin2"), 23);
    m.defineModelo(false, true);
    m.defineModelo(false, false);
    EXPECT_EQ(m.texto("edtLogin1"), "12345678901234567890123");
    // The field for the module's own login is not widened by the file and keeps the width of the
    // link's layout.
    EXPECT_EQ(m.tamanho("edtLogin1_Mod"), 15);
    abreProgramacao(m, caminho("curto.ini"));
    EXPECT_EQ(m.tamanho("edtLogin1"), 15);
}

// The bytes no field shows travel with the programming: read from a module
// that holds 0x5A everywhere, saved, opened by another editor, they go into
// its writes as the module gave them, in each layout; a new editor writes
// the defaults there.
TEST_F(ArquivoProgramacaoTest, BytesNoFieldShowsTravelWithTheFile) {
    struct Caso {
        TLayout layout;
        TModeloModulo::TModo modo;
    };
    for (const Caso& c : {Caso{TLayout::Padrao, kSerial}, Caso{TLayout::Versao13, {true, false, true}},
                          Caso{TLayout::Nesko, {true, true, false}}}) {
        SCOPED_TRACE(int(c.layout));
        TModeloModulo lido(c.modo);
        // Nesko is read as one whole image, the other layouts as a run of lettered blocks, each
        // filled here to the smallest size its decoder accepts.
        if (c.layout == TLayout::Nesko)
            decodificaBloco(c.layout, kPrimeiraLeitura, QByteArray(kTamanhoImagemNesko, 0x5A), lido);
        else
            for (char letra = kPrimeiraLeitura; letra < kPrimeiraLeitura + kBlocosLeitura; ++letra)
                decodificaBloco(c.layout, letra, QByteArray(minimoLeitura(c.layout, letra), 0x5A), lido);
        salvaProgramacao(lido, caminho());
        TModeloModulo aberto(c.modo);
        abreProgramacao(aberto, caminho());
        TModeloModulo novo(c.modo);
        // With an empty list the loop below would check nothing and the test would still pass.
        ASSERT_FALSE(blocosComOcultos(c.layout).isEmpty());
        for (int b : blocosComOcultos(c.layout)) {
            const char letra = char(kPrimeiraEscrita + b);
            const QByteArray doModulo = codificaBloco(c.layout, letra, lido);
            EXPECT_EQ(codificaBloco(c.layout, letra, aberto).toHex(), doModulo.toHex()) << b;
            // A new editor must give other bytes; otherwise the equality above could hold by
            // chance, without anything having travelled in the file.
            EXPECT_NE(codificaBloco(c.layout, letra, novo).toHex(), doModulo.toHex()) << b;
        }
        // Saving keeps keys it does not write, so a file left from one layout could feed its
        // values into the next.
        QFile::remove(caminho());
    }
}

// The extension is looked for anywhere in the name, not just at the end: a.ini.bak stays as it is,
// while x.txt gets .ini added after its own extension.
TEST(ArquivoProgramacao, ExtensionRule) {
    EXPECT_EQ(nomeComExtensao("x.txt"), "x.txt.ini");
    EXPECT_EQ(nomeComExtensao("a.ini.bak"), "a.ini.bak");
    EXPECT_EQ(nomeComExtensao("cliente"), "cliente.ini");
    EXPECT_EQ(nomeComExtensao("cliente.ini"), "cliente.ini");
}

// Only the first character decides, and it must be an unaccented letter of either case. A digit,
// an accented letter, a leading blank and an empty name are refused.
TEST(ArquivoProgramacao, ClientNameStartsWithAPlainLetter) {
    struct Caso {
        const char* nome;
        bool valido;
    };
    const Caso casos[] = {{"Ana", true},    {"zeca 2", true}, {"1Loja", false},
                          {"Érica", false}, {" Ana", false},  {"", false}};
    for (const Caso& c : casos) {
        TModeloModulo m(kSerial);
        m.defineCliente(QString::fromUtf8(c.nome));
        EXPECT_EQ(nomeDeClienteValido(m), c.valido) << c.nome;
    }
    EXPECT_FALSE(nomeDeClienteValido(TModeloModulo(kSerial)));  // the placeholder
}

}  // namespace
