// The console's command lines as the programmers read them: every start the
// device bars offer, for every product, reaches the device and the receiver's
// programmer port that the console named.
#include <gtest/gtest.h>

#include "console/BarraComandos.h"
#include "console/InicioProgramador.h"
#include "moduleprogrammer/LinhaDeComando.h"
#include "programmer/LinhaDeComando.h"
#include "protocolo/Catalogo.h"

using namespace console;

namespace {

constexpr quint16 kPorta = 40123;
// Has spaces and accented letters, so the tests show that a client's name survives the command
// line as a single parameter.
const QString kNome = QString::fromUtf8("Loja São João");

// Each combination of model, firmware version and button goes through the console's own choice of
// programmer, and the resulting parameters are read back by that programmer's parser. No process
// is started.
TEST(InicioProgramadorNosProgramadores, EveryStartReachesItsDeviceAndPort) {
    int lidos[2] = {0, 0};  // panel programmer, module programmer
    for (const protocolo::TModelo& modelo : protocolo::Modelos()) {
        for (const char* versao : {"1.3", "2.1", "3.0"}) {
            for (const int tagAcao : {tag::ProgramacaoT520, tag::ProgramacaoZentra20, tag::MonitoramentoZentra20}) {
                const TDispositivoSelecionado dispositivo{"356000000000005", kNome, versao, modelo.Palavra()};
                const auto tipo = ProgramadorDoBotao(tagAcao, dispositivo.Tipo, dispositivo.Versao);
                // No programmer for this button on this device, so there is no start to check; the
                // counters at the end keep these skips from emptying the test.
                if (!tipo) continue;
                const auto inicio = MontaInicioProgramador(*tipo, dispositivo, kPorta, {});
                ASSERT_TRUE(inicio);
                // Adds the program and its parameters to any failure below, which would otherwise
                // not say which combination failed.
                SCOPED_TRACE((inicio->Programa + " " + inicio->Parametros.join(' ')).toStdString());
                if (inicio->Programa == "ProgramadorZen20") {
                    const programador::TLinhaDeComando l = programador::LeLinhaDeComando(inicio->Parametros);
                    EXPECT_TRUE(l.ModoDireto);
                    EXPECT_FALSE(l.ModoFone);
                    EXPECT_EQ(l.PortaRelay, kPorta);
                    EXPECT_EQ(l.HostRelay, std::nullopt);  // the relay socket's own: the local host
                    EXPECT_EQ(l.IdDispositivo, dispositivo.IdProduto);
                    EXPECT_EQ(l.NomeCliente, kNome);
                    // The monitoring button differs from the programming ones in this flag, so it
                    // is compared with the button and not with a fixed value.
                    EXPECT_EQ(l.ModoMonitor, tagAcao == tag::MonitoramentoZentra20);
                    ++lidos[0];
                } else {
                    // Any program name other than these two ends the test here.
                    ASSERT_EQ(inicio->Programa, "ProgramadorT520");
                    const t520::TLinhaDeComando l = t520::leLinhaDeComando(inicio->Parametros);
                    EXPECT_FALSE(l.modoSerial);
                    EXPECT_EQ(l.portaDoReceptor(), kPorta);
                    EXPECT_EQ(l.hostDoReceptor(), "127.0.0.1");
                    EXPECT_EQ(l.imei, dispositivo.IdProduto);
                    EXPECT_EQ(l.cliente, kNome);
                    ++lidos[1];
                }
            }
        }
    }
    // Without these checks the test would pass even if every combination had been skipped, or if
    // one of the two programmers were never chosen.
    EXPECT_GT(lidos[0], 0);
    EXPECT_GT(lidos[1], 0);
}

}  // namespace
