/*
 * Checks how the console chooses and describes the start of a separate programmer program, without
 * running one. A bar button's tag with the device's type and version gives a kind of start, and
 * that kind with the device, port and permissions gives the program, window class and arguments.
 * The tests take these stages one at a time. At either stage an empty optional means that nothing
 * is started. Versions are ordered as text, which matters once one has two digits before the
 * point.
 */
#include <gtest/gtest.h>

#include "console/InicioProgramador.h"
#include "console/BarraComandos.h"

namespace console {
// How a failing case shows the start.
void PrintTo(const TInicioPrograma& inicio, std::ostream* os) {
    *os << inicio.Programa.toStdString() << " [" << inicio.ClasseJanela.toStdString() << "]";
    // The angle brackets make an empty argument visible as <>, and show where an argument with
    // blanks begins and ends.
    for (const QString& parametro : inicio.Parametros) *os << " <" << parametro.toStdString() << ">";
}
}  // namespace console

using namespace console;
using enum TTipoProgramador;

namespace {

// Handed to each start in the table; it comes back as the value of the -P switch or, in the new
// protocol, as the fifth argument.
constexpr quint16 Porta = 2034;
// The two texts differ so that a swap would show. They appear, in this order, as the last two
// arguments of the new-protocol starts, and the older programs do not get them.
const TPermissoesProgramador Permissoes{"TTFT", "FTTF"};

// One start to build: the kind and the selected device go in, and the whole start comes out.
struct Caso {
    const char* descricao;
    TTipoProgramador tipo;
    TDispositivoSelecionado dispositivo;
    // No value means that this kind starts nothing, unlike the local starts, which do run a
    // program but with an empty argument list.
    std::optional<TInicioPrograma> esperado;
};

TEST(InicioProgramador, EachStartHasItsProgramWindowAndArguments) {
    // The older programs take switches, each a dash, a letter, KRV and the value, so an empty name
    // still leaves -NKRV. The module programmer gets -T before -V, the panel programmer -V before
    // -T, and monitor mode adds -MKRVT at the end. The new protocol's program reads its nine
    // arguments by position, so an empty version must be passed as an empty argument or those
    // after it would move up by one.
    const Caso casos[] = {
        {"module, the standard model switch empty",
         tpProgT520,
         {"12345", "Dois Nomes", "1.3", "T520"},
         TInicioPrograma{"ProgramadorT520",
                         "TfrmMainProgramadorT520",
                         {"-IKRV12345", "-PKRV2034", "-NKRVDois Nomes", "-TKRV", "-VKRV1.3"}}},
        {"nesko module",
         tpProgT520Nesko,
         {"654321", "Loja", "2.0", "T520NOVO"},
         TInicioPrograma{"ProgramadorT520",
                         "TfrmMainProgramadorT520",
                         {"-IKRV654321", "-PKRV2034", "-NKRVLoja", "-TKRVnesko", "-VKRV2.0"}}},
        {"panel in monitor mode, V20 by its version",
         tpProgZentra20Monitorar,
         {"111", "Casa", "2.1", "ZENTRA8ORVEL"},
         TInicioPrograma{"ProgramadorZen20",
                         "TfrmCadCliente",
                         {"-IKRV111", "-PKRV2034", "-NKRVCasa", "-VKRV2.1", "-TKRVZENTRA8ORVELV20", "-MKRVT"}}},
        {"Ethernet panel V3: its own editor, model TIPO",
         tpProgZentraEthernetV3,
         {"222", "Sede", "3.0", "ZENTRA20ETHERNET"},
         TInicioPrograma{"ProgramadorZen20",
                         "TfrmCadZentraEthernetV3",
                         {"-IKRV222", "-PKRV2034", "-NKRVSede", "-VKRV3.0", "-TKRVZENTRA20ETHERNET"}}},
        {"V3 panel: TIPO without V20",
         tpProgZentrasV3,
         {"333", "", "3.1", "ZENTRA8ORVEL"},
         TInicioPrograma{"ProgramadorZen20",
                         "TfrmCadZentrasV3",
                         {"-IKRV333", "-PKRV2034", "-NKRV", "-VKRV3.1", "-TKRVZENTRA8ORVEL"}}},
        {"32-zone panel in monitor mode",
         tpProgZentra32Monitorar,
         {"444", "A", "1.0", "ZENTRA32ZOLT"},
         TInicioPrograma{"ProgramadorZen20",
                         "TfrmCadZentra32",
                         {"-IKRV444", "-PKRV2034", "-NKRVA", "-VKRV1.0", "-TKRVZENTRA32ZOLT", "-MKRVT"}}},
        {"local module programmer: no arguments",
         tpProgT520Local,
         {"12345", "Dois Nomes", "1.3", "T520"},
         TInicioPrograma{"ProgramadorT520", "TfrmMainProgramadorT520", {}}},
        {"local panel programmer", tpProgZentra32Local, {}, TInicioPrograma{"ProgramadorZen20", "TfrmCadZentra32", {}}},
        {"new protocol: nine arguments, the blanks of a three-word name as KRVESPACO",
         tpProgZentra100Morv,
         {"99887766", "Tres Nomes Juntos", "1.05", "ZENTRA100MORV"},
         TInicioPrograma{"Programador Linha Tervia",
                         "",
                         {"Prog", "Zentra100", "99887766", "1.05", "2034", "127.0.0.1",
                          "TresKRVESPACONomesKRVESPACOJuntos", "TTFT", "FTTF"}}},
        {"new protocol in monitor mode, an empty version keeps its place",
         tpProgZentra100MorvMonitorar,
         {"77", "X", "", "T-520+"},
         TInicioPrograma{"Programador Linha Tervia",
                         "",
                         {"Monitorar", "T520", "77", "", "2034", "127.0.0.1", "X", "TTFT", "FTTF"}}},
        {"new protocol, local", tpProgZentra100MorvLocal, {}, TInicioPrograma{"Programador Linha Tervia", "", {}}},
        {"V3 local starts nothing", tpProgZentrasV3Local, {"1", "A", "3.0", "ZENTRA8ORVEL"}, std::nullopt},
        {"V3 monitor starts nothing", tpProgZentra20V3Monitorar, {"1", "A", "3.0", "ZENTRA8ORVEL"}, std::nullopt},
    };
    // EXPECT lets the loop go on after a mismatch, and the description tells which start was
    // wrong.
    for (const Caso& caso : casos)
        EXPECT_EQ(MontaInicioProgramador(caso.tipo, caso.dispositivo, Porta, Permissoes), caso.esperado)
            << caso.descricao;
}

TEST(InicioProgramador, ModelsOfThePanelAndOfTheNewProgrammer) {
    // Gives the model names that the two families of programmers are told.
    struct {
        const char* tipo;
        const char* versao;
        const char* modelo;
    } const zentra20[] = {
        {"ZENTRA8ORVEL", "2.0", "ZENTRA8ORVELV20"},  {"ZENTRA8ORVEL", "2.9", "ZENTRA8ORVELV20"},
        {"ZENTRA8ORVEL", "1.9", "ZENTRA8ORVEL"},     {"ZENTRA8ORVEL", "3.0", "ZENTRA8ORVEL"},
        {"ZENTRA8ORVEL", "10.0", "ZENTRA8ORVEL"},  // compared as text: "10.0" is below "2.0"
        {"ZENTRA20/ORVEL", "2.1", "ZENTRA20/ORVEL"},
    };
    // V20 is added for ZENTRA8ORVEL with a version from "2.0" up to, but not including, "3.0": 2.9
    // gets it, while 1.9 and 3.0 do not. ZENTRA20/ORVEL keeps its name even at 2.1.
    for (const auto& c : zentra20) EXPECT_EQ(ModeloZentra20(c.tipo, c.versao), c.modelo) << c.tipo << " " << c.versao;

    // A type without a name of its own is passed on unchanged, as VORSANO400 is. The match is
    // case-sensitive, so zentra100morv counts as such a type.
    struct {
        const char* tipo;
        const char* modelo;
    } const novos[] = {
        {"ZENTRA100MORV", "Zentra100"},
        {"ZENTRA20MORV", "Zentra20Morv"},
        {"T-520+", "T520"},
        {"ZENTRA32ZOLT", "Zentra32Zolt"},
        {"ZENTRAGRELM32", "ZentraGrelm32"},
        {"ZENTRA20/ORVEL", "Zentra20Orvel"},
        {"ZENTRA20ETHERNET", "Zentra20Ethernet"},
        {"ZENTRA8ORVEL", "Zentra8Orvel"},
        {"VORSANO400", "VORSANO400"},
        {"zentra100morv", "zentra100morv"},
    };
    for (const auto& c : novos) EXPECT_EQ(ModeloNovoProgramador(c.tipo), c.modelo) << c.tipo;
}

// Each of the console's programming and monitoring buttons has its own function from device to
// start; those for modules and for the new protocol may answer with nothing.
TEST(InicioProgramador, EachButtonChoosesItsStartByTheDevice) {
    EXPECT_EQ(TipoDeProgramacaoT520("T520ORVEL"), tpProgT520Nesko);
    EXPECT_EQ(TipoDeProgramacaoT520("T520NOVO"), tpProgT520Nesko);
    EXPECT_EQ(TipoDeProgramacaoT520("T520"), tpProgT520);
    EXPECT_EQ(TipoDeProgramacaoT520("OUTRO"), tpProgT520);
    // The Ethernet module is set up with the panel programmer, although its button is the one for
    // modules.
    EXPECT_EQ(TipoDeProgramacaoT520("T520ETHERNET"), tpProgZentra20);
    EXPECT_EQ(TipoDeProgramacaoT520("ZENTRA20"), std::nullopt);

    // The type is decided before the version: ZENTRA32ZOLT keeps its own start at 3.5, and plain
    // ZENTRA20 keeps the common one at 3.0. For the types that have a V3 editor the limit is a
    // text comparison with "3.0", so ZENTRA20ETHERNET at 10.0 falls below it and gets the common
    // start.
    struct {
        const char* tipo;
        const char* versao;
        TTipoProgramador esperado;
    } const zentra20[] = {
        {"ZENTRA32ZOLT", "3.5", tpProgZentra32},
        {"ZENTRA20/ORVEL", "3.0", tpProgZentrasV3},
        {"ZENTRA8ORVEL", "3.1", tpProgZentrasV3},
        {"ZENTRA8ORVEL", "2.9", tpProgZentra20},
        {"ZENTRA20ETHERNET", "3.0", tpProgZentraEthernetV3},
        {"ZENTRA20ETHERNET", "10.0", tpProgZentra20},
        {"ZENTRA20", "3.0", tpProgZentra20},
        {"T520ETHERNET", "1.0", tpProgZentra20},
    };
    for (const auto& c : zentra20)
        EXPECT_EQ(TipoDeProgramacaoZentra20(c.tipo, c.versao), c.esperado) << c.tipo << " " << c.versao;

    // Monitoring looks at the type alone, so no version is passed.
    EXPECT_EQ(TipoDeMonitoramentoZentra20("ZENTRA32ZOLT"), tpProgZentra32Monitorar);
    EXPECT_EQ(TipoDeMonitoramentoZentra20("ZENTRA8ORVEL"), tpProgZentra20Monitorar);

    // These eight types are the ones that have a model name in the table of the new programmer
    // above.
    for (const char* tipo : {"ZENTRA100MORV", "ZENTRA20MORV", "T-520+", "ZENTRA32ZOLT", "ZENTRA20/ORVEL",
                             "ZENTRA8ORVEL", "ZENTRA20ETHERNET", "ZENTRAGRELM32"})
        EXPECT_EQ(TipoDeProgramacaoNovoProtocolo(tipo), tpProgZentra100Morv) << tipo;
    // An older panel, a module, a type of another family and an empty type all give no start.
    for (const char* tipo : {"ZENTRA20", "T520", "VORSANO400", ""})
        EXPECT_EQ(TipoDeProgramacaoNovoProtocolo(tipo), std::nullopt) << tipo;
}

// Covers the step that joins the choices above: the tag picks the function, and the type and
// version go on to it.
TEST(InicioProgramador, EachBarButtonStartsByItsTagAndTheDevice) {
    // Monitoring in the new protocol does not look at the type: VORSANO400 gets a start from that
    // button but none from the programming button. Tags that send a command, such as Desconectar,
    // give no start whatever the device.
    struct {
        int tag;
        const char* tipo;
        const char* versao;
        std::optional<TTipoProgramador> esperado;
    } const casos[] = {
        {tag::ProgramacaoT520, "T520NOVO", "1.0", tpProgT520Nesko},
        {tag::ProgramacaoT520, "OUTRO", "1.0", tpProgT520},
        {tag::ProgramacaoT520, "T520ETHERNET", "1.0", tpProgZentra20},
        {tag::ProgramacaoT520, "ZENTRA20", "1.0", std::nullopt},
        {tag::ProgramacaoZentra20, "ZENTRA8ORVEL", "3.0", tpProgZentrasV3},
        {tag::ProgramacaoZentra20, "ZENTRA8ORVEL", "2.5", tpProgZentra20},
        {tag::MonitoramentoZentra20, "ZENTRA32ZOLT", "1.0", tpProgZentra32Monitorar},
        {tag::MonitoramentoZentra20, "ZENTRA20", "1.0", tpProgZentra20Monitorar},
        {tag::ProgramacaoNovoProtocolo, "T-520+", "6", tpProgZentra100Morv},
        {tag::ProgramacaoNovoProtocolo, "VORSANO400", "6", std::nullopt},
        {tag::MonitorarNovoProtocolo, "ZENTRA100MORV", "6", tpProgZentra100MorvMonitorar},
        {tag::MonitorarNovoProtocolo, "VORSANO400", "6", tpProgZentra100MorvMonitorar},
        {tag::AtualizarT520, "T520", "1.0", std::nullopt},
        {tag::Desconectar, "ZENTRA20", "1.0", std::nullopt},
    };
    // Tag, type and version together identify the row in a failure, as the same device stands
    // under several tags.
    for (const auto& c : casos)
        EXPECT_EQ(ProgramadorDoBotao(c.tag, c.tipo, c.versao), c.esperado) << c.tag << " " << c.tipo << " " << c.versao;
}

}  // namespace
