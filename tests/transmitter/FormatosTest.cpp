/*
 * Pins down the exact bytes sent to the monitoring software in the four receiver formats. A
 * settings row goes through TSoftwareCliente::carrega, an event's columns go through
 * TEvento::deColunas, and both results enter TProtocoloDeComunicacao::Monta together with a time,
 * while THeartBeat_serial::Monta needs the settings alone. The tables compare whole messages, so a
 * change in padding, cutting, blanks or end character fails a case. Everything runs in memory,
 * without a port or a database.
 */
#include <gtest/gtest.h>

#include "transmitter/THeartBeat_serial.h"
#include "transmitter/TProtocoloDeComunicacao.h"

using namespace tx;

namespace {

// Day 7 and month 3 differ, so swapped date orders are noticed, and the single digits show the
// zero padding. The seconds appear in no message.
const QDateTime manha(QDate(2026, 3, 7), QTime(9, 5, 42));

// The defaults are the settings of the worked examples, so a case names only what it changes.
// formatoData matters to MCDI messages alone.
TLinhaMonitoramento linha(int protocolo, QString receptora = "01", QString grupo = "1", QString formatoData = "DD/MM") {
    TLinhaMonitoramento l;
    l.protocolo = protocolo;
    l.numReceptora = receptora;
    l.grupoReceptora = grupo;
    l.formatoDataMCDI = formatoData;
    return l;
}

// The argument order is not that of deColunas: the event number comes first here and the account
// last, so that cases can leave out the account.
TEvento evento(QString numEvento = "1401", QString particao = "01", QString usuario = "003", QString conta = "0472") {
    return TEvento::deColunas(conta, numEvento, particao, usuario);
}

// CM+ messages contain zero bytes, and a QByteArray made from a plain literal would end at the
// first of them. The explicit length keeps them and leaves out the literal's own terminator.
QByteArray bytes(const char* texto, int tamanho) { return QByteArray(texto, tamanho); }

// Readable form of a message for failure output.
std::string hex(const QByteArray& b) { return b.toHex(' ').toStdString() + "  \"" + b.toStdString() + "\""; }

}  // namespace

TEST(EventoTx, FixedWidthFieldsFromColumns) {
    struct Caso {
        const char* nome;
        QString conta, numEvento, particao, usuario;
        QByteArray eConta, eNumEvento, eParticao, eZona;
    };
    // Account and event number keep their first 4 characters, partition its first 2 and user its
    // first 3, so user "1234" becomes "123". Short numbers are filled with zeros on the left, and
    // a partition or user that is not a number, or is empty, becomes all zeros.
    const Caso casos[] = {
        {"plain", "0472", "1401", "1", "3", "0472", "1401", "01", "003"},
        {"long values are cut", "047299", "14015", "123", "1234", "0472", "1401", "12", "123"},
        {"not a number is zero", "0472", "3130", "A1", "", "0472", "3130", "00", "000"},
        {"already padded", "0472", "1401", "01", "003", "0472", "1401", "01", "003"},
    };
    for (const Caso& c : casos) {
        const TEvento e = TEvento::deColunas(c.conta, c.numEvento, c.particao, c.usuario);
        EXPECT_EQ(e.Conta, c.eConta) << c.nome;
        EXPECT_EQ(e.NumEvento, c.eNumEvento) << c.nome;
        EXPECT_EQ(e.Particao, c.eParticao) << c.nome;
        EXPECT_EQ(e.ZonaUser, c.eZona) << c.nome;
    }
}

TEST(SoftwareCliente, LoadsLinkSettingsFromTheRow) {
    // Receiver "123" is cut to two characters and group "45" to its first one. The heartbeat
    // intervals are stored in seconds and loaded in milliseconds, so 40 becomes 40000.
    TLinhaMonitoramento l = linha(pcMCDI, "123", "45");
    l.freqHeartbeat = 40;
    l.freqHeartbeatAposFalha = 50;
    l.numTentativasHeartbeat = "3";
    l.comunicacaoAtivada = "T";
    TSoftwareCliente c = TSoftwareCliente::carrega(l);
    EXPECT_EQ(c.NumReceptor, "12");
    EXPECT_EQ(c.NumLinha, '4');
    EXPECT_EQ(c.Intervalo_HeartBeat, 40000);
    EXPECT_EQ(c.Intervalo_HeartBeat_se_nao_respondido, 50000);
    EXPECT_EQ(c.NumTentativasParaIndicarFalha, 3);
    EXPECT_TRUE(c.IsSerialAtivada());

    // An empty number of attempts loads as 0 without an error, and the on flag is case-sensitive:
    // "t" leaves the link off.
    l.numTentativasHeartbeat = "";
    l.comunicacaoAtivada = "t";
    c = TSoftwareCliente::carrega(l);
    EXPECT_EQ(c.NumTentativasParaIndicarFalha, 0);
    EXPECT_FALSE(c.IsSerialAtivada());
}

