/*
 * Tests the rules that turn raw device and panel values into what the user reads, and the table
 * writers built on them. The first tests call the free functions with values on both sides of each
 * limit. The writer test then sends whole sensor, remote and keypad records through
 * TDispositivosSemFio and reads back the rows, with names taken from the fake windows' controls.
 * The last one checks the event descriptions.
 */
#include <gtest/gtest.h>

#include "JanelasFalsas.h"
#include "link/ModelosDispositivos.h"
#include "link/TDispositivosSemFio.h"
#include "link/TextosEventos.h"

using namespace enlace;
using T = TTipoDispositivo;

TEST(ModelosDispositivos, ProductOfTheModelKeyword) {
    struct Caso {
        const char* modelo;
        quint8 versao;
        int produto;
    };
    // The version matters only for some keywords: ZENTRA20/ORVEL is 5 up to 0x2F and 161 from
    // 0x30, while ZENTRA20ORVEL without the slash stays 5 even at 0x40. Matching is
    // case-sensitive, and an unknown or empty keyword gives 0.
    const Caso casos[] = {
        {"ZENTRA20", 0, 4},
        {"ZENTRA20ORVEL", 0x40, 5},
        {"ZENTRA20/ORVEL", 0x2F, 5},
        {"ZENTRA20/ORVEL", 0x30, 161},
        {"ZENTRA8ORVEL", 0x2F, 30},
        {"ZENTRA8ORVEL", 0x30, 162},
        {"ZENTRA8ORVELV20", 0x30, 43},
        {"ZENTRA20ETHERNET", 0x30, 163},
        {"CENTRALRECEPTORA", 0, 7},
        {"ZENTRAVORTA", 0, 7},
        {"T520ETHERNET", 0, 8},
        {"ZENTRA32ZOLT", 0, 160},
        {"ZENTRA20V3", 0, 161},
        {"ZENTRA8V3", 0, 162},
        {"zentra20", 0, 0},
        {"", 0, 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(ProdutoDoModelo(c.modelo, c.versao), c.produto) << c.modelo;
}

TEST(ModelosDispositivos, ModelBySerialRange) {
    // Serials reach the function as decimal text, although their ranges are easier to see in hex.
    auto serie = [](quint64 s) { return QString::number(s); };
    // The top byte selects the model, so 0xB0FFFFFF and 0xB1000000 are neighbours with different
    // answers. The device type selects the ranges: 0xB0000000 is a sensor serial and therefore
    // invalid for a remote.
    EXPECT_EQ(ModeloPorSerie(T::Sensor, serie(0xB0FFFFFF)), "SX-51 Zolt");
    EXPECT_EQ(ModeloPorSerie(T::Sensor, serie(0xB1000000)), "SX-52 Zolt");
    EXPECT_EQ(ModeloPorSerie(T::Sensor, serie(0xB2FFFFFF)), "SX-53 Zolt");
    EXPECT_EQ(ModeloPorSerie(T::Teclado, serie(0xD1000000)), QString::fromUtf8("Inválido"));
    EXPECT_EQ(ModeloPorSerie(T::Teclado, serie(0xD3000001)), "KT-62 Zolt");
    EXPECT_EQ(ModeloPorSerie(T::Controle, serie(0xC1000000)), "RC-71 Zolt Pelvo");
    EXPECT_EQ(ModeloPorSerie(T::Controle, serie(0xB0000000)), QString::fromUtf8("Inválido"));
    EXPECT_EQ(ModeloPorSerie(T::Sensor, "abc"), QString::fromUtf8("Inválido"));
}

TEST(ModelosDispositivos, SignalBatteryAndVersionTexts) {
    struct Sinal {
        int byte;
        T tipo;
        QString texto;
    };
    // Each pair holds the two ends of a band: 0 to 2, 3 to 67, 68 to 151, and 152 up to 254 for
    // sensors. Keypads stop at 219; a byte of 220 comes back as the raw character.
    const Sinal sinais[] = {
        {0, T::Sensor, "Ruim"},         {2, T::Sensor, "Ruim"},
        {3, T::Sensor, "Bom"},          {67, T::Sensor, "Bom"},
        {68, T::Sensor, "Muito bom"},   {151, T::Sensor, "Muito bom"},
        {152, T::Sensor, "Excelente"},  {254, T::Sensor, "Excelente"},
        {219, T::Teclado, "Excelente"}, {220, T::Teclado, QString(QChar(220))},
        {0xFF, T::Sensor, "?"},
    };
    for (const Sinal& s : sinais) EXPECT_EQ(NivelSinal(s.tipo, QString(QChar(s.byte))), s.texto) << s.byte;
    EXPECT_EQ(NivelSinal(T::Sensor, ""), "?");
    // The character ? has code 63, which the sensor bands would call Bom, so the unknown mark has
    // to be told apart from a level.
    EXPECT_EQ(NivelSinal(T::Teclado, "?"), "?");

    EXPECT_EQ(BateriaFraca(T::Sensor, QString(QChar(0))), QString::fromUtf8("Não"));
    EXPECT_EQ(BateriaFraca(T::Sensor, QString(QChar(1))), "Sim");
    EXPECT_EQ(BateriaFraca(T::Sensor, QString(QChar(0xFF))), "?");
    EXPECT_EQ(BateriaFraca(T::Teclado, "?"), "?");
    // Remotes do not treat ? as unknown: its code is not zero, so it reads as a low battery. Only
    // the empty text gives ? here.
    EXPECT_EQ(BateriaFraca(T::Controle, "?"), "Sim");
    EXPECT_EQ(BateriaFraca(T::Controle, ""), "?");

    EXPECT_EQ(VersaoDispositivo("F.F"), "?");
    EXPECT_EQ(VersaoDispositivo(""), "?");
    EXPECT_EQ(VersaoDispositivo("1.2"), "1.2");
    EXPECT_EQ(EnderecoTeclado("FF"), QString::fromUtf8("Não endereçado"));
    EXPECT_EQ(EnderecoTeclado("0"), QString::fromUtf8("Não endereçado"));
    EXPECT_EQ(EnderecoTeclado("03"), "03");

    // The order is day, month, year, hour, minute, second. Unset fields like these give the start
    // of 2000 instead of an exception.
    EXPECT_EQ(DataHoraDispositivo("00", "FF", "FF", "FF", "00", "00"), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_EQ(DataHoraDispositivo("31", "12", "26", "23", "59", "58"),
              QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
    // 1A fails as a decimal number, while 31/02 has good digits but is no calendar date.
    EXPECT_THROW(DataHoraDispositivo("1A", "12", "26", "23", "59", "58"), EDataHoraInvalida);
    EXPECT_THROW(DataHoraDispositivo("31", "02", "26", "23", "59", "58"), EDataHoraInvalida);
}

TEST(DispositivosSemFio, WritersFillOrEditRowsAndDropAFailedOne) {
    TJanelasFalsas janelas;
    // Control names end in a two-digit number, so zone or user 5 has to be padded to 05 before the
    // lookup.
    janelas.controles = {{"edtIdentificacao05", "Sala"}, {"edtNomeUsuario05", "Ana"}, {"edtNomeMestre", "Dono"}};
    TDispositivosSemFio d(janelas);

    const TDadosSensor sensor{"1.2", QString::number(0xB1000002u),
                              "01",  QString(QChar(0)),
                              "5",   QString(QChar(100)),
                              "0",   "12",
                              "34",  "56",
                              "17",  "12",
                              "26"};
    d.GravaSensor(sensor, 7);
    ASSERT_EQ(d.virtualTableSensor.Quantidade(), 1);
    const QVariantMap& s = d.virtualTableSensor.Linha(0);
    EXPECT_EQ(s.value("TIPO"), "SX-52 Zolt");
    EXPECT_EQ(s.value("ESTADO"), "Aberta");
    EXPECT_EQ(s.value("BAT_FRACA"), QString::fromUtf8("Não"));
    EXPECT_EQ(s.value("NIVEL_SINAL"), "Muito bom");
    EXPECT_EQ(s.value("NOME_ZONA"), "Sala");
    EXPECT_EQ(s.value("ID_PAINEL"), 7);
    EXPECT_EQ(s.value("DATAHORA"), QDateTime(QDate(2026, 12, 17), QTime(12, 34, 56)));

    // Month 13 makes the date conversion fail after the row was begun; the row must go and the
    // user gets a message.
    TDadosSensor ruim = sensor;
    ruim.mes = "13";
    d.GravaSensor(ruim, 7);
    EXPECT_EQ(d.virtualTableSensor.Quantidade(), 1);  // nothing half-filled
    ASSERT_EQ(janelas.erros.size(), 1);
    EXPECT_TRUE(janelas.erros[0].startsWith(QString::fromUtf8("Ocorreu um erro ao receber as informações.\r")));

    // With EditarAtual set the writer changes the current row instead of adding one, so the count
    // stays at 1.
    d.virtualTableSensor.EditarAtual = true;
    TDadosSensor editado = sensor;
    editado.estado = "00";
    d.GravaSensor(editado, 7);
    EXPECT_EQ(d.virtualTableSensor.Quantidade(), 1);
    EXPECT_EQ(d.virtualTableSensor.Linha(0).value("ESTADO"), "Fechada");

    // User 5 becomes 05 and finds Ana; the second remote takes its name from edtNomeMestre
    // instead.
    d.GravaControle({QString::number(0xC0000001u), QString(QChar(1)), "F.F", "5", "01", "02", "03", "04", "0"}, 7);
    d.GravaControle({QString::number(0xC0000002u), QString(QChar(0)), "1.0", "0", "01", "02", "03", "04", "1"}, 7);
    EXPECT_EQ(d.virtualTableControle.Linha(0).value("USUARIO"), "05");
    EXPECT_EQ(d.virtualTableControle.Linha(0).value("NOME_USUARIO"), "Ana");
    EXPECT_EQ(d.virtualTableControle.Linha(0).value("VERSAO"), "?");
    EXPECT_EQ(d.virtualTableControle.Linha(1).value("NOME_USUARIO"), "Dono");

    // Signal 250 is above the keypad's last band, so the row keeps the raw character.
    d.GravaTeclado({"2.1", QString::number(0xD0000001u), QString(QChar(0)), "0", "01", "FF", QString(QChar(250)), "08",
                    "09", "10", "01", "02", "26", "00"},
                   7);
    const QVariantMap& t = d.virtualTableTeclado.Linha(0);
    EXPECT_EQ(t.value("ESTADO"), "Sem Comunic.");
    EXPECT_EQ(t.value("ENDERECO"), QString::fromUtf8("Não endereçado"));
    EXPECT_EQ(t.value("SINAL"), QString(QChar(250)));
    EXPECT_EQ(t.value("AC"), "Sim");
}

TEST(TextosEventos, TableOfDescriptions) {
    EXPECT_EQ(TextoEvento(1130), "DISPARO DA ZONA");
    EXPECT_EQ(TextoEvento(3130), QString::fromUtf8("RESTAURAÇÃO DA ZONA"));
    EXPECT_EQ(TextoEvento(1401), QString::fromUtf8("DESARME POR USUÁRIO"));
    EXPECT_EQ(TextoEvento(3401), QString::fromUtf8("ARME POR USUÁRIO"));
    EXPECT_EQ(TextoEvento(3464), "AUTO-ARME ADIADO");
    EXPECT_EQ(TextoEvento(1999), "");
    EXPECT_EQ(TextoEvento(-1), "");
    EXPECT_EQ(TextoEvento(10000), "");
    // The total catches entries lost or added by mistake that the samples above would not notice.
    int comTexto = 0;
    for (int i = 0; i <= 9999; ++i) comTexto += TextoEvento(i).isEmpty() ? 0 : 1;
    EXPECT_EQ(comTexto, 88);
}
