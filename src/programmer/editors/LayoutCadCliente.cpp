/*
 * Describes the editor's pages as constant data: the page titles, the control names with their
 * captions, and the sub-pages that place those lists on a page. kSubPaginas ties the parts
 * together by page number, and kLayout joins it with the titles for the accessor at the end. No
 * logic runs here, so a control is added or moved by editing rows.
 */
#include "programmer/editors/LayoutCadCliente.h"

#include <array>

#include "programmer/editors/PortoesCadCliente.h"

namespace programador {

namespace {

using I = TItemLayout;
using S = TSubPaginaLayout;

// The position in this list is the `pagina` number used in kSubPaginas, counted from 0: "Zonas" is
// 1 and "Opções" is 8. A title inserted in the middle shifts the later ones, whose sub-pages must
// then be renumbered.
constexpr std::array<const char*, 10> kPaginas = {
    "Cliente",   "Zonas",       "Usuários", "Tempos", "Horários",
    "Telefones", "Comunicação", "PGM's",    "Opções", "Buffer de eventos",
};

constexpr std::array kCliente = {
    I{"dbedtNomeCliente", "Nome:"},
    I{"dbEdtTelPainel", "Telefone do painel:"},
    I{"dbedtConta1", "Conta partição A:"},
    I{"dbedtConta2", "Conta partição B:"},
    I{"dbEdtCodPainel", "Código do painel:"},
    I{"dbEdtCodPC", "Código do PC:"},
    I{"dbtxtIMEI", "IMEI:"},
    I{"lblMAC", "MAC:"},
};

// One set of rows serves all the zones. The %02d takes the zone number in two digits, so zone 7
// has edtNomeZona07, cmbAtributosZ07 and gboxZONA_Atrib_Z07; the range 1-20 is set in kSubPaginas.
constexpr std::array kZona = {
    I{"edtNomeZona%02d", "Nome:"},
    I{"cmbAtributosZ%02d", "Tipo:"},
    I{"gboxZONA_Atrib_Z%02d", "Atributos"},
};

// These two controls exist once, so they carry no number pattern and go in the sheet's `itens`,
// apart from the repeated user panel.
constexpr std::array kMestreInstalador = {
    I{"dbedtSenhaMestre", "Senha do mestre:"},
    I{"dbedtSenhaInstalador", "Senha do instalador:"},
};

// Both user sheets share these rows, 01-95 on one and 96-98 on the other, so a change here shows
// on both.
constexpr std::array kUsuario = {
    I{"edtSenha%02d", "Senha:"},
    I{"gboxAtributos%02d", "Permissões"},
};

// The three password-validity rows belong to users 96-98, the same numbers as the "Temporários"
// sheet; a change of that range concerns both places.
constexpr std::array kTempos = {
    I{"dbedtTempGeraisEntrada", "Tempo de entrada A (segundos):"},
    I{"dbedtTempGeraisSaida", "Tempo de saída A (segundos):"},
    I{"dbedtTempGeraisDisparo", "Tempo de sirene A (minutos):"},
    I{"dbedtTempGeraisAutoarmeA", "Auto arme A (minutos):"},
    I{"dbedtTempGeraisEntrada2", "Tempo de entrada B (segundos):"},
    I{"dbedtTempGeraisSaidaB", "Tempo de saída B (segundos):"},
    I{"dbedtTempGeraisDisparo2", "Tempo de sirene B (minutos):"},
    I{"dbedtTempGeraisAutoarmeB", "Auto arme B (minutos):"},
    I{"dbedtTempPGM01", "Acionamento da PGM 1:"},
    I{"dbedtTempPGM02", "Acionamento da PGM 2:"},
    I{"dbedtTempPGM03", "Acionamento da PGM 3:"},
    I{"dbedtTempPGM04", "Acionamento da PGM 4:"},
    I{"dbedtTempGeraisZonaIntelig", "Zona inteligente (segundos):"},
    I{"dbedtTempGeraisFaltaAC", "Falta de AC (minutos):"},
    I{"dbedtTempGeraisAutoTeste", "Frequência de auto teste:"},
    I{"dbEdtFalhaLT", "Falha da linha telefônica (minutos):"},
    I{"dbedtExpSenhaUser96", "Validade da senha do usuário 96 (dias):"},
    I{"dbedtExpSenhaUser97", "Validade da senha do usuário 97 (dias):"},
    I{"dbedtExpSenhaUser98", "Validade da senha do usuário 98 (dias):"},
    I{"dbEdtRondaTempIntervalo", "Intervalo da ronda (minutos):"},
    I{"dbEdtRondaTempDuracao", "Duração da ronda (minutos):"},
    I{"dbedtTempTesteMeioSecundario", "Teste do meio secundário (horas):"},
};

// In the last two rows the number goes into both the name and the caption: PGM 2 gives
// dtpHORA_ACIONA_PGM2 with "Aciona PGM 2:". This sub-page sets no `primeiro` or `ultimo`, so the
// range of numbers is not found here.
constexpr std::array kHorarios = {
    I{"dtpHORA_AUTO_TESTE", "Auto teste:"},
    I{"dtpHORA_AUTO_ARME_A", "Auto arme partição A:"},
    I{"dtpHORA_AUTO_ARME_B", "Auto arme partição B:"},
    I{"dtpHORA_RONDA_INICIO", "Início da ronda:"},
    I{"dtpHORA_RONDA_TERMINO", "Término da ronda:"},
    I{"dtpHORA_NAO_MOVIM_AUTOARME_INICIO", "Início do auto arme por não movimento:"},
    I{"dtpHORA_NAO_MOVIM_AUTOARME_TERMINO", "Término do auto arme por não movimento:"},
    I{"dtpHORA_ACIONA_PGM%d", "Aciona PGM %d:"},
    I{"dtpHORA_DESACIONA_PGM%d", "Desaciona PGM %d:"},
};

// The 16-digit phones and their 24-digit twins: the one in force shows.
constexpr std::array kTelefones = {
    I{"dbedtFoneMonit%d", "Telefone de reporte %d:"},
    I{"edtFoneMonit%d", "Telefone de reporte %d:"},
    I{"dbedtFoneMonit3", "Telefone de call back:"},
    I{"edtFoneMonit3", "Telefone de call back:"},
    I{"dbedtFoneDiscado%d", "Discadora %d:"},
    I{"edtFoneDiscado%d", "Discadora %d:"},
    I{"dbedtFoneSMS%d", "SMS %d:"},
    I{"edtFoneSMS%d", "SMS %d:"},
    I{"dbedtCabecalhoSMSV10", "Cabeçalho do SMS:"},
    I{"dbedtCabecalhoSMS", "Cabeçalho do SMS:"},
};

// Four captions come twice, for a control ending in V10 and for its plain twin: report enabling,
// IP 1, IP 2 and the APN of SIM 1. The table lists both and does not choose between them. The APN
// of SIM 2 has a single control.
constexpr std::array kComunicacao = {
    I{"gboxCOM_HABILITACAO_REPORTEV10", "Habilitação de reporte"},
    I{"gboxCOM_HABILITACAO_REPORTE", "Habilitação de reporte"},
    I{"dbedtIP1V10", "IP de destino 1:"},
    I{"dbedtIP1", "IP de destino 1:"},
    I{"dbedtPortaIP1", "Porta IP 1:"},
    I{"dbedtIP2V10", "IP de destino 2:"},
    I{"dbedtIP2", "IP de destino 2:"},
    I{"dbedtPortaIP2", "Porta IP 2:"},
    I{"dbedtNumRings", "Número de rings:"},
    I{"dbedtAPN1V10", "APN do SIM 1:"},
    I{"dbedtAPN1", "APN do SIM 1:"},
    I{"dbedtLogin1", "Login do SIM 1:"},
    I{"dbedtSenhaSimCard1", "Senha do SIM 1:"},
    I{"dbedtPIN1", "PIN do SIM 1:"},
    I{"dbedtAPN2", "APN do SIM 2:"},
    I{"dbedtLogin2", "Login do SIM 2:"},
    I{"dbedtSenhaSimCard2", "Senha do SIM 2:"},
    I{"dbedtPIN2", "PIN do SIM 2:"},
    I{"ipaddCOM_ETH_IP_LOCAL", "IP local:"},
    I{"ipaddCOM_ETH_MASCARA", "Máscara:"},
    I{"ipaddCOM_ETH_GATEWAY", "Gateway:"},
    I{"ipaddCOM_ETH_DNS", "DNS:"},
    I{"dbedtPortaIPETHERNET", "Porta Ethernet:"},
    I{"edtWiFiSSID", "Rede Wi-Fi (SSID):"},
    I{"edtWiFiSenha", "Senha do Wi-Fi:"},
};

// Page 7 uses these controls; kPGM11 holds the ones with the _B ending for a sheet of page 8. The
// captions are the same, so a changed text belongs in both.
constexpr std::array kPGM10 = {
    I{"cboxOPCOES_ATRIB_PGM1", "PGM 1:"},
    I{"cboxOPCOES_ATRIB_PGM2", "PGM 2:"},
    I{"cboxOPCOES_ATRIB_PGM3", "PGM 3:"},
    I{"cboxOPCOES_ATRIB_PGM4", "PGM 4:"},
};

// Two boxes share the caption "Gerais"; they are separate controls, so a lookup has to go by name
// and not by caption.
constexpr std::array kCentral = {
    I{"gboxOpcoes_gerais", "Gerais"},
    I{"gboxOpcoes_geraisV2", "Gerais"},
    I{"cBoxDigCoacao", "Dígito de coação:"},
    I{"gboxOpcoes_Linha_telefonica", "Linha telefônica"},
    I{"gboxOpcoes_eventos_reporte", "Eventos e reporte"},
    I{"gboxOpcoes_Zonas_Sirene", "Zonas e sirene"},
    I{"gboxOpcoes_Panico", "Pânico"},
};

constexpr std::array kTeclados = {
    I{"gboxOpcoes_P_TECLADO1", "Teclado 1"},
    I{"gboxOpcoes_P_TECLADO2", "Teclado 2"},
    I{"gboxOpcoes_P_TECLADO3", "Teclado 3"},
    I{"gboxOpcoes_P_TECLADO4", "Teclado 4"},
};

constexpr std::array kPGM11 = {
    I{"cboxOPCOES_ATRIB_PGM1_B", "PGM 1:"},
    I{"cboxOPCOES_ATRIB_PGM2_B", "PGM 2:"},
    I{"cboxOPCOES_ATRIB_PGM3_B", "PGM 3:"},
    I{"cboxOPCOES_ATRIB_PGM4_B", "PGM 4:"},
};

// A single row stands for all the messages, with %d as the message number in both the name and the
// caption.
constexpr std::array kMensagens = {I{"dbedtMensagem%d", "Mensagem %d:"}};

constexpr std::array kWebItens = {
    I{"chkHabilitaAcessoWeb", "Acesso via navegador"},
    I{"cbbProvedor", "Provedor:"},
    I{"edtDominio", "Domínio:"},
    I{"edtLoginServidor", "Login do servidor:"},
    I{"edtSenhaServidor", "Senha do servidor:"},
    I{"edtNomeWeb", "Nome de acesso:"},
    I{"edtSenhaWeb", "Senha de acesso:"},
};

// Sub-pages with the same `pagina` are sheets of one page and need a `titulo`; a page with a
// single sub-page has nullptr. `itens` are placed once, while `painel` repeats from `primeiro` to
// `ultimo`, both included: 96 to 98 gives three panels. Only the sheets that name `portoes` carry
// a gate of their own. Page 9 is marked `externa` and lists no controls.
constexpr std::array kSubPaginas = {
    S{.pagina = 0, .titulo = nullptr, .itens = kCliente},
    S{.pagina = 1, .titulo = nullptr, .painel = kZona, .primeiro = 1, .ultimo = 20, .rotuloPainel = "Zona %02d"},
    S{.pagina = 2,
      .titulo = "Usuários",
      .itens = kMestreInstalador,
      .painel = kUsuario,
      .primeiro = 1,
      .ultimo = 95,
      .rotuloPainel = "Usuário %02d"},
    S{.pagina = 2,
      .titulo = "Temporários",
      .painel = kUsuario,
      .primeiro = 96,
      .ultimo = 98,
      .rotuloPainel = "Usuário %02d"},
    S{.pagina = 3, .titulo = nullptr, .itens = kTempos},
    S{.pagina = 4, .titulo = nullptr, .itens = kHorarios},
    S{.pagina = 5, .titulo = nullptr, .itens = kTelefones},
    S{.pagina = 6, .titulo = nullptr, .itens = kComunicacao},
    S{.pagina = 7, .titulo = nullptr, .itens = kPGM10},
    S{.pagina = 8, .titulo = "Central", .itens = kCentral},
    S{.pagina = 8, .titulo = "Teclados", .itens = kTeclados},
    S{.pagina = 8, .titulo = "PGM´s", .itens = kPGM11, .portoes = portoes70::kLayout11},
    S{.pagina = 8, .titulo = "Mensagens do LCD", .itens = kMensagens, .portoes = portoes70::kLayout11},
    S{.pagina = 8, .titulo = "Web", .itens = kWebItens, .portoes = portoes70::kWeb},
    S{.pagina = 9, .titulo = nullptr, .externa = true},
};

// The tables have static storage, so whatever kLayout refers to in them stays valid for the whole
// run.
const TLayoutEditor kLayout{kPaginas, kSubPaginas};

}  // namespace

const TLayoutEditor& LayoutCadCliente() { return kLayout; }

}  // namespace programador
