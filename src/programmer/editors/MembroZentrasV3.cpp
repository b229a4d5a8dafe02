/*
 * Fills one constant TMembro147 row with what is particular to products 161 and 162; the only
 * logic is Bit(), which builds masks at compile time. Each page pairs the block runs it reads with
 * the runs it writes, both ends of a run included, and kPaginas puts these pairs in page order.
 * Separate lists name blocks kept out of sending. The arrays have static storage, so whatever the
 * row keeps of them stays valid for the whole program.
 */
#include "programmer/editors/MembroZentrasV3.h"

#include <array>

#include "campos/Enderecos.h"

namespace programador {

namespace {

using F = TFaixaBlocos;

constexpr std::array kProdutos = {161, 162};

constexpr std::array kLeCliente = {F{25, 25}, F{30, 30}, F{62, 62}};
// Block 62 is read with this page and with the communication page, but it is in no page's write
// list.
constexpr std::array kGravaCliente = {F{25, 25}, F{30, 31}};
constexpr std::array kLeZonas = {F{64, 64}, F{66, 66}, F{68, 68}, F{70, 70}, F{80, 80},
                                 F{82, 82}, F{84, 84}, F{86, 86}, F{88, 88}, F{90, 90}};
constexpr std::array kGravaZonas = {F{64, 71}, F{80, 91}};
constexpr std::array kLeUsuarios = {
    F{32, 32},   F{34, 34},   F{36, 36},   F{38, 38},   F{40, 40},   F{42, 42},   F{48, 48},   F{50, 50},  F{52, 52},
    F{54, 54},   F{56, 56},   F{58, 58},   F{72, 72},   F{92, 92},   F{94, 94},   F{96, 96},   F{98, 98},  F{128, 128},
    F{130, 130}, F{132, 132}, F{134, 134}, F{136, 137}, F{139, 139}, F{141, 141}, F{143, 143}, F{145, 145}};
// Write lists name whole runs where read lists often name every second block: 32, 34 ... 42 are
// read here, 32 to 43 are written.
constexpr std::array kGravaUsuarios = {F{32, 43}, F{48, 59}, F{72, 72}, F{92, 99}, F{128, 145}};
constexpr std::array kLeTempos = {F{18, 18}};
constexpr std::array kGravaTempos = {F{18, 19}};
constexpr std::array kLeHorarios = {F{20, 20}, F{22, 22}};
constexpr std::array kGravaHorarios = {F{20, 22}};
constexpr std::array kLeTelefones = {F{10, 10}, F{14, 15}, F{17, 17}};
// Block 10 is read by this page too, but only the communication page lists it for writing.
constexpr std::array kGravaTelefones = {F{11, 11}, F{14, 17}};
constexpr std::array kLeComunicacao = {F{2, 2},   F{4, 4},   F{6, 6},   F{8, 8},   F{10, 10},   F{12, 12},  F{26, 26},
                                       F{46, 46}, F{62, 62}, F{76, 76}, F{78, 78}, F{100, 100}, F{102, 102}};
constexpr std::array kGravaComunicacao = {F{2, 10}, F{12, 13}, F{26, 26}, F{46, 47}, F{76, 76}, F{78, 78}, F{100, 102}};
constexpr std::array kLeOpcoes = {F{23, 23}, F{28, 28}, F{44, 44}};
constexpr std::array kGravaOpcoes = {F{23, 24}, F{28, 29}, F{44, 45}};

// The order matters: page numbers in kMembro count these entries from 0, so 3 is the pair for
// block 18 and 8 the empty pair at the end.
constexpr std::array kPaginas = {
    TBlocosPagina{kLeCliente, kGravaCliente},
    TBlocosPagina{kLeZonas, kGravaZonas},
    TBlocosPagina{kLeUsuarios, kGravaUsuarios},
    TBlocosPagina{kLeTempos, kGravaTempos},
    TBlocosPagina{kLeHorarios, kGravaHorarios},
    TBlocosPagina{kLeTelefones, kGravaTelefones},
    TBlocosPagina{kLeComunicacao, kGravaComunicacao},
    TBlocosPagina{kLeOpcoes, kGravaOpcoes},
    TBlocosPagina{},
};

// Blocks 11 and 47 also stand in page write lists, so a change to either kind of list has to be
// checked against the other.
constexpr std::array kNuncaEnviados = {F{0, 1},   F{11, 11}, F{27, 27}, F{47, 47},
                                       F{73, 75}, F{77, 77}, F{79, 79}, F{103, 127}};
// The users' remote-control keys, which panels below 0x35 do not have.
constexpr std::array kNuncaEnviadosAte34 = {F{40, 43}, F{72, 72}, F{92, 99}};
constexpr std::array kForaDoEnviarTudo = {F{61, 61}, F{63, 63}};
// Wider than what goes out: it also covers 61 and 63 of kForaDoEnviarTudo.
constexpr std::array kHabilitaEnviarTudo = {F{2, 40}, F{44, 45}, F{48, 63}, F{67, 71}, F{76, 91}};
constexpr std::array kConexoes = {EConexao::Modem, EConexao::Retorno, EConexao::Serial, EConexao::Ethernet};

// The panel's telephone and answering-machine seconds (61/11-23): the panel
// does not send them. The answering-machine box (61/10) keeps what the
// working image holds as well, which a read leaves as it was.
constexpr std::array kPreservados = {TFaixaPosicoes{campos::Posicao(61, 10), campos::Posicao(61, 23)}};

// n must be 0 to 15; from 16 on, the cast to 16 bits drops the bit and leaves 0.
constexpr quint16 Bit(int n) { return quint16(1u << n); }
constexpr quint16 kTodos = 0xFFFF;
// Bits 4 and 14 together give 0x4010.
constexpr quint16 kStayChime = Bit(4) | Bit(14);
// Partitions A and B, stay, smart and chime.
constexpr quint16 kDisparoEletrificador = Bit(0) | Bit(1) | Bit(4) | Bit(5) | Bit(14);
constexpr std::array kAparencias = {
    TAparenciaTipo{0x00, {kTodos, false}},                // DESABILITADA
    TAparenciaTipo{0x14, {kStayChime, true}},             // 24 horas
    TAparenciaTipo{0x15, {kTodos, true}},                 // Ronda
    TAparenciaTipo{0x16, {kStayChime, true}},             // 24 Horas / Pânico
    TAparenciaTipo{0x17, {kDisparoEletrificador, true}},  // Monit. disparo eletrific.
    TAparenciaTipo{0x18, {kTodos, true}},                 // Monit. des/arme eletrific.
};

// Designated initialisers must keep the order in which TMembro147 declares its fields.
const TMembro147 kMembro{
    .classe = "TfrmCadZentrasV3",
    .produtos = kProdutos,
    .paginas = kPaginas,
    .paginaBuffer = 8,
    .paginaSempreLida = 3,
    .paginaSemFio = -1,
    .nuncaEnviados = kNuncaEnviados,
    .nuncaEnviadosAte34 = kNuncaEnviadosAte34,
    .foraDoEnviarTudo = kForaDoEnviarTudo,
    .habilitaEnviarTudo = kHabilitaEnviarTudo,
    .ultimoComparado = enlace::kBlocos - 1,
    .blocoIdentidade = 62,
    .menuConectar = kConexoes,
    .legendaConectar = "Conectar via serial",
    .legendaAposEnlace = "Conectar por modem",
    .itemModem = "Conectar por &modem",
    .preservadosNaTela = kPreservados,
    .aparenciasZona = kAparencias,
    .telefone = {.telefone = "edtTelComunicPainel",
                 .codigoPC = "edtCodPC",
                 .codigoPainel = "edtCodPainel",
                 .enganaSecretaria = "DBchkEngSecret",
                 .tempoEngana = "edtTempEngSecretaria"},
};

}  // namespace

const TMembro147& MembroZentrasV3() { return kMembro; }

}  // namespace programador
