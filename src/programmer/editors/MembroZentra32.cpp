/*
 * Tells the shared editor code which memory blocks belong to each tab for reading and writing,
 * which blocks stay out of sending, and how zone types affect the attribute boxes. The range lists
 * feed kPaginas, and kMembro gathers everything into one constant object. Ranges include both
 * ends, so {25, 25} is one block.
 */
#include "programmer/editors/MembroZentra32.h"

#include <array>

namespace programador {

namespace {

using F = TFaixaBlocos;

constexpr std::array kProdutos = {160};

// Block 62, the identity block, is read with this page but is absent from the write list.
constexpr std::array kLeCliente = {F{25, 25}, F{30, 30}, F{62, 62}};
constexpr std::array kGravaCliente = {F{25, 25}, F{30, 31}};
// Reads name the even block of each pair, while writes name both: 64, 66, 68 and 70 against 64-71.
constexpr std::array kLeZonas = {F{64, 64}, F{66, 66}, F{68, 68}, F{70, 70}, F{80, 80},
                                 F{82, 82}, F{84, 84}, F{86, 86}, F{88, 88}, F{90, 90}};
constexpr std::array kGravaZonas = {F{64, 71}, F{80, 91}};
constexpr std::array kLeUsuarios = {F{32, 32}, F{34, 34}, F{36, 36}, F{38, 38}, F{48, 48},
                                    F{50, 50}, F{52, 52}, F{54, 54}, F{56, 56}, F{58, 58}};
constexpr std::array kGravaUsuarios = {F{32, 39}, F{48, 59}};
constexpr std::array kLeTempos = {F{18, 18}};
constexpr std::array kGravaTempos = {F{18, 19}};
constexpr std::array kLeHorarios = {F{20, 20}, F{22, 22}};
constexpr std::array kGravaHorarios = {F{20, 22}};
constexpr std::array kLeTelefones = {F{14, 15}, F{17, 17}};
constexpr std::array kGravaTelefones = {F{14, 17}};
constexpr std::array kLeComunicacao = {F{2, 2},   F{4, 4},   F{6, 6},   F{8, 8},   F{10, 10},   F{12, 12},  F{26, 26},
                                       F{46, 46}, F{62, 62}, F{76, 76}, F{78, 78}, F{100, 100}, F{102, 102}};
// The ranges break at 11 and 77 because kNuncaEnviados holds those blocks.
constexpr std::array kGravaComunicacao = {F{2, 10}, F{12, 13}, F{26, 26}, F{46, 47}, F{76, 76}, F{78, 78}, F{100, 102}};
constexpr std::array kSemFio = {F{60, 60}};
constexpr std::array kLeOpcoes = {F{23, 23}, F{28, 28}, F{44, 44}};
constexpr std::array kGravaOpcoes = {F{23, 24}, F{28, 29}, F{44, 45}};

// Indexed by tab, in the order of the layout's captions. The last entry is empty, for the events
// tab, but must stay so that the count matches.
constexpr std::array kPaginas = {
    TBlocosPagina{kLeCliente, kGravaCliente},         TBlocosPagina{kLeZonas, kGravaZonas},
    TBlocosPagina{kLeUsuarios, kGravaUsuarios},       TBlocosPagina{kLeTempos, kGravaTempos},
    TBlocosPagina{kLeHorarios, kGravaHorarios},       TBlocosPagina{kLeTelefones, kGravaTelefones},
    TBlocosPagina{kLeComunicacao, kGravaComunicacao}, TBlocosPagina{kSemFio, kSemFio},
    TBlocosPagina{kLeOpcoes, kGravaOpcoes},           TBlocosPagina{},
};

constexpr std::array kNuncaEnviados = {F{0, 1},   F{11, 11}, F{27, 27}, F{40, 43}, F{47, 47},
                                       F{72, 75}, F{77, 77}, F{79, 79}, F{92, 99}, F{103, 127}};
constexpr std::array kForaDoEnviarTudo = {F{61, 61}, F{63, 63}};
// These ranges are a condition for sending, not the list of what is sent: 11 and 27 lie within
// 2-40 yet are never sent.
constexpr std::array kHabilitaEnviarTudo = {F{2, 40}, F{44, 45}, F{48, 63}, F{67, 71}, F{76, 91}};
constexpr std::array kConexoes = {EConexao::Serial, EConexao::Ethernet};

// n must be 0 to 15; bit 16 would be cut off by the conversion and give 0.
constexpr quint16 Bit(int n) { return quint16(1u << n); }
constexpr quint16 kTodos = 0xFFFF;
constexpr quint16 kStayChime = Bit(4) | Bit(14);
// Partitions A-D, stay, smart and chime.
constexpr quint16 kDisparoEletrificador = Bit(0) | Bit(1) | Bit(2) | Bit(3) | Bit(4) | Bit(5) | Bit(14);
// Pairs a zone type code with a mask of attribute bits and a flag, false for 0x00 alone.
// kStayChime is 0x4010 and kDisparoEletrificador 0x403F.
constexpr std::array kAparencias = {
    TAparenciaTipo{0x00, {kTodos, false}},                // DESABILITADA
    TAparenciaTipo{0x14, {kStayChime, true}},             // 24 horas
    TAparenciaTipo{0x15, {kTodos, true}},                 // Ronda
    TAparenciaTipo{0x16, {kStayChime, true}},             // 24 Horas / Pânico
    TAparenciaTipo{0x17, {kDisparoEletrificador, true}},  // Monit. disparo eletrific.
    TAparenciaTipo{0x18, {kTodos, true}},                 // Monit. des/arme eletrific.
};

// The page numbers must match the layout's tabs: 3 is the times tab, 7 the wireless one and 9 the
// events. telefone is left at its default, as the menu offers only serial and Ethernet.
const TMembro147 kMembro{
    .classe = "TfrmCadZentra32",
    .produtos = kProdutos,
    .paginas = kPaginas,
    .paginaBuffer = 9,
    .paginaSempreLida = 3,
    .paginaSemFio = 7,
    .nuncaEnviados = kNuncaEnviados,
    .nuncaEnviadosAte34 = {},
    .foraDoEnviarTudo = kForaDoEnviarTudo,
    .habilitaEnviarTudo = kHabilitaEnviarTudo,
    .ultimoComparado = 127,
    .blocoIdentidade = 62,
    .menuConectar = kConexoes,
    .legendaConectar = "Conectar",
    .aparenciasZona = kAparencias,
};

}  // namespace

const TMembro147& MembroZentra32() { return kMembro; }

}  // namespace programador
