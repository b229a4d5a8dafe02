/*
 * Checks the event object itself: its defaults, the trimming and padding done by its setters, the
 * replica marks, and the two ways of building one, from a device's text block or as an internal
 * event. Most tests work on the object alone. The table of blocks goes further: each block is
 * parsed, an accepted one is numbered and stored through TEventoAction, and its row is read back
 * over a second connection, so parsing and storing are checked against the same expected fields.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "data/TEventoDao.h"
#include "data/TmtCheck.h"
#include "support/TestDatabase.h"

using namespace dados;

namespace {

const QString Imei = "356789012345678";
const QString Mac = "AABBCCDDEEFF";
// Has to stay below Imei and Mac, because constants in one file are initialised from top to
// bottom.
const QString IdProduto = Imei + Mac;

// Parses a block as the receiver does, for a device with these identifiers.
TEvento DoBloco(const QString& bloco, const QString& tipo, const QString& contaDispositivo = "0777") {
    return TEvento::DoDispositivo(bloco, "DISPARO DA ZONA", Imei, Mac, contaDispositivo, QStringLiteral("Loja d'Água"),
                                  "GPRS", tipo, IdProduto);
}

}  // namespace

TEST(Evento, NewEventHasTheDefaultsAndLeavesForwardingUndecided) {
    const TEvento e;
    EXPECT_EQ(e.ID(), 0);
    EXPECT_FALSE(e.Enviado());
    EXPECT_EQ(e.Descricao(), TEvento::DescricaoPadrao);
    EXPECT_EQ(e.Via(), "");
    EXPECT_EQ(e.Replicacao(), QString(20, 'F'));
    // Undecided also reads as false here; code that must tell it from a refusal has to ask
    // Hab_EnviarDecidido().
    EXPECT_FALSE(e.Hab_Enviar());
    EXPECT_FALSE(e.Hab_EnviarDecidido().has_value());
    EXPECT_EQ(e.Usuario(), "");
    EXPECT_FALSE(e.IsInternalEvent());
}

TEST(Evento, SettersPadCutAndFixTheAccount) {
    TEvento e;
    // Short values get zeros on the left and long ones lose their tail: 7 gives 07, 123 gives 12.
    e.setParticao("7");
    EXPECT_EQ(e.Particao(), "07");
    e.setParticao("123");
    EXPECT_EQ(e.Particao(), "12");
    e.setUsuario("5");
    EXPECT_EQ(e.Usuario(), "005");
    e.setUsuario("12345");
    EXPECT_EQ(e.Usuario(), "123");
    // The six characters that follow 9 in ASCII are turned into the hexadecimal letters: a colon
    // gives A, a semicolon B, and so on to F for the question mark.
    e.setConta(":;<=>?09");
    EXPECT_EQ(e.Conta(), "ABCDEF09");
    e.setCodEvento("13012");
    EXPECT_EQ(e.Evento(), "1301");
    e.setDescricao(QString(60, 'x'));
    EXPECT_EQ(e.Descricao().size(), 50);
    e.setHab_Enviar(false);
    EXPECT_EQ(e.Hab_EnviarDecidido(), std::optional<bool>(false));
}

TEST(Evento, InternalEventCarriesItsCodeAndIsMarked) {
    // The zone comes before the partition in the arguments, so 7 becomes user 007 and 1 becomes
    // partition 01.
    const TEvento e = TEvento::Interno("1250", "FALHA DE KEEP ALIVE", "12;4", "7", "1");
    EXPECT_TRUE(e.IsInternalEvent());
    EXPECT_EQ(e.Controle(), "I");
    EXPECT_EQ(e.Evento(), "1250");
    EXPECT_EQ(e.Descricao(), "FALHA DE KEEP ALIVE");
    EXPECT_EQ(e.Conta(), "12B4");
    EXPECT_EQ(e.Usuario(), "007");
    EXPECT_EQ(e.Particao(), "01");
    EXPECT_EQ(e.Via(), "");
    EXPECT_FALSE(e.Hab_EnviarDecidido().has_value());
}

TEST(Evento, ReplicaMarkIsSetOnlyForQuotasThatHaveAPosition) {
    TEvento e;
    EXPECT_TRUE(e.MarcaReplicacao(3));
    EXPECT_EQ(e.Replicacao(), "FFTFFFFFFFFFFFFFFFFF");
    EXPECT_TRUE(e.MarcaReplicacao(20));
    EXPECT_EQ(e.Replicacao(), "FFTFFFFFFFFFFFFFFFFT");
    // The marks have 20 positions counted from 1, so 0 and 21 are the nearest values outside; a
    // refused quota must leave the text as it was.
    for (int fora : {0, -1, 21, 1000}) {
        EXPECT_FALSE(e.MarcaReplicacao(fora)) << fora;
        EXPECT_EQ(e.Replicacao(), "FFTFFFFFFFFFFFFFFFFT");
    }
    e.setReplicacao("");  // as a row written without marks reads
    // The empty text is first filled with F to its 20 positions, since the second could not be set
    // otherwise.
    EXPECT_TRUE(e.MarcaReplicacao(2));
    EXPECT_EQ(e.Replicacao(), "FTFFFFFFFFFFFFFFFFFF");
}

// Every block of the table is parsed and, when accepted, stored; the stored
// row must hold the parsed fields. A refused block raises the parse error and
// stores nothing.
TEST(Evento, EventBlocksParseToTheStoredRow) {
    struct Caso {
        const char* nome;
        QString bloco;
        const char* tipo;
        const char* linha;  // CONTA EVENTO PARTICAO USUARIO as stored; nullptr: refused
    };
    // A ZENTRA20 block reads as 4 + 4 + 2 + 3 characters. A SELVURA block takes the device's
    // account and has its code two places further on: 0457113001012 gives 0777 and 3001, and 9
    // characters leave just 300, one short. A question mark stays as it is in the zone, though an
    // account would turn it into F. The \xFF literal is split because a hexadecimal escape would
    // also take in the digits after it.
    const Caso casos[] = {
        {"panel block", "0457113001012", "ZENTRA20", "0457 1130 01 012"},
        {"whole 15-character block", "045711300101200", "ZENTRA20", "0457 1130 01 012"},
        {"module account and code shifted", "0457113001012", "SELVURA", "0777 3001 00 012"},
        {"8 characters: no partition nor zone", "04571130", "ZENTRA20", "0457 1130 00 000"},
        {"9 characters: partition padded", "045711301", "ZENTRA20", "0457 1130 01 000"},
        {"11 characters: zone padded", "04571130016", "ZENTRA20", "0457 1130 01 006"},
        {"account digits sent as :;<=", ":;<=113001012", "ZENTRA20", "ABCD 1130 01 012"},
        {"account with a letter past F", "G457113001012", "ZENTRA20", "G457 1130 01 012"},
        {"lowest partition and zone", "0457113000000", "ZENTRA20", "0457 1130 00 000"},
        {"partition 16, zone 999", "0457113016999", "ZENTRA20", "0457 1130 16 999"},
        {"hexadecimal partition and zone", "04571130FF?FF", "ZENTRA20", "0457 1130 FF ?FF"},
        {"code with a G", "0457G13001012", "ZENTRA20", nullptr},
        {"lower-case code", "0457a13001012", "ZENTRA20", nullptr},
        {"partition with a G", "045711300G012", "ZENTRA20", nullptr},
        {"zone with a blank", "04571130010 2", "ZENTRA20", nullptr},
        {"account with a byte above 0x7F",
         QString::fromLatin1("\xFF"
                             "457113001012"),
         "ZENTRA20", nullptr},
        {"7 characters: code cut", "0457113", "ZENTRA20", nullptr},
        {"empty block", "", "ZENTRA20", nullptr},
        {"module block without its whole code", "045711300", "SELVURA", nullptr},
    };

    testsupport::TestDatabase db;
    db.useForAccessObject();
    auto& eventos = TEventoAction::getInstance();
    const QSqlDatabase leitura = db.open("leitura");
    const auto linhaGravada = [&](int id) {
        QSqlQuery q(leitura);
        q.exec(QString("select CONTA, EVENTO, PARTICAO, USUARIO, CONTROLE, ENVIADO, HAB_ENVIAR, REPLICACAO, DESCRICAO, "
                       "IMEI, MAC, NOME, VIA, ID_PRODUTO from EVENTOS where ID = %1")
                   .arg(id));
        QStringList campos;
        if (q.next())
            for (int i = 0; i < 14; ++i) campos << q.value(i).toString();
        return campos;
    };

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (!c.linha) {
            // The refusal comes from the parse, before a number is drawn or anything stored, so
            // these blocks add nothing to the final count.
            EXPECT_THROW(DoBloco(c.bloco, c.tipo), EmtCheckFailed);
            continue;
        }
        TEvento e = DoBloco(c.bloco, c.tipo);
        // The longest accepted block has 15 characters, below the 16 that are kept, so the raw
        // text comes back whole.
        EXPECT_EQ(e.EventoNaoFormatado(), c.bloco);
        e.setID(eventos->getNewID());
        eventos.criar(e);
        const QStringList campos = linhaGravada(e.ID());
        ASSERT_EQ(campos.size(), 14);
        EXPECT_EQ(campos.mid(0, 4).join(' '), c.linha);
        // The text opens with a bar because CONTROLE is empty for a device's event. HAB_ENVIAR is
        // T although this test sets nothing: left undecided, it is stored as forwarded.
        EXPECT_EQ(campos.mid(4).join('|'), "|F|T|FFFFFFFFFFFFFFFFFFFF|DISPARO DA ZONA|" + Imei + "|" + Mac +
                                               QStringLiteral("|Loja d'Água|GPRS|") + IdProduto);
    }
    QSqlQuery q(leitura);
    q.exec("select count(*) from EVENTOS");
    ASSERT_TRUE(q.next());
    // Eleven of the nineteen blocks are accepted; another accepted block in the table means
    // raising this number.
    EXPECT_EQ(q.value(0).toInt(), 11);
    // A plain TEST has no TearDown, so the shared object is freed by hand while db still exists.
    TEventoAction::FreeInstance();
}

TEST(Evento, BlockParseKeepsSixteenRawCharactersAndTheDefaultDescription) {
    // Of the 20 characters the first 16 are kept raw. The zone ends at the 13th, so the ABC behind
    // it reaches the raw text but not the zone.
    const TEvento e = TEvento::DoDispositivo("0457113001012ABCDEFG", "", Imei, Mac, "", "", "ETHERNET", "ZENTRA20", "");
    EXPECT_EQ(e.EventoNaoFormatado(), "0457113001012ABC");
    EXPECT_EQ(e.Usuario(), "012");
    EXPECT_EQ(e.Descricao(), TEvento::DescricaoPadrao);
    EXPECT_EQ(e.ID(), 0);
    EXPECT_FALSE(e.IsInternalEvent());
}

TEST(Evento, RefusedBlockNamesTheFieldThatFailed) {
    try {
        DoBloco("0457G13001012", "ZENTRA20");
        // Reached when the block is wrongly accepted. The code G130 is what should be refused, as
        // G is no hexadecimal digit.
        FAIL();
    } catch (const EmtCheckFailed& e) {
        EXPECT_EQ(e.message(), "TEvento.Create : Evento failed test : Must be True");
    }
}
