/*
 * Checks the text that explains why the configured serial port cannot be used. ProblemaPortaSerial
 * receives the port map and the access check as arguments, so the first test needs no serial
 * hardware; the second runs the real access check on the file system.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "console/ProblemaPortaSerial.h"

using namespace console;

namespace {

dados::TMonitoramento monitoramento(int porta, bool ativada = true) {
    dados::TMonitoramento m;
    m.setPorta_Serial(porta);
    m.setComunicacao_Ativada(ativada);
    return m;
}

// The port is found as the transmitter finds it, and named with its device
// and the cause.
TEST(ProblemaPortaSerial, NomeiaAPortaSeuDispositivoEACausa) {
    const platform::MapaDePortas mapa{{3, "/dev/pts/77"}};
    QString olhado;
    const auto semPermissao = [&](const QString& d) {
        olhado = d;
        return QStringLiteral("Permission denied");
    };
    EXPECT_EQ(ProblemaPortaSerial(monitoramento(3), mapa, semPermissao), "COM3 (/dev/pts/77): Permission denied");
    // Port 2 is not in the map, so it falls back to the system's device, counted from zero: COM2
    // is ttyS1.
    EXPECT_EQ(ProblemaPortaSerial(monitoramento(2), mapa, semPermissao), "COM2 (/dev/ttyS1): Permission denied");
    EXPECT_EQ(ProblemaPortaSerial(monitoramento(2), mapa, [](const QString&) { return QString(); }), "");
    // Emptied of the earlier calls' device, it shows below that a disabled line is not even
    // probed.
    olhado.clear();
    EXPECT_EQ(ProblemaPortaSerial(monitoramento(2, false), mapa, semPermissao), "") << "a line switched off";
    EXPECT_TRUE(olhado.isEmpty());
}

TEST(ProblemaPortaSerial, UmDispositivoQueNaoExisteOuQueOUsuarioNaoPodeAbrir) {
    QTemporaryDir pasta;
    EXPECT_EQ(AcessoDeLeituraEEscrita(pasta.path() + "/ttyNada"), QString::fromLocal8Bit(std::strerror(ENOENT)));
    EXPECT_EQ(AcessoDeLeituraEEscrita(pasta.path()), "");
}

}  // namespace
