/*
 * Checks how a TDispositivo gets its identity: which fields each factory fills and cuts, which
 * link and limits result, and which key for CLIENTE follows from type, version, IMEI, MAC and
 * serial. Most tests are tables whose rows build a device, read it back and compare the result
 * with an expected text, printing the row's name or inputs on failure. Type is the pivot: the
 * keyword given to a factory or to setTipoProduto decides the key, the link that is read and the
 * answers of the Is... questions. The device is a plain value here, with no clock or listener
 * attached.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "data/TDispositivo.h"
#include "data/TmtCheck.h"

using namespace dados;

namespace {

// Wire bytes as tests write them: "\xFF" is the one byte 0xFF.
QString Bytes(const char* texto) { return QString::fromLatin1(texto); }

// Printable form of an 8-bit text: bytes outside 0x20-0x7E as \xHH.
std::string Visivel(const QString& texto) {
    std::string resultado;
    for (QChar c : texto) {
        const ushort u = c.unicode();
        // Keeps expected texts in plain ASCII. The byte 0xC7 becomes "\xC7" and 0x05 becomes
        // "\x05", padded to two digits; a unit above 0xFF would show more digits, since the
        // padding does not cut. 0x7F is escaped too. A backslash in the input is not doubled.
        if (u >= 0x20 && u < 0x7F)
            resultado += char(u);
        else
            resultado += "\\x" + QString::number(u, 16).toUpper().rightJustified(2, '0').toStdString();
    }
    return resultado;
}

// The identity of a device in one line: IMEI, MAC, serial, accounts A and B,
// version, type, link, situation, status and the key in CLIENTE.
std::string Identidade(const TDispositivo& d) {
    // The order of this list is the order of the columns in the expected rows. An empty field
    // leaves two spaces between its bars, so a missing serial shows as "|  |". Fields are read
    // through the getters, so the link column holds what Via() answers, which can differ from the
    // text stored.
    const QStringList campos = {d.IMEI(),           d.MacAddress(), d.NumeroDeSerie(), d.Conta(),
                                d.ContaParticao(2), d.Versao(),     d.TipoProduto(),   d.Via(),
                                d.Situacao(),       d.Status(),     d.ID_Produto()};
    return Visivel(campos.join(" | "));
}

// Exactly 15 characters, the full width of the field. Expected keys are built from it: all of it
// followed by Mac for panels without a serial key, or its last six characters, "345678", for
// modules.
const QString Imei = "356789012345678";
const QString Mac = "AABBCCDDEEFF";

}  // namespace

TEST(DeviceIdentification, EachKindBuildsItsDeviceAndKey) {
    // Fifteen characters of code 0xFF, not the letter F. The Ethernet marker is the letter, so the
    // row using this value must stay on GPRS. It is a local object, so its lambda captures it,
    // while Imei and Mac have namespace scope and need no capture.
    const QString ff15(15, QChar(0xFF));
    struct Case {
        const char* nome;
        // Holds the factory call back until the loop runs it, so each device is built right where
        // its row is compared.
        std::function<TDispositivo()> cria;
        const char* identidade;
    };
    const Case cases[] = {
        {"old-protocol GPRS panel",
         [] { return TDispositivo::ProtocoloAntigo(Imei, Mac, "1.5", "1234", "5678", "ZENTRA20", true); },
         "356789012345678 | AABBCCDDEEFF |  | 1234 | 5678 | 1.5 | ZENTRA20 | GPRS | LIBERADO |  | "
         "356789012345678AABBCCDDEEFF"},
        {"fifteen letters F mark the Ethernet link",
         [] { return TDispositivo::ProtocoloAntigo("FFFFFFFFFFFFFFF", Mac, "2.0", "0001", "?", "VORSANO400", false); },
         "FFFFFFFFFFFFFFF | AABBCCDDEEFF |  | 0001 | ? | 2.0 | VORSANO400 | ETHERNET | PENDENTE |  | "
         "FFFFFFFFFFFFFFFAABBCCDDEEFF"},
        {"fifteen bytes 0xFF are not the marker",
         [ff15] { return TDispositivo::ProtocoloAntigo(ff15, Mac, "2.0", "0001", "0002", "ZENTRA20", true); },
         "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF | AABBCCDDEEFF |  | "
         "0001 | 0002 | 2.0 | ZENTRA20 | GPRS | LIBERADO |  | "
         "\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFF\\xFFAABBCCDDEEFF"},
        {"high bytes in identifier and MAC survive",
         [] {
             // The literal is split because a hex escape takes in all hex digits that follow it:
             // joined, "\xFE123456789" would be read as one oversized escape. The six high bytes
             // and nine digits make exactly 15 characters, so nothing is cut.
             return TDispositivo::ProtocoloAntigo(Bytes("\x80\x81\xA0\xC7\xE9\xFE"
                                                        "123456789"),
                                                  Bytes("\x9F\xB3"), "4.0", "12", "", "ZENTRA32ZOLT", true);
         },
         "\\x80\\x81\\xA0\\xC7\\xE9\\xFE123456789 | \\x9F\\xB3 |  | 12 |  | 4.0 | ZENTRA32ZOLT | GPRS | LIBERADO |  | "
         "\\x80\\x81\\xA0\\xC7\\xE9\\xFE123456789\\x9F\\xB3"},
        {"over-long fields are cut to their widths",
         [] {
             // The widths can be read from the results: identifier 17 to 15 characters, MAC 20 to
             // 17, version "12.345" to "12.34", accounts to 4. The type keeps all its 16
             // characters. The key is joined from the fields after cutting.
             return TDispositivo::ProtocoloAntigo(Imei + "99", "AA:BB:CC:DD:EE:FF:00", "12.345", "1234567890ABCDEF",
                                                  "56789", "ZENTRA20ETHERNET", true);
         },
         "356789012345678 | AA:BB:CC:DD:EE:FF |  | 1234 | 5678 | 12.34 | ZENTRA20ETHERNET | GPRS | LIBERADO |  | "
         "356789012345678AA:BB:CC:DD:EE:FF"},
        {"old-protocol T520 module on the marker stays GPRS",
         [] { return TDispositivo::ProtocoloAntigo("FFFFFFFFFFFFFFF", Mac, "1.0", "0001", "", "T520", true); },
         "FFFFFFFFFFFFFFF | AABBCCDDEEFF |  | 0001 |  | 1.0 | T520 | GPRS | LIBERADO |  | FFFFFF"},
        {"new-protocol panel keyed by serial",
         [] { return TDispositivo::ProtocoloNovo("0123456789", Imei, Mac, "1.0", "ZENTRA100MORV", true); },
         "356789012345678 | AABBCCDDEEFF | 0123456789 |  |  | 1.0 | ZENTRA100MORV | GPRS | LIBERADO |  | "
         "0123456789"},
        {"new-protocol serial cut to 10, high bytes kept",
         [] {
             // Split after the escape for the same reason as above. Two high bytes and ten
             // characters make 12, and the cut to 10 leaves the two bytes and "3456789A", which is
             // also the key.
             return TDispositivo::ProtocoloNovo(Bytes("\xFF\x80"
                                                      "3456789ABC"),
                                                Imei, "?", "2.1", "ZENTRAGRELM32", false);
         },
         "356789012345678 | ? | \\xFF\\x803456789A |  |  | 2.1 | ZENTRAGRELM32 | GPRS | PENDENTE |  | "
         "\\xFF\\x803456789A"},
        {"new-protocol module of unknown model text",
         [] { return TDispositivo::ProtocoloNovo("0000000001", Imei, "?", "1.0", "B7", true); },
         "356789012345678 | ? | 0000000001 |  |  | 1.0 | B7 | GPRS | LIBERADO |  | 345678"},
        {"module by identifier alone", [] { return TDispositivo::Modulo("123456", true); },
         "123456 |  |  |  |  |  | OUTRO | GPRS | LIBERADO |  | 123456"},
        {"six-byte module identifier of high bytes",
         [] { return TDispositivo::Modulo(Bytes("\xFF\xFF\x80\x81\xFE\xFF"), false, "DORVEX"); },
         "\\xFF\\xFF\\x80\\x81\\xFE\\xFF |  |  |  |  |  | DORVEX | GPRS | PENDENTE |  | "
         "\\xFF\\xFF\\x80\\x81\\xFE\\xFF"},
        {"T520 with a 15-character IMEI keyed by its last six", [] { return TDispositivo::Modulo(Imei, true, "T520"); },
         "356789012345678 |  |  |  |  |  | T520 | GPRS | LIBERADO |  | 345678"},
        {"T520 with a 14-character IMEI keyed by all of it",
         [] { return TDispositivo::Modulo(Imei.left(14), true, "T520NOVO"); },
         "35678901234567 |  |  |  |  |  | T520NOVO | GPRS | LIBERADO |  | 35678901234567"},
        {"character without an 8-bit form", [] { return TDispositivo::Modulo(QString("12345") + QChar(0x100), true); },
         "12345? |  |  |  |  |  | OUTRO | GPRS | LIBERADO |  | 12345?"},
        {"panel programmer greeting", [] { return TDispositivo::Software("RAPIX"); },
         "RAPIX |  |  |  |  |  | PROGRAMADORZENTRA20 | ETHERNET | LIBERADO | ON-LINE | RAPIX"},
        {"module programmer greeting", [] { return TDispositivo::Software(Bytes("PROGRA\xC7 V2.0 ABCDEFGH")); },
         "PROGRA\\xC7 V2.0 AB |  |  |  |  |  | PROGRAMADORT520 | ETHERNET | LIBERADO | ON-LINE | 2.0 AB"},
        {"programmer keyword itself is not RAPIX", [] { return TDispositivo::Software("PROGRAMADORZENTRA20"); },
         "PROGRAMADORZENT |  |  |  |  |  | PROGRAMADORT520 | ETHERNET | LIBERADO | ON-LINE | ORZENT"},
        {"console", [] { return TDispositivo::Software("VELTRACOM20"); },
         "VELTRACOM20 |  |  |  |  |  | VELTRACOM20 | ETHERNET | LIBERADO | ON-LINE | VELTRACOM20"},
        {"replica client", [] { return TDispositivo::Software("VELTRACOMNESKO"); },
         "VELTRACOMNESKO |  |  |  |  |  | VELTRACOMNESKO | ETHERNET | LIBERADO | ON-LINE | VELTRACOMNESKO"},
        {"new-protocol programmer", [] { return TDispositivo::Software("PROGRAMADORZENTRA100"); },
         "PROGRAMADORZENT |  |  |  |  |  | PROGRAMADORZENTRA100 | ETHERNET | LIBERADO | ON-LINE | ORZENT"},
        {"smartphone app", [] { return TDispositivo::Software("APLICATIVOSMARTPHONE"); },
         "APLICATIVOSMART |  |  |  |  |  | APLICATIVOSMARTPHONE | ETHERNET | LIBERADO | ON-LINE | OSMART"},
    };
    // Programmer greetings show that the key is taken after the cut: "PROGRAMADORZENTRA20" is
    // stored as "PROGRAMADORZENT", whose last six characters give "ORZENT". A shorter identifier
    // is used whole, as with "RAPIX" or the 14-character IMEI of the T520NOVO row.
    for (const Case& c : cases) EXPECT_EQ(Identidade(c.cria()), c.identidade) << c.nome;
}

TEST(DeviceIdentification, ConstructorsSetTheirDefaults) {
    const TDispositivo software = TDispositivo::Software("VELTRACOM20");
    EXPECT_EQ(software.TimeOut_KeepAlive_Ethernet(), 5);
    EXPECT_EQ(software.TimeOut_Desconectar(), 6);
    // The limit in force follows the link, and a software client is on ETHERNET, so this answers
    // the Ethernet value 5 set by the factory.
    EXPECT_EQ(software.TimeOut_KeepAlive(), 5);
    EXPECT_FALSE(software.RecebeuEventoDesconexao());

    // Rows of CLIENTE are read into a plain object: no defaults at all.
    const TDispositivo plain;
    // The link and situation that the factories fill in stay empty here, so code that builds a
    // plain object must set them itself before relying on them.
    EXPECT_EQ(plain.Via(), "");
    EXPECT_EQ(plain.Situacao(), "");
    EXPECT_EQ(plain.Tipo(), protocolo::TTipoProduto::Desconhecido);
    EXPECT_EQ(plain.TimeOut_KeepAlive(), 0);
}

TEST(DeviceProperties, ImeiIsNeverShortened) {
    TDispositivo d;
    d.setIMEI("123456");
    d.setIMEI(Imei);
    EXPECT_EQ(d.IMEI(), Imei);
    // setIMEI is not a plain setter: a six-character value is ignored once the full IMEI is
    // stored, though the change from six to fifteen above was accepted. Code that needs to put a
    // short identifier on such a device has to start from a new object.
    d.setIMEI("123456");
    EXPECT_EQ(d.IMEI(), Imei);
    EXPECT_FALSE(d.IMEIHas6Digits());
    d.setIMEI(Imei + "12");  // longer: stored, cut to 15
    EXPECT_EQ(d.IMEI(), Imei);
    EXPECT_EQ(d.IMEI_6_Digitos(), "345678");
}

TEST(DeviceProperties, T520FamilyAlwaysUsesGprs) {
    TDispositivo d = TDispositivo::Modulo("123456", true);
    // Modulo without a type gives OUTRO, which belongs to the T520 family, so the request for
    // ETHERNET is not seen in the reading.
    d.setVia("ETHERNET");
    EXPECT_EQ(d.Via(), "GPRS");

    TDispositivo panel = TDispositivo::ProtocoloAntigo(Imei, Mac, "1.0", "", "", "ZENTRA20", true);
    panel.setVia("ETHERNET");
    EXPECT_EQ(panel.Via(), "ETHERNET");
    panel.setTipoProduto("SELVURA");  // type set after the link: the reading still says GPRS
    EXPECT_EQ(panel.Via(), "GPRS");
    // T520ETHERNET is outside the T520 family, and the ETHERNET set earlier shows again. The
    // family rule therefore masks the stored link when it is read and does not overwrite it when
    // the type changes.
    panel.setTipoProduto("T520ETHERNET");
    EXPECT_EQ(panel.Via(), "ETHERNET");
}

TEST(DeviceProperties, KeepAliveLimitFollowsStoredLinkText) {
    // The fifteen letters F store ETHERNET as the link, while the type T520 makes Via() answer
    // GPRS. The two readings below part for this reason, so the limit in force must not be worked
    // out from Via().
    TDispositivo d = TDispositivo::ProtocoloAntigo("FFFFFFFFFFFFFFF", Mac, "1.0", "", "", "T520", true);
    d.setTimeOut_KeepAlive_GPRS(20);
    d.setTimeOut_KeepAlive_Ethernet(7);
    EXPECT_EQ(d.Via(), "GPRS");           // what the module family reads
    EXPECT_EQ(d.TimeOut_KeepAlive(), 7);  // what the link text stored says
    // The opposite case: Modulo stores GPRS, and the word ETHERNET in the type has no influence on
    // the limit, which stays 20.
    TDispositivo gprs = TDispositivo::Modulo("123456", true, "T520ETHERNET");
    gprs.setTimeOut_KeepAlive_GPRS(20);
    gprs.setTimeOut_KeepAlive_Ethernet(7);
    EXPECT_EQ(gprs.TimeOut_KeepAlive(), 20);
}

TEST(DeviceProperties, PartitionsOneToSixteenOthersRefused) {
    TDispositivo d;
    for (int n = 1; n <= TDispositivo::NumeroDeParticoes; ++n) {
        // Pads the number to four digits and adds text beyond the width: partition 1 gets
        // "0001XYZ" and keeps "0001", partition 16 keeps "0016". A different value for each
        // partition would reveal two of them sharing a place.
        d.setContaParticao(n, QString("%1").arg(n, 4, 10, QChar('0')) + "XYZ");
        d.setPart(n, "ARMADA");
        d.setSirene(n, "DESACIONADA");
    }
    EXPECT_EQ(d.Conta(), "0001");
    EXPECT_EQ(d.ContaParticao(16), "0016");
    EXPECT_EQ(d.Part(16), "ARMADA");
    EXPECT_EQ(d.Sirene(1), "DESACIONADA");
    // The neighbours of both ends, 0 and 17, and a negative number. Getters and setters must both
    // refuse them by throwing, not by returning an empty text or ignoring the call.
    for (int fora : {0, 17, -1}) {
        EXPECT_THROW(d.setPart(fora, "ARMADA"), EmtCheckFailed) << fora;
        EXPECT_THROW(d.Sirene(fora), EmtCheckFailed) << fora;
        EXPECT_THROW(d.setContaParticao(fora, "0001"), EmtCheckFailed) << fora;
    }
    // Written out instead of using EXPECT_THROW because the text of the exception is compared.
    // FAIL ends the test if nothing is thrown. The message carries the method, the argument, its
    // value and both bounds, so renaming any of them there breaks this test.
    try {
        d.Part(17);
        FAIL();
    } catch (const EmtCheckFailed& e) {
        EXPECT_EQ(e.message().toStdString(),
                  "TDispositivo.Part : Particao (17) failed test : Must be between or equal to "
                  "PrimeiraParticao (1) and UltimaParticao (16)");
    }
}

TEST(DeviceKey, DerivedByTypeAndVersion) {
    struct Case {
        const char* tipo;
        const char* versao;
        const char* chave;
    };
    // IMEI 356789012345678, MAC AABBCCDDEEFF, serial 0123456789.
    const Case cases[] = {
        {"ZENTRA20/ORVEL", "5.9", "356789012345678AABBCCDDEEFF"},
        {"ZENTRA20/ORVEL", "6.0", "0123456789"},
        {"ZENTRA8ORVEL", "7.1", "0123456789"},
        {"ZENTRA20ETHERNET", "6.0", "0123456789"},
        {"ZENTRA20ETHERNET", "A.1", "356789012345678AABBCCDDEEFF"},  // no version number: older model
        {"ZENTRA32ZOLT", "4.9", "356789012345678AABBCCDDEEFF"},
        {"ZENTRA32ZOLT", "5.0", "0123456789"},
        {"ZENTRA32ZOLT", "", "356789012345678AABBCCDDEEFF"},
        {"ZENTRA20", "9.9", "356789012345678AABBCCDDEEFF"},
        {"ZENTRAVORTA", "1.0", "356789012345678AABBCCDDEEFF"},
        {"T520ETHERNET", "1.0", "356789012345678AABBCCDDEEFF"},
        {"VORSANO200", "1.0", "356789012345678AABBCCDDEEFF"},
        {"ZENTRA100MORV", "", "0123456789"},
        {"ZENTRA20MORV", "x", "0123456789"},
        {"ZENTRAGRELM32", "1.0", "0123456789"},
        {"T-520+", "1.0", "0123456789"},
        {"T520ORVEL", "9.0", "345678"},
        {"SELVURA", "1.0", "345678"},
        {"PROGRAMADORT520", "", "345678"},
        {"zentra20", "1.0", "345678"},  // keywords are case-sensitive
        {"VELTRACOM20", "", "VELTRACOM20"},
        {"VELTRACOMNESKO", "1.0", "VELTRACOMNESKO"},
    };
    for (const Case& c : cases) {
        // All rows use the same factory with IMEI, MAC and serial filled in, so differences in the
        // key come from type and version alone. ZENTRA20/ORVEL changes to the serial at 6.0 and
        // ZENTRA32ZOLT at 5.0; plain ZENTRA20 keeps IMEI and MAC even at 9.9. An unknown keyword
        // falls to the last six characters, and the two VELTRACOM types use their own keyword.
        TDispositivo d = TDispositivo::ProtocoloNovo("0123456789", Imei, Mac, c.versao, c.tipo, true);
        EXPECT_EQ(d.ID_Produto().toStdString(), c.chave) << c.tipo << " " << c.versao;
    }
}

TEST(DeviceKey, FollowsChangesOfTypeAndVersion) {
    TDispositivo d = TDispositivo::ProtocoloNovo("0123456789", Imei, Mac, "5.0", "ZENTRA20/ORVEL", true);
    EXPECT_EQ(d.ID_Produto(), Imei + Mac);
    // Version 5.0 is below the limit of 6.0 for this type, so the key was IMEI and MAC. The serial
    // was kept meanwhile, and the key changes with no further call. A caller that stored the old
    // key must read it again after changing type or version.
    d.setVersao("6.0");
    EXPECT_EQ(d.ID_Produto(), "0123456789");
    d.setTipoProduto("T520");
    EXPECT_EQ(d.ID_Produto(), "345678");
}

TEST(DeviceTypes, EachKeywordAnswersItsQuestions) {
    using Pergunta = bool (TDispositivo::*)() const;
    // The order here fixes the order of the names in the expected texts: T520ETHERNET lists
    // IsZentraOrVorsanoFamily first because that question stands earlier. A question added here
    // must also be added to each row for which it is true.
    const std::pair<const char*, Pergunta> perguntas[] = {
        {"IsZentra20", &TDispositivo::IsZentra20},
        {"IsZentra20Orvel_Ou_Zentra8", &TDispositivo::IsZentra20Orvel_Ou_Zentra8},
        {"IsZentra20Ethernet", &TDispositivo::IsZentra20Ethernet},
        {"IsZentra32", &TDispositivo::IsZentra32},
        {"IsZentraGrelm32", &TDispositivo::IsZentraGrelm32},
        {"IsZentra20Morv", &TDispositivo::IsZentra20Morv},
        {"IsZentra100", &TDispositivo::IsZentra100},
        {"IsReceptora", &TDispositivo::IsReceptora},
        {"IsVorsano400", &TDispositivo::IsVorsano400},
        {"IsVorsano200", &TDispositivo::IsVorsano200},
        {"IsZentraOrVorsanoFamily", &TDispositivo::IsZentraOrVorsanoFamily},
        {"IsT520", &TDispositivo::IsT520},
        {"IsT520Orvel", &TDispositivo::IsT520Orvel},
        {"IsT520Novo", &TDispositivo::IsT520Novo},
        {"IsT520Ethernet", &TDispositivo::IsT520Ethernet},
        {"IsT520Kesli", &TDispositivo::IsT520Kesli},
        {"IsOutro", &TDispositivo::IsOutro},
        {"IsDorvex", &TDispositivo::IsDorvex},
        {"IsSelvura", &TDispositivo::IsSelvura},
        {"IsT520Family", &TDispositivo::IsT520Family},
        {"IsVeltracom", &TDispositivo::IsVeltracom},
        {"IsVeltracomNesko", &TDispositivo::IsVeltracomNesko},
        {"IsProgZentra20", &TDispositivo::IsProgZentra20},
        {"IsProgT520", &TDispositivo::IsProgT520},
        {"IsProgZentra100", &TDispositivo::IsProgZentra100},
        {"IsAplicativoSmartphone", &TDispositivo::IsAplicativoSmartphone},
        {"IsSoftware", &TDispositivo::IsSoftware},
    };
    struct Case {
        const char* tipo;
        const char* verdadeiras;
    };
    // A row names the questions that answer true, and the rest must answer false. Keywords match
    // exactly, so "T520 " with a trailing space is unknown. PROGRAMADORZENTRA100 and
    // APLICATIVOSMARTPHONE are not IsSoftware, although TDispositivo::Software can build both.
    const Case cases[] = {
        {"ZENTRA20", "IsZentra20 IsZentraOrVorsanoFamily"},
        {"ZENTRA20/ORVEL", "IsZentra20Orvel_Ou_Zentra8 IsZentraOrVorsanoFamily"},
        {"ZENTRA8ORVEL", "IsZentra20Orvel_Ou_Zentra8 IsZentraOrVorsanoFamily"},
        {"ZENTRA20ETHERNET", "IsZentra20Ethernet IsZentraOrVorsanoFamily"},
        {"ZENTRA32ZOLT", "IsZentra32 IsZentraOrVorsanoFamily"},
        {"ZENTRAGRELM32", "IsZentraGrelm32"},
        {"ZENTRA20MORV", "IsZentra20Morv"},
        {"ZENTRA100MORV", "IsZentra100"},
        {"ZENTRAVORTA", "IsReceptora IsZentraOrVorsanoFamily"},
        {"VORSANO400", "IsVorsano400 IsZentraOrVorsanoFamily"},
        {"VORSANO200", "IsVorsano200 IsZentraOrVorsanoFamily"},
        {"T520", "IsT520 IsT520Family"},
        {"T520ORVEL", "IsT520Orvel IsT520Family"},
        {"T520NOVO", "IsT520Novo IsT520Family"},
        {"T520ETHERNET", "IsZentraOrVorsanoFamily IsT520Ethernet"},
        {"T-520+", "IsT520Kesli"},
        {"OUTRO", "IsOutro IsT520Family"},
        {"DORVEX", "IsDorvex IsT520Family"},
        {"SELVURA", "IsSelvura IsT520Family"},
        {"VELTRACOM20", "IsVeltracom IsSoftware"},
        {"VELTRACOMNESKO", "IsVeltracomNesko IsSoftware"},
        {"PROGRAMADORZENTRA20", "IsProgZentra20 IsSoftware"},
        {"PROGRAMADORT520", "IsProgT520 IsSoftware"},
        {"PROGRAMADORZENTRA100", "IsProgZentra100"},
        {"APLICATIVOSMARTPHONE", "IsAplicativoSmartphone"},
        {"B7", ""},
        {"T520 ", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        TDispositivo d;
        d.setTipoProduto(c.tipo);
        QStringList verdadeiras;
        for (const auto& [nome, pergunta] : perguntas)
            if ((d.*pergunta)()) verdadeiras << nome;
        EXPECT_EQ(verdadeiras.join(' ').toStdString(), c.verdadeiras) << c.tipo;
    }
}

TEST(DeviceTypes, KeywordsRoundTripThroughTheType) {
    // Walks the enumeration by number, so it relies on consecutive values with these two at the
    // ends; a type placed outside them would not be tested. Two types sharing one keyword would
    // also fail, because the word could lead back to just one of them.
    for (int i = int(protocolo::TTipoProduto::Zentra20); i <= int(protocolo::TTipoProduto::AplicativoSmartphone); ++i) {
        TDispositivo d;
        d.setTipoProduto(TDispositivo::Palavra(protocolo::TTipoProduto(i)));
        EXPECT_EQ(int(d.Tipo()), i) << d.TipoProduto().toStdString();
    }
    EXPECT_EQ(TDispositivo::Palavra(protocolo::TTipoProduto::Desconhecido), "");
}

TEST(DeviceTypes, VersionDependentQuestions) {
    struct Case {
        const char* tipo;
        const char* versao;
        bool v3;
        bool protocoloNovo;
    };
    const Case cases[] = {
        {"ZENTRA20/ORVEL", "2.9", false, false},
        {"ZENTRA20/ORVEL", "3.0", true, false},
        {"ZENTRA8ORVEL", "3.1", true, false},
        {"ZENTRA20ETHERNET", "6.0", true, false},
        {"ZENTRA20", "3.0", false, false},
        {"ZENTRA20/ORVEL", "3", false, false},  // no third character: no version number
        {"ZENTRA20/ORVEL", "3.x", false, false},
        {"ZENTRA20/ORVEL", "", false, false},
        {"ZENTRA32ZOLT", "4.9", false, false},
        {"ZENTRA32ZOLT", "5.0", false, true},
        {"ZENTRA32ZOLT", "?", false, false},
        {"ZENTRA100MORV", "", false, true},
        {"ZENTRA20MORV", "1.0", false, true},
        {"ZENTRAGRELM32", "1.0", false, true},
        {"T-520+", "9.9", false, false},
    };
    for (const Case& c : cases) {
        TDispositivo d = TDispositivo::ProtocoloNovo("0123456789", Imei, Mac, c.versao, c.tipo, true);
        // The limits are inclusive: 3.0 already counts as V3 and 5.0 makes ZENTRA32ZOLT
        // new-protocol. A version that cannot be read as a number counts as old for these types,
        // while ZENTRA100MORV is new-protocol even with an empty one. Having the serial as key is
        // a separate matter: T-520+ is keyed by serial and still answers false to IsProtocoloNovo.
        EXPECT_EQ(d.IsZentrasV3(), c.v3) << c.tipo << " " << c.versao;
        EXPECT_EQ(d.IsProtocoloNovo(), c.protocoloNovo) << c.tipo << " " << c.versao;
    }
}

TEST(DeviceTypes, SituationAndStatusWords) {
    // The false argument makes the device start as PENDENTE; true would give LIBERADO.
    TDispositivo d = TDispositivo::Modulo("123456", false);
    EXPECT_TRUE(d.IsPendant());
    EXPECT_FALSE(d.IsLiberated());
    d.setSituacao("BLOQUEADO");
    EXPECT_TRUE(d.IsBlocked());
    d.setSituacao("LIBERADO");
    EXPECT_TRUE(d.IsLiberated());
    // The words are compared with case, so the lower-case form does not count as released.
    d.setSituacao("liberado");
    EXPECT_FALSE(d.IsLiberated());
    // Modulo leaves the status empty, which reads as not online; Software is the factory that
    // starts with ON-LINE.
    EXPECT_FALSE(d.IsOnline());
    d.setStatus("ON-LINE");
    EXPECT_TRUE(d.IsOnline());
    d.setStatus("Replicar");
    EXPECT_FALSE(d.IsOnline());
    EXPECT_FALSE(d.HasEventoRestauracao());
    d.setEventoRestauracao(true);
    EXPECT_TRUE(d.HasEventoRestauracao());
}
