/*
 * Checks the translation between the editor's fields and the lettered blocks the module exchanges.
 * codificaBloco builds a letter followed by data from the editor's texts and options, and
 * decodificaBloco takes data without the letter and fills the twin fields whose names end in _Mod.
 * Tables and single cases fix the bytes of separate fields, option bits and texts. A whole
 * configuration then goes through the simulated module and back in the three layouts, where the
 * editor and the twins have to agree.
 */
#include <gtest/gtest.h>

#include "moduleprogrammer/LayoutsImagem.h"
#include "moduleprogrammer/TModeloModulo.h"
#include "sim/SimT520.h"

using namespace t520;

namespace {

// The flags are, in order, serial cable, nesko and versao13, so this is the standard model on the
// cable.
const TModeloModulo::TModo kSerial{true, false, false};

// Two digits make one byte, so "2034" becomes 0x20 0x34, which is also how the blocks store
// decimal digits.
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// A whole configuration, every field away from its default.
void preenche(TModeloModulo& m, const QString& login1, const QString& login2) {
    // Some texts are meant to change or to strain the encoding: "B12" and "80" gain leading zeros,
    // edtSenha1 has accents, edtAPN2 has a euro sign and edtPIN2 stays blank. The logins come from
    // the caller because their length depends on the layout.
    const QList<std::pair<const char*, QString>> textos{
        {"edtConta", "B12"},
        {"edtIP1", "veltra.exemplo.com.br"},
        {"edtPorta1", "2034"},
        {"edtIP2", "200.100.50.25"},
        {"edtPorta2", "80"},
        {"edtAPN1", "gprs.operadora.com.br"},
        {"edtLogin1", login1},
        {"edtSenha1", QString::fromUtf8("senhaçãoÉ1234")},
        {"edtPIN1", "3636"},
        {"edtAPN2", QString::fromUtf8("apn€dois")},
        {"edtLogin2", login2},
        {"edtSenha2", "s2"},
        {"edtPIN2", ""},
        {"edtDownload", "12"},
        {"edtIntervSuper", "45"},
        {"edtFaltaLT", "7"},
        {"edtKeepAlive", "255"},
        {"edtEventoLT", "1234"},
        {"edtEnvioEvento", "9"},
        {"edtTempPGM1", "30"},
        {"EdtTempPGM2", "60"},
        {"edtEventoEnt1", "130"},
        {"edtEventoEnt2", "5"},
        {"edtEventoFalhaLT", "351"},
        {"edtEventoSupAlarme", "602"},
    };
    for (const auto& [campo, texto] : textos) m.defineTexto(campo, texto);
    for (const char* opcao : {"optPGM1_TT", "optPGM2_SW", "optPGM2semRet", "optEnviarContaPainel", "optArmazenarBuffer",
                              "optFreq850_1900_2", "chkModoDuplo"})
        m.marca(opcao);
}

// Writes the editor to the simulated module block by block, then reads every
// block back into the module panel.
void escreveELe(TLayout layout, TModeloModulo& m, sim::SimT520& modulo) {
    // The simulated module answers a written block with its letter alone. A failing ASSERT leaves
    // just this helper, so the caller's own expectations still run afterwards.
    for (char letra = kPrimeiraEscrita; letra <= ultimaEscrita(layout); ++letra)
        ASSERT_EQ(modulo.recebe(codificaBloco(layout, letra, m)), QList<QByteArray>{QByteArray(1, letra)});
    // Nesko sends its whole image in answer to one letter, while the other layouts need the
    // letters 'P' to '[', twelve requests.
    const char ultima = layout == TLayout::Nesko ? kPrimeiraLeitura : '[';
    for (char letra = kPrimeiraLeitura; letra <= ultima; ++letra) {
        const QList<QByteArray> resposta = modulo.recebe(QByteArray(1, letra));
        ASSERT_EQ(resposta.size(), 1);
        ASSERT_EQ(resposta[0][0], letra);
        // The answer repeats the requested letter in front; it is cut off because decodificaBloco
        // counts positions from the first data byte.
        decodificaBloco(layout, letra, resposta[0].mid(1), m);
    }
}

TEST(LayoutsImagem, EncodesEachFieldAndShowsTheValueItSettledOn) {
    struct Caso {
        const char* campo;
        const char* digitado;
        char letra;
        int posicao;  // in the block's data
        QByteArray bytes;
        const char* mostrado;
    };
    // Numbers typed short are padded with zeros: "80" is stored as 00 80 and shown as "0080",
    // while event codes take two bytes but show three digits, as in "5" to "005". An interval of
    // "2" or blank rises to 3. A blank PIN and "0000" give the same bytes yet keep different texts
    // in the editor.
    const Caso casos[] = {
        {"edtPorta1", "2034", 'h', 0, hex("2034"), "2034"},
        {"edtPorta1", "80", 'h', 0, hex("0080"), "0080"},
        {"edtPIN1", "", 'h', 4, hex("0000"), ""},
        {"edtPIN1", "0000", 'h', 4, hex("0000"), "0000"},
        {"edtPIN2", "36", 'h', 6, hex("0036"), "0036"},
        {"edtEventoEnt1", "5", 'j', 0, hex("0005"), "005"},
        {"edtEventoSupAlarme", "130", 'j', 6, hex("0130"), "130"},
        {"edtConta", "B12", 'i', 14, hex("0B12"), "0B12"},
        {"edtConta", "", 'i', 14, hex("0000"), "0000"},
        {"edtEventoLT", "123", 'i', 7, hex("0123"), "0123"},
        {"edtIntervSuper", "2", 'i', 6, hex("03"), "3"},
        {"edtIntervSuper", "", 'i', 6, hex("03"), "3"},
        {"edtKeepAlive", "", 'i', 2, hex("01"), "1"},
        {"edtEnvioEvento", "", 'i', 3, hex("01"), "1"},
        {"edtFaltaLT", "", 'i', 4, hex("00"), "0"},
        {"edtTempPGM1", "", 'i', 9, hex("03"), "3"},
        {"edtDownload", "200", 'i', 5, hex("C8"), "200"},
    };
    for (const Caso& c : casos) {
        TModeloModulo m(kSerial);
        m.defineTexto(c.campo, c.digitado);
        const QByteArray bloco = codificaBloco(TLayout::Padrao, c.letra, m);
        // One letter and sixteen data bytes, which is why the next check adds 1 to the position.
        ASSERT_EQ(bloco.size(), 17) << c.campo;
        EXPECT_EQ(bloco.mid(1 + c.posicao, c.bytes.size()).toHex(), c.bytes.toHex()) << c.campo << " " << c.digitado;
        // Encoding also writes the settled value back into the editor, so the text is checked
        // after codificaBloco and not before.
        EXPECT_EQ(m.texto(c.campo), c.mostrado) << c.campo << " " << c.digitado;
    }
}

TEST(LayoutsImagem, DecodesEachFieldIntoTheModulePanel) {
    struct Caso {
        char letra;
        int posicao;
        QByteArray bytes;
        const char* gemeo;
        const char* mostrado;
    };
    // A digit F counts as absent: 01 3F shows "13" and 0F FF shows nothing. Three-digit event
    // codes drop the leading digit, so 01 30 and F1 30 both show "130". A PIN of 00 00 shows as
    // blank.
    const Caso casos[] = {
        {'Z', 0, hex("0FFF"), "edtEventoEnt1_Mod", ""},         {'Z', 0, hex("0130"), "edtEventoEnt1_Mod", "130"},
        {'Z', 0, hex("F130"), "edtEventoEnt1_Mod", "130"},      {'Z', 0, hex("013F"), "edtEventoEnt1_Mod", "13"},
        {'Z', 6, hex("0005"), "edtEventoSupAlarme_Mod", "005"}, {'Y', 7, hex("123F"), "edtEventoLT_Mod", "123"},
        {'Y', 14, hex("0B12"), "edtConta_Mod", "0B12"},         {'Y', 6, hex("2D"), "edtIntervSuper_Mod", "45"},
        {'X', 0, hex("2034"), "edtPorta1_Mod", "2034"},         {'X', 4, hex("0000"), "edtPIN1_Mod", ""},
        {'X', 6, hex("3636"), "edtPIN2_Mod", "3636"},
    };
    for (const Caso& c : casos) {
        TModeloModulo m(kSerial);
        QByteArray dados(16, '\0');
        // The replacement is as long as what it covers, so the block keeps its sixteen bytes and
        // counts as complete.
        dados.replace(c.posicao, c.bytes.size(), c.bytes);
        decodificaBloco(TLayout::Padrao, c.letra, dados, m);
        EXPECT_EQ(m.texto(c.gemeo), c.mostrado) << c.gemeo << " " << c.bytes.toHex().constData();
    }
}

TEST(LayoutsImagem, OptionBitsGoBothWays) {
    TModeloModulo m(kSerial);
    for (const char* opcao : {"optPGM1_TT", "optPGM2_SW", "optArmazenarBuffer", "optEnviarContaPainel", "optPGM1semRet",
                              "optPGM2semRet", "optFreq850_1900_1", "chkModoDuplo"})
        m.marca(opcao);
    const QByteArray bloco = codificaBloco(TLayout::Padrao, 'i', m);
    // The six bits add up to 0x7E. Bit 0x01 stays clear because it means PGM 1 by software, and
    // optPGM1_TT was marked instead.
    EXPECT_EQ(quint8(bloco[1]), 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40);
    EXPECT_EQ(quint8(bloco[2]), 0x01 | 0x04);
    // These are data bytes 11 to 13, which no field shows; nothing was read into this model, so
    // they go out as zeros.
    EXPECT_EQ(bloco.mid(12, 3), QByteArray(3, '\0'));

    QByteArray opcoes(16, '\0');
    opcoes[0] = 0x01;  // PGM 1 by software, everything else clear
    opcoes[1] = 0x02;  // SIM card 2 on 850/1900
    // A clear bit is a choice too: it marks the other option of its pair, such as
    // optPGM2_Online_Mod or optNaoArmazenarBuffer_Mod. That is why two set bits are enough to
    // settle the whole list below.
    decodificaBloco(TLayout::Padrao, 'Y', opcoes, m);
    EXPECT_TRUE(m.marcado("optPGM1_SW_Mod"));
    EXPECT_TRUE(m.marcado("optPGM2_Online_Mod"));
    EXPECT_TRUE(m.marcado("optNaoArmazenarBuffer_Mod"));
    EXPECT_TRUE(m.marcado("optEnviarContaModulo_Mod"));
    EXPECT_TRUE(m.marcado("optPGM1comRet_Mod"));
    EXPECT_TRUE(m.marcado("optFreq900_1800_1_mod"));
    EXPECT_TRUE(m.marcado("optFreq850_1900_2_mod"));
    EXPECT_FALSE(m.marcado("chkModoDuplo_Mod"));
    EXPECT_TRUE(m.marcado("optFreq850_1900_1")) << "on the serial cable the editor keeps its own bands";

    // The first flag is false here, which puts the model behind the receiver. The same two option
    // bytes now reach the editor's own band options as well as the twins.
    TModeloModulo relay({false, false, false});
    decodificaBloco(TLayout::Padrao, 'Y', opcoes, relay);
    EXPECT_TRUE(relay.marcado("optFreq850_1900_2")) << "through the receiver the editor's bands follow the module";
}

TEST(LayoutsImagem, TextsKeepTheirWidthAndWindows1252) {
    TModeloModulo m(kSerial);
    const QString ip32(32, QLatin1Char('9'));
    m.defineTexto("edtIP1", ip32);
    EXPECT_EQ(codificaBloco(TLayout::Padrao, 0x60, m), 0x60 + ip32.toLatin1()) << "an IP of 32 fills its field";
    m.defineTexto("edtIP1", QString(40, QLatin1Char('1')));
    // Forty characters are cut to the 32 of the field, and the letter makes 33.
    EXPECT_EQ(codificaBloco(TLayout::Padrao, 0x60, m).size(), 33) << "never past the field";
    m.defineTexto("edtAPN1", QString::fromUtf8("ç€"));
    // Windows-1252 gives one byte for each character: E7 for the c with cedilla and 80 for the
    // euro sign, which Latin-1 lacks. The 00 after them is padding.
    EXPECT_EQ(codificaBloco(TLayout::Padrao, 'b', m).mid(1, 3), hex("E78000"));
    m.defineTexto("edtLogin1", QString(23, QLatin1Char('L')));
    EXPECT_EQ(codificaBloco(TLayout::Padrao, 'd', m), 'd' + QByteArray(16, 'L'));
    // Nesko's last written letter is 'c', so a letter beyond it encodes to an empty array.
    EXPECT_TRUE(codificaBloco(TLayout::Nesko, 'd', m).isEmpty());
}

TEST(LayoutsImagem, AWholeConfigurationComesBackFromTheModuleInEachLayout) {
    struct Caso {
        quint8 modelo;
        TLayout layout;
        int login;
    };
    for (const Caso& c :
         {Caso{sim::SimT520::kPadrao, TLayout::Padrao, 15}, Caso{sim::SimT520::kVersao13, TLayout::Versao13, 23},
          Caso{sim::SimT520::kNesko, TLayout::Nesko, 23}}) {
        SCOPED_TRACE(int(c.modelo));
        TModeloModulo m(kSerial);
        m.defineModelo(c.layout == TLayout::Nesko, c.layout == TLayout::Versao13);
        // Padding fixes the length in characters: the nine of the prefix get six '1's to reach 15.
        // The accented letter still takes one byte in the module.
        const QString login1 = QString::fromUtf8("lógin-um-").leftJustified(c.login, QLatin1Char('1'));
        const QString login2 = QString("login-dois-").leftJustified(c.login, QLatin1Char('2'));
        preenche(m, login1, login2);
        sim::SimT520 modulo(c.modelo);
        escreveELe(c.layout, m, modulo);
        m.iniciaEscrita();
        // No TProtocoloModulo runs here, so the comparison is called by hand. It has to follow the
        // encoding, which has already turned texts such as "80" into the form that comes back.
        m.Verifica_Campos_Diferentes(false);
        EXPECT_FALSE(m.FDiferencaEncontrada());
        EXPECT_EQ(m.texto("edtLogin1_Mod"), login1);
        EXPECT_EQ(m.texto("edtLogin2_Mod"), login2);
        EXPECT_EQ(m.texto("edtSenha1_Mod"), QString::fromUtf8("senhaçãoÉ1234"));
        EXPECT_EQ(m.texto("edtPorta2_Mod"), "0080");
        EXPECT_EQ(m.imei(), "351234567890123");
    }
}

TEST(LayoutsImagem, AShortBlockChangesNothing) {
    TModeloModulo m(kSerial);
    // The IP field is 32 bytes wide, so 31 are one too few, and 255 are too few for Nesko's single
    // block. The third call has plenty of data but a letter just past '[', the last one read.
    decodificaBloco(TLayout::Padrao, 'P', QByteArray(31, 'x'), m);
    decodificaBloco(TLayout::Nesko, 'P', QByteArray(255, 'x'), m);
    decodificaBloco(TLayout::Padrao, '\\', QByteArray(64, 'x'), m);
    EXPECT_TRUE(m.texto("edtIP1_Mod").isEmpty());
}

}  // namespace