// Every event message, byte for byte: settings row and event in, message out.
TEST(FormatosDeEvento, GoldenTable) {
    struct Caso {
        const char* nome;
        TLinhaMonitoramento linha;
        TEvento evento;
        // The time is passed in and not read from the clock, which makes the MCDI prefix
        // predictable.
        QDateTime agora;
        QByteArray esperado;
    };
    // Ademco 685 and MCDI have room for one receiver character, the first one after any leading
    // zero: "01" gives 1, "05" gives 5 and "12" gives 1, each followed by the line. The last CM+
    // byte is a checksum: XOR over the digits 5047218140101003 gives 0x0B, the four zero bytes
    // change nothing, and a restore, with 3 in place of 1, gives 0x09.
    const Caso casos[] = {
        // The worked examples: receiver 01, line 1, account 0472, new event 401, partition 01, user 003.
        {"Sur-Gard example", linha(pcSurgard), evento(), manha, "5011 180472E40101003\x14"},
        {"Ademco 685 example", linha(pcAdemco685), evento(), manha, "\n11 0472 18 E401 01 U003  \r"},
        {"MCDI DD/MM", linha(pcMCDI), evento(), manha, "09:05  07/03  11 0472 18 E401 01 003\r"},
        {"MCDI MM/DD", linha(pcMCDI, "01", "1", "MM/DD"), evento(), manha, "09:05  03/07  11 0472 18 E401 01 003\r"},
        {"MCDI any other date format is MM/DD", linha(pcMCDI, "01", "1", "dd/mm"), evento(), manha,
         "09:05  03/07  11 0472 18 E401 01 003\r"},
        {"MCDI late evening, 24-hour clock", linha(pcMCDI), evento(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)),
         "23:59  31/12  11 0472 18 E401 01 003\r"},
        {"MCDI midnight", linha(pcMCDI), evento(), QDateTime(QDate(2026, 1, 2), QTime(0, 0)),
         "00:00  02/01  11 0472 18 E401 01 003\r"},
        {"CM+ example", linha(pcCMPLUS), evento(), manha, bytes("$5047218140101003\0\0\0\0\x0B", 22)},

        // Receiver number: one digit gets a leading '0' in Sur-Gard and Ademco 685 only.
        {"Sur-Gard receiver 5", linha(pcSurgard, "5"), evento(), manha, "5051 180472E40101003\x14"},
        {"Sur-Gard receiver 123 is cut", linha(pcSurgard, "123"), evento(), manha, "5121 180472E40101003\x14"},
        {"Ademco 685 receiver 5", linha(pcAdemco685, "5"), evento(), manha, "\n51 0472 18 E401 01 U003  \r"},
        {"Ademco 685 receiver 12", linha(pcAdemco685, "12"), evento(), manha, "\n11 0472 18 E401 01 U003  \r"},
        {"MCDI receiver 5", linha(pcMCDI, "5"), evento(), manha, "09:05  07/03  51 0472 18 E401 01 003\r"},
        {"MCDI receiver 05", linha(pcMCDI, "05"), evento(), manha, "09:05  07/03  51 0472 18 E401 01 003\r"},
        {"MCDI receiver 12", linha(pcMCDI, "12"), evento(), manha, "09:05  07/03  11 0472 18 E401 01 003\r"},

        // Line: the first character of the group, '0' when empty.
        {"Sur-Gard empty group", linha(pcSurgard, "01", ""), evento(), manha, "5010 180472E40101003\x14"},
        {"Ademco 685 group 45", linha(pcAdemco685, "01", "45"), evento(), manha, "\n14 0472 18 E401 01 U003  \r"},

        // Restores: 'R' and '3'; any first character but '1' counts as a restore.
        {"Sur-Gard restore", linha(pcSurgard), evento("3401"), manha, "5011 180472R40101003\x14"},
        {"Ademco 685 restore", linha(pcAdemco685), evento("3401"), manha, "\n11 0472 18 R401 01 U003  \r"},
        {"MCDI restore", linha(pcMCDI), evento("3401"), manha, "09:05  07/03  11 0472 18 R401 01 003\r"},
        {"CM+ restore", linha(pcCMPLUS), evento("3401"), manha, bytes("$5047218340101003\0\0\0\0\x09", 22)},
        {"Sur-Gard other qualifier", linha(pcSurgard), evento("6401"), manha, "5011 180472R40101003\x14"},
        {"CM+ other qualifier", linha(pcCMPLUS), evento("6401"), manha, bytes("$5047218340101003\0\0\0\0\x09", 22)},

        // Partition that is not a number; zone or user qualifier of Ademco 685.
        {"Sur-Gard partition A1", linha(pcSurgard), evento("1130", "A1", "401"), manha, "5011 180472E13000401\x14"},
        {"Ademco 685 zone 401 of a burglary", linha(pcAdemco685), evento("1130", "01", "401"), manha,
         "\n11 0472 18 E130 01 C401  \r"},
        {"Ademco 685 user 001 of a closing", linha(pcAdemco685), evento("1401", "01", "1"), manha,
         "\n11 0472 18 E401 01 U001  \r"},
        {"Ademco 685 last user code", linha(pcAdemco685), evento("3653", "02", "7"), manha,
         "\n11 0472 18 R653 02 U007  \r"},
        {"Ademco 685 code next to a user code", linha(pcAdemco685), evento("1465", "02", "7"), manha,
         "\n11 0472 18 E465 02 C007  \r"},

        // A format number outside 0 to 3 builds nothing.
        {"unknown format", linha(4), evento(), manha, ""},
    };
    for (const Caso& c : casos) {
        const QByteArray quadro = TProtocoloDeComunicacao::Monta(c.evento, TSoftwareCliente::carrega(c.linha), c.agora);
        EXPECT_EQ(quadro, c.esperado) << c.nome << "\n got      " << hex(quadro) << "\n expected " << hex(c.esperado);
    }
}

