/*
 * Checks which command bar the console shows for a selected device and which of its buttons work.
 * One table drives the single test: each row gives type, version, status and rights string to
 * EstadoBarraComandos and states the four results expected. The expected button sets start from
 * the full list of device actions and take out the ones that the type or the rights refuse.
 */
#include <gtest/gtest.h>

#include "console/BarraComandos.h"

using namespace console;

namespace {

// One letter for each right, 'T' for granted; an action's tag is its position in the string, so
// valid tags run from 0 to 30.
const QString Todos(31, 'T');

QString semDireito(int tagAcao) {
    QString acesso = Todos;
    acesso[tagAcao] = 'F';
    return acesso;
}

QSet<int> todasMenos(const QList<int>& fora) {
    // The two iterators come from separate calls, so TagsAcoesDispositivo() must hand out the same
    // container each time.
    QSet<int> tags(TagsAcoesDispositivo().begin(), TagsAcoesDispositivo().end());
    for (int t : fora) tags.remove(t);
    return tags;
}

struct Caso {
    const char* tipo;
    const char* versao;
    const char* status;
    QString acesso;
    TBarra barra;
    bool habilitada;
    // False just in the two VORSANO rows; it stays true even where no bar is shown.
    bool programacaoEMonitorar;
    // Compared as a whole set, so a button enabled in excess fails too; empty wherever the bar is
    // disabled.
    QSet<int> habilitadas;
};

TEST(BarraComandosTest, TabelaDeTiposVersoesSituacoesEDireitos) {
    // Some rows lie on either side of a version limit: ZENTRA20ETHERNET moves to the new-protocol
    // bar between 5.9 and 6.0, ZENTRA32ZOLT between 4.2 and 5.0. The rights string of 20 letters
    // covers positions 0 to 19, so the actions whose tags lie beyond it are refused without any
    // 'F' being written.
    const QList<Caso> casos{
        {"T520", "", "ON-LINE", Todos, TBarra::T520, true, true, todasMenos({})},
        {"T520NOVO", "", "ON-LINE", Todos, TBarra::T520, true, true, todasMenos({})},
        {"OUTRO", "", "ON-LINE", Todos, TBarra::T520, true, true, todasMenos({})},
        {"T520ORVEL", "", "ON-LINE", Todos, TBarra::T520, true, true, todasMenos({tag::Pgm2})},
        {"T520ETHERNET", "", "ON-LINE", Todos, TBarra::T520, true, true, todasMenos({tag::Pgm2, tag::Reiniciar})},
        {"ZENTRA20", "", "ON-LINE", Todos, TBarra::Zentra20, true, true, todasMenos({})},
        {"ZENTRA20ETHERNET", "5.9", "ON-LINE", Todos, TBarra::Zentra20, true, true, todasMenos({})},
        {"ZENTRA20ETHERNET", "6.0", "ON-LINE", Todos, TBarra::NovoProtocolo, true, true, todasMenos({})},
        {"ZENTRA20ETHERNET", "6.0B", "ON-LINE", Todos, TBarra::NovoProtocolo, true, true, todasMenos({})},
        {"ZENTRA32ZOLT", "4.2", "ON-LINE", Todos, TBarra::Zentra20, true, true, todasMenos({})},
        {"ZENTRA32ZOLT", "5.0", "ON-LINE", Todos, TBarra::NovoProtocolo, true, true, todasMenos({})},
        {"ZENTRA100MORV", "", "ON-LINE", Todos, TBarra::NovoProtocolo, true, true, todasMenos({})},
        {"T-520+", "", "ON-LINE", Todos, TBarra::NovoProtocolo, true, true, todasMenos({})},
        {"VORSANO400", "", "ON-LINE", Todos, TBarra::Zentra20, true, false, todasMenos({})},
        {"VORSANO200", "", "ON-LINE", Todos, TBarra::Zentra20, true, false, todasMenos({})},
        {"ZENTRAVORTA", "", "ON-LINE", Todos, TBarra::Zentra20, true, true, todasMenos({tag::MonitoramentoZentra20})},
        // An off-line device's bar shows, disabled.
        {"T520", "", "OFF-LINE", Todos, TBarra::T520, false, true, {}},
        {"ZENTRA100MORV", "", "OFF-LINE", Todos, TBarra::NovoProtocolo, false, true, {}},
        // A right refused is never enabled, whatever the device.
        {"T520", "", "ON-LINE", semDireito(tag::Pgm2), TBarra::T520, true, true, todasMenos({tag::Pgm2})},
        {"ZENTRA20", "", "ON-LINE", QString(20, 'T'), TBarra::Zentra20, true, true,
         todasMenos({tag::Desconectar, tag::AtualizarZentra20, tag::ProgramacaoZentra20, tag::MonitoramentoZentra20,
                     tag::AtualizarNovoProtocolo, tag::MonitorarNovoProtocolo, tag::DesconectarNovoProtocolo,
                     tag::ProgramacaoNovoProtocolo})},
        // No device, or a type no rule names: no bar at all.
        {"", "", "", Todos, TBarra::Nenhuma, false, true, {}},
        {"DORVEX", "", "ON-LINE", Todos, TBarra::Nenhuma, false, true, {}},
        {"SELVURA", "", "ON-LINE", Todos, TBarra::Nenhuma, false, true, {}},
        {"VELTRACOM20", "", "ON-LINE", Todos, TBarra::Nenhuma, false, true, {}},
    };
    for (const Caso& c : casos) {
        // Names the row in a failure message, since all rows share the same checks below.
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.tipo, c.versao, c.status).toStdString());
        const TEstadoBarra e = EstadoBarraComandos(c.tipo, c.versao, c.status, c.acesso);
        EXPECT_EQ(e.barra, c.barra);
        EXPECT_EQ(e.habilitada, c.habilitada);
        EXPECT_EQ(e.programacaoEMonitorar, c.programacaoEMonitorar);
        EXPECT_EQ(e.tagsHabilitadas, c.habilitadas);
    }
}

}  // namespace
