/*
 * Checks how a stored settings row becomes serial port parameters. configuracaoSerial takes rows
 * built by linha and returns either a config or a refusal text, and aplicaConfigSerial puts a
 * config on a QSerialPort. A row that converts must leave the refusal empty, a row that cannot
 * must leave the config empty and name the offending value, and a link switched off must leave
 * both empty. No port is opened, so no serial device is needed.
 */
#include <gtest/gtest.h>

#include "transmitter/TConfigSerial.h"

using namespace tx;

namespace {

// Starts from a link switched on, so the port settings decide the outcome. protocolo keeps its
// default, which must be a known format or the accepted cases below would be refused.
TLinhaMonitoramento linha(int porta, qint64 baud, int databits, int stopbit, int paridade) {
    TLinhaMonitoramento l;
    l.comunicacaoAtivada = "T";
    l.portaSerial = porta;
    l.baudrate = baud;
    l.databits = databits;
    l.stopbit = stopbit;
    l.paridade = paridade;
    return l;
}

}  // namespace

TEST(ConfigSerial, StoredSettingsMapToThePort) {
    struct Caso {
        const char* nome;
        TLinhaMonitoramento linha;
        bool automatica;
        qint32 baud;
        QSerialPort::DataBits dados;
        QSerialPort::StopBits parada;
        QSerialPort::Parity paridade;
    };
    using P = QSerialPort;
    // The stored codes are neither counts nor Qt's enum values. Stop bits 0 means one and 2 means
    // two; parity 1 is odd and 3 is mark, while QSerialPort numbers those 3 and 5, so a plain cast
    // would give the wrong parity.
    const Caso casos[] = {
        {"COM3 9600 8N1", linha(3, 9600, 8, 0, 0), false, 9600, P::Data8, P::OneStop, P::NoParity},
        {"7 data bits", linha(1, 1200, 7, 0, 2), false, 1200, P::Data7, P::OneStop, P::EvenParity},
        {"5 data bits give 7", linha(1, 9600, 5, 0, 0), false, 9600, P::Data7, P::OneStop, P::NoParity},
        {"two stop bits, odd", linha(2, 19200, 8, 2, 1), false, 19200, P::Data8, P::TwoStop, P::OddParity},
        {"mark", linha(2, 9600, 8, 0, 3), false, 9600, P::Data8, P::OneStop, P::MarkParity},
        {"space", linha(2, 9600, 8, 0, 4), false, 9600, P::Data8, P::OneStop, P::SpaceParity},
        {"non-standard speed", linha(4, 250000, 8, 0, 0), false, 250000, P::Data8, P::OneStop, P::NoParity},
        {"port 0 is automatic", linha(0, 9600, 8, 0, 0), true, 9600, P::Data8, P::OneStop, P::NoParity},
        {"port 1644 is automatic", linha(1644, 9600, 8, 0, 0), true, 9600, P::Data8, P::OneStop, P::NoParity},
    };
    for (const Caso& c : casos) {
        const TResultadoConfigSerial r = configuracaoSerial(c.linha);
        // The lines below dereference the optional, so a refused row has to end the test here.
        ASSERT_TRUE(r.config.has_value()) << c.nome << ": " << r.recusa.toStdString();
        EXPECT_TRUE(r.recusa.isEmpty()) << c.nome;
        EXPECT_EQ(r.config->portaAutomatica, c.automatica) << c.nome;
        EXPECT_EQ(r.config->porta, c.linha.portaSerial) << c.nome;
        EXPECT_EQ(r.config->baudRate, c.baud) << c.nome;
        EXPECT_EQ(r.config->dataBits, c.dados) << c.nome;
        EXPECT_EQ(r.config->stopBits, c.parada) << c.nome;
        EXPECT_EQ(r.config->parity, c.paridade) << c.nome;
    }
}

TEST(ConfigSerial, WhatThePortCannotDoIsRefusedWithAReason) {
    struct Caso {
        const char* nome;
        TLinhaMonitoramento linha;
        const char* motivo;
    };
    // Each refused row differs from a usable one in a single field, so the reason can only come
    // from that field.
    TLinhaMonitoramento nemLigadaNemDesligada = linha(1, 9600, 8, 0, 0);
    nemLigadaNemDesligada.comunicacaoAtivada = "S";
    TLinhaMonitoramento semValor = nemLigadaNemDesligada;
    semValor.comunicacaoAtivada = "";
    TLinhaMonitoramento formato4 = linha(1, 9600, 8, 0, 0);
    formato4.protocolo = 4;
    TLinhaMonitoramento formatoNegativo = formato4;
    formatoNegativo.protocolo = -1;
    const Caso casos[] = {
        {"link neither on nor off", nemLigadaNemDesligada, "comunicação ativada com valor \"S\""},
        {"link without value", semValor, "comunicação ativada com valor \"\""},
        {"format 4", formato4, "protocolo 4"},
        {"negative format", formatoNegativo, "protocolo -1"},
        {"one and a half stop bits", linha(1, 9600, 8, 1, 0), "1,5"},
        {"unknown stop bits", linha(1, 9600, 8, 3, 0), "parada 3"},
        {"unknown parity", linha(1, 9600, 8, 0, 5), "paridade 5"},
        {"negative parity", linha(1, 9600, 8, 0, -1), "paridade -1"},
        {"speed 0", linha(1, 0, 8, 0, 0), "velocidade 0"},
        {"speed past 32 bits", linha(1, 3000000000LL, 8, 0, 0), "velocidade 3000000000"},
    };
    for (const Caso& c : casos) {
        const TResultadoConfigSerial r = configuracaoSerial(c.linha);
        EXPECT_FALSE(r.config.has_value()) << c.nome;
        // A match on part of the text is enough, and the accented literals are decoded as UTF-8.
        // For 3000000000, which is past the qint32 limit of 2147483647, the reason must show the
        // stored number and not a truncated one.
        EXPECT_TRUE(r.recusa.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << r.recusa.toStdString();
    }
}

TEST(ConfigSerial, LinkSwitchedOffOpensNothingAndSaysNothing) {
    TLinhaMonitoramento desligada = linha(1, 9600, 8, 1, 9);  // even with settings the port could not take
    // Stop bits 1 is refused on a link that is on, so an empty refusal here shows that "F" takes
    // precedence over the port settings.
    desligada.comunicacaoAtivada = "F";
    const TResultadoConfigSerial r = configuracaoSerial(desligada);
    EXPECT_FALSE(r.config.has_value());
    EXPECT_TRUE(r.recusa.isEmpty());
}

TEST(ConfigSerial, AppliedToAClosedPort) {
    // Speed, data bits, stop bits and parity all differ from the defaults of a new QSerialPort
    // (9600, 8, one, none), so a setting that was not applied shows up.
    const TResultadoConfigSerial r = configuracaoSerial(linha(2, 4800, 7, 2, 3));
    ASSERT_TRUE(r.config.has_value());
    QSerialPort porta;
    ASSERT_TRUE(aplicaConfigSerial(porta, *r.config));
    EXPECT_EQ(porta.baudRate(), 4800);
    EXPECT_EQ(porta.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(porta.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(porta.parity(), QSerialPort::MarkParity);
    EXPECT_EQ(porta.flowControl(), QSerialPort::NoFlowControl);
}