TEST(FormatosDeEvento, LengthsOfEachFormat) {
    // Indexed by format number, so the order must stay Sur-Gard 0, Ademco 685 1, MCDI 2, CM+ 3.
    // The MCDI length of 37 is 14 bytes of time and date plus 23 of event.
    const int tamanhos[] = {21, 27, 37, 22};
    for (int protocolo = pcSurgard; protocolo <= pcCMPLUS; ++protocolo)
        EXPECT_EQ(TProtocoloDeComunicacao::Monta(evento(), TSoftwareCliente::carrega(linha(protocolo)), manha).size(),
                  tamanhos[protocolo])
            << protocolo;
}

TEST(FormatosDeEvento, CmPlusChecksumIsXorOfTheTwentyBytesAfterDollar) {
    // CMPlus takes no settings, since the event alone fills the message. With letters in the
    // account the checksum leaves the digit range: the 13 digits XOR to 0x33, the letters A, B and
    // C to 0x40, together 0x73.
    const QByteArray quadro = TProtocoloDeComunicacao::CMPlus(evento("1130", "03", "017", "9ABC"));
    // The reads at fixed positions below need the full length, so a wrong size ends the test here.
    ASSERT_EQ(quadro.size(), 22);
    EXPECT_EQ(quadro.left(1), "$");
    EXPECT_EQ(quint8(quadro.back()), TProtocoloDeComunicacao::CalculaChecksum(quadro.mid(1, 20)));
    // One '$' and 16 characters of event data come first, which puts the four zero bytes at offset
    // 17, just before the checksum at 21.
    EXPECT_EQ(quadro.mid(17, 4), QByteArray(4, '\0'));
}

TEST(FormatosDeHeartBeat, GoldenTable) {
    struct Caso {
        const char* nome;
        TLinhaMonitoramento linha;
        QByteArray esperado;
    };
    // Receiver and line follow the same cutting rules as in the events. The CM+ heartbeat is
    // printable text without zero bytes, so a plain literal holds all of it. Ademco 685 and MCDI
    // share one layout.
    const Caso casos[] = {
        {"Sur-Gard", linha(pcSurgard), "1011           @    \x14"},
        {"Sur-Gard receiver 5, empty group", linha(pcSurgard, "5", ""), "1050           @    \x14"},
        {"Ademco 685", linha(pcAdemco685), "\n11 OKAY @\r"},
        {"Ademco 685 receiver 12", linha(pcAdemco685, "12", "3"), "\n13 OKAY @\r"},
        {"MCDI receiver 5", linha(pcMCDI, "5", "2"), "\n52 OKAY @\r"},
        {"CM+", linha(pcCMPLUS), "'$50000181602000000000C"},
        {"unknown format", linha(9), ""},
    };
    for (const Caso& c : casos) {
        const QByteArray quadro = THeartBeat_serial::Monta(TSoftwareCliente::carrega(c.linha));
        EXPECT_EQ(quadro, c.esperado) << c.nome << "\n got      " << hex(quadro) << "\n expected " << hex(c.esperado);
    }
    // The runs of blanks in the Sur-Gard literal are hard to count by eye, so the lengths are also
    // stated as numbers. ReceptorSimulado cuts CM+ heartbeats by this same 23.
    EXPECT_EQ(THeartBeat_serial::Monta(TSoftwareCliente::carrega(linha(pcSurgard))).size(), 21);
    EXPECT_EQ(THeartBeat_serial::Monta(TSoftwareCliente::carrega(linha(pcAdemco685))).size(), 11);
    EXPECT_EQ(THeartBeat_serial::Monta(TSoftwareCliente::carrega(linha(pcCMPLUS))).size(), 23);
}
