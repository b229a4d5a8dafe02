/*
 * Describes, as constant tables, what the editor window shows: the tab captions, and for each tab
 * the sub-pages with their controls and labels. A control row pairs a control name with its label,
 * and either may hold a printf-style number slot. kSubPaginas ties the lists to a tab by index and
 * gives the number range of the zone and user panels. kLayout joins the captions and the
 * sub-pages, and the one public function hands out a reference to it. Nothing is computed or
 * changed at run time, so a change to the window's contents is a change to these tables.
 */
#include "programmer/editors/LayoutZentra32.h"

#include <array>

namespace programador {

namespace {

using I = TItemLayout;

// The wireless keypads' sub-page shows from version 0x30.
constexpr std::array kDesde30 = {campos::TPortao{.versaoMinima = 0x30}};

using S = TSubPaginaLayout;

// The place of a caption here is the number that .pagina uses in kSubPaginas and that the
// kPagina...Zentra32 constants in the header repeat: "Usuários" is 2, "Tempos" 3, "Dispositivos
// sem fio" 7, "Buffer de eventos " 9. Inserting or moving a tab means renumbering both. The
// trailing blanks in two captions are part of the text.
constexpr std::array<const char*, 10> kPaginas = {
    "Cliente",     "Zonas ",
    "Usuários",    "Tempos",
    "Horários",    "Telefones",
    "Comunicação", "Dispositivos sem fio",
    "Opções",      "Buffer de eventos ",
};

// The row with %d stands for several partitions, but the sub-page that uses this list sets no
// primeiro or ultimo, so the count is not fixed in this table.
constexpr std::array kCliente = {
    I{"edtConta1", "Conta partição A:"},
    I{"edtConta2", "Conta partição B:"},
    // edtConta4 holds partition C's account (25/6), edtConta3 partition D's (25/9).
    I{"edtConta4", "Conta partição C:"},
    I{"edtConta3", "Conta partição D:"},
    I{"edtNomeParticao%d", "Nome da partição %d:"},
    I{"dbtxtIMEI", "IMEI:"},
    I{"lblSERIAL", "Número de série:"},
    I{"lblMAC", "MAC:"},
};

// One panel's controls, repeated for zones 1 to 32 by kSubPaginas. The slot pads to two digits, so
// zone 7 takes edtIdentificacao07 and cmbAtributosZ07. The labels carry no number because the
// panel's own caption, "Zona 07", does.
constexpr std::array kZona = {
    I{"edtIdentificacao%02d", "Nome:"},
    I{"cmbAtributosZ%02d", "Tipo:"},
    I{"cbbSensorSemFioZ%02d", "Sensor sem fio:"},
    I{"gboxZONA_Atrib_Z%02d", "Atributos"},
};

// These names have no slot: they appear once, on the same sub-page as the panels of users 1 to 28.
constexpr std::array kMestreInstalador = {
    I{"edtNomeMestre", "Nome do mestre:"},
    I{"edtSenhaComumMestre", "Senha do mestre:"},
    I{"edtSenhaComumInstalador", "Senha do instalador:"},
};

// Shared by the "Usuários" and "Temporários" sub-pages, which differ in their number range, so a
// row added here shows up in both.
constexpr std::array kUsuario = {
    I{"edtNomeUsuario%02d", "Nome:"},
    I{"edtSenhaUsuarioComum%02d", "Senha:"},
    I{"gboxAtributosUsuarios%02d", "Permissões"},
};

// Control names do not always tell the meaning: edt16 and edt17 are the second entry and exit
// times. The suffixes 1 to 4 stand for partitions A to D, and Usu29 to Usu31 are the users of the
// "Temporários" sub-page. The units appear here only as label text.
constexpr std::array kTempos = {
    I{"edtTempGeraisEntrada", "Tempo de entrada 1 (segundos):"},
    I{"edtTempGeraisSaida", "Tempo de saída 1 (segundos):"},
    I{"edt16", "Tempo de entrada 2 (segundos):"},
    I{"edt17", "Tempo de saída 2 (segundos):"},
    I{"edtTempGeraisDisparo1", "Tempo de sirene partição A (minutos):"},
    I{"edtTempGeraisAutoArmeNaoMovimeto1", "Auto arme por não movimento partição A (minutos):"},
    I{"edtTempGeraisDisparo2", "Tempo de sirene partição B (minutos):"},
    I{"edtTempGeraisAutoArmeNaoMovimeto2", "Auto arme por não movimento partição B (minutos):"},
    I{"edtTempGeraisDisparo3", "Tempo de sirene partição C (minutos):"},
    I{"edtTempGeraisAutoArmeNaoMovimeto3", "Auto arme por não movimento partição C (minutos):"},
    I{"edtTempGeraisDisparo4", "Tempo de sirene partição D (minutos):"},
    I{"edtTempGeraisAutoArmeNaoMovimeto4", "Auto arme por não movimento partição D (minutos):"},
    I{"edtTempGeraisSenhaTemporariaUsu29", "Validade da senha do usuário 29 (dias):"},
    I{"edtTempGeraisSenhaTemporariaUsu30", "Validade da senha do usuário 30 (dias):"},
    I{"edtTempGeraisSenhaTemporariaUsu31", "Validade da senha do usuário 31 (dias):"},
    I{"edtRondaTempIntervalo", "Intervalo da ronda (minutos):"},
    I{"edtRondaTempDuracao", "Duração da ronda (minutos):"},
    I{"edtTempGeraisZonaInteligente", "Zona inteligente (segundos):"},
    I{"edtTempGeraisFaltaAC", "Falta de AC (minutos):"},
    I{"edtTempGeraisAutoTeste", "Frequência de auto teste (horas):"},
    I{"edtTempGeraisFalhaLT", "Falha da linha telefônica (minutos):"},
    I{"edtTempTesteMeioSecundario", "Teste do meio secundário (horas):"},
};

// The partitions' rows are written out because their names end in letters, which a number slot
// cannot produce. The PGM rows use one pattern each.
constexpr std::array kHorarios = {
    I{"dtpHORA_AUTO_TESTE", "Auto teste:"},
    I{"dtpHORA_RONDA_INICIO", "Início da ronda:"},
    I{"dtpHORA_RONDA_TERMINO", "Término da ronda:"},
    I{"dtpHORA_NAO_MOVIM_AUTOARME_INICIO", "Início do auto arme por não movimento:"},
    I{"dtpHORA_NAO_MOVIM_AUTOARME_TERMINO", "Término do auto arme por não movimento:"},
    I{"dtpHORA_AUTO_ARME_A", "Auto arme partição A:"},
    I{"dtpHORA_AUTO_ARME_B", "Auto arme partição B:"},
    I{"dtpHORA_AUTO_ARME_C", "Auto arme partição C:"},
    I{"dtpHORA_AUTO_ARME_D", "Auto arme partição D:"},
    I{"dtpHORA_ACIONA_PGM%d", "Aciona PGM %d:"},
    I{"dtpHORA_DESACIONA_PGM%d", "Desaciona PGM %d:"},
};

// Name and label may format the same number differently: telephone 3 has the group gboxOpcoesTel03
// under the caption "Opções do telefone 3".
constexpr std::array kTelefones = {
    I{"edtFoneDiscado%d", "Telefone %d:"},
    I{"gboxOpcoesTel%02d", "Opções do telefone %d"},
    I{"edtFoneMonit%d", "Telefone do monitoramento %d:"},
    I{"edtCabecalhoSMS", "Cabeçalho do SMS:"},
};

constexpr std::array kMonitoramento = {
    I{"edtIP1", "Endereço do monitoramento 1:"}, I{"edtPortaIP1", "Porta 1:"},
    I{"edtIP2", "Endereço do monitoramento 2:"}, I{"edtPortaIP2", "Porta 2:"},
    I{"edtNumRings", "Número de toques:"},       I{"gboxCOM_HABILITACAO_REPORTE", "Reporte"},
};

// Both SIM cards sit in one flat list, so the labels repeat the SIM number to keep the two sets of
// four apart.
constexpr std::array kGPRS = {
    I{"edtAPN1", "APN do SIM 1:"},
    I{"edtLogin1", "Login do SIM 1:"},
    I{"edtSenhaSimCard1", "Senha do SIM 1:"},
    I{"edtPIN1", "PIN do SIM 1:"},
    I{"edtAPN2", "APN do SIM 2:"},
    I{"edtLogin2", "Login do SIM 2:"},
    I{"edtSenhaSimCard2", "Senha do SIM 2:"},
    I{"edtPIN2", "PIN do SIM 2:"},
};

constexpr std::array kEthernet = {
    I{"ipaddCOM_ETH_IP_LOCAL", "IP local:"},     I{"ipaddCOM_ETH_MASCARA", "Máscara:"},
    I{"ipaddCOM_ETH_GATEWAY", "Gateway:"},       I{"ipaddCOM_ETH_DNS", "DNS:"},
    I{"edtPortaIPETHERNET", "Porta:"},           I{"edtWiFiSSID", "Rede sem fio (SSID):"},
    I{"edtWiFiSenha", "Senha da rede sem fio:"},
};

constexpr std::array kDDNS = {
    I{"edtEnderecoDDNS", "Endereço DDNS:"},
    I{"edtSDDNS", "Senha DDNS:"},
    I{"edtNumSerie%d", "Número de série do aplicativo %d:"},
};

// A list of one, since a sub-page takes its controls as a list whatever their number.
constexpr std::array kProgramacaoRemota = {
    I{"edtPortaServidor", "Porta:"},
};

constexpr std::array kOpcoesSemFio = {
    I{"gboxOpcoesSensorSemFio", "Opções"},
    I{"cbbTempoDeSupervisao", "Tempo de supervisão (minutos):"},
    I{"cbbTempoSensorSemFioDorme", "Tempo de sono após disparo:"},
    I{"cbbCanalDeComunicacao", "Canal de comunicação:"},
    I{"chtEficienciaDeSinal", "Eficiência de sinal:"},
};

constexpr std::array kCentral = {
    I{"gboxOpcoes_gerais", "Gerais"},
    I{"cBoxDigCoacao", "Dígito de coação:"},
    I{"cbbNumeroDeParticoes", "Número de partições:"},
    I{"gboxOpcoes_eventos_reporte", "Eventos e reporte"},
    I{"gboxOpcoes_Linha_telefonica", "Linha telefônica"},
    I{"gboxOpcoes_Zonas_Sirene", "Zonas e sirene"},
    I{"gboxOpcoes_Panico", "Pânico"},
    I{"gboxAcessoRemoto", "Acesso remoto"},
};

// Keypad 1's zone control has a name outside the cbbZonaTec%d pattern, so it needs a row of its
// own with the number written into the label.
constexpr std::array kTeclados = {
    I{"grpOpcoes_P_TECLADO%d", "Teclado %d"},
    I{"cbbTec1", "Zona do teclado 1:"},
    I{"cbbZonaTec%d", "Zona do teclado %d:"},
};

// The slot may stand inside a name: PGM 3 has edtTempPGM03, cboxOPCOES_ATRIB_PGM3_B and
// edtNomePGM3. The padding must match the real control names in each row.
constexpr std::array kPGMs = {
    I{"edtTempPGM%02d", "Tempo da PGM %d:"},
    I{"cboxOPCOES_ATRIB_PGM%d_B", "Função da PGM %d:"},
    I{"edtNomePGM%d", "Nome da PGM %d:"},
};

constexpr std::array kMensagens = {
    I{"edtMensagem%d", "Mensagem %d:"},
};

// A tab with a single sub-page has a null titulo; a tab with several gives each a title. A row may
// have fixed items, a numbered panel or both, as users 1 to 28 do beside the master and installer.
// Ranges include both ends, so 1-28 and 29-31 cover 31 users with no overlap. Rows marked externa
// list no controls here. The fields must stay in the order TSubPaginaLayout declares them, as
// designated initializers require.
constexpr std::array kSubPaginas = {
    S{.pagina = 0, .titulo = nullptr, .itens = kCliente},
    S{.pagina = 1, .titulo = nullptr, .painel = kZona, .primeiro = 1, .ultimo = 32, .rotuloPainel = "Zona %02d"},
    S{.pagina = 2,
      .titulo = "Usuários",
      .itens = kMestreInstalador,
      .painel = kUsuario,
      .primeiro = 1,
      .ultimo = 28,
      .rotuloPainel = "Usuário %02d"},
    S{.pagina = 2,
      .titulo = "Temporários",
      .painel = kUsuario,
      .primeiro = 29,
      .ultimo = 31,
      .rotuloPainel = "Usuário %02d"},
    S{.pagina = 3, .titulo = nullptr, .itens = kTempos},
    S{.pagina = 4, .titulo = nullptr, .itens = kHorarios},
    S{.pagina = 5, .titulo = nullptr, .itens = kTelefones},
    S{.pagina = 6, .titulo = "Monitoramento", .itens = kMonitoramento},
    S{.pagina = 6, .titulo = "GPRS", .itens = kGPRS},
    S{.pagina = 6, .titulo = "Ethernet", .itens = kEthernet},
    S{.pagina = 6, .titulo = "DDNS e aplicativo", .itens = kDDNS},
    S{.pagina = 6, .titulo = "Programação remota", .itens = kProgramacaoRemota},
    S{.pagina = 7, .titulo = "Opcões", .itens = kOpcoesSemFio},
    S{.pagina = 7, .titulo = "Sensores", .externa = true},
    S{.pagina = 7, .titulo = "Controle Remoto", .externa = true},
    S{.pagina = 7, .titulo = "Teclado", .externa = true, .portoes = kDesde30},
    S{.pagina = 8, .titulo = "Central", .itens = kCentral},
    S{.pagina = 8, .titulo = "Teclados", .itens = kTeclados},
    S{.pagina = 8, .titulo = "PGMs", .itens = kPGMs},
    S{.pagina = 8, .titulo = "Mensagens do LCD", .itens = kMensagens},
    S{.pagina = 9, .titulo = nullptr, .externa = true},
};

const TLayoutEditor kLayout{kPaginas, kSubPaginas};

}  // namespace

// Returns the same object on each call, valid for the life of the program.
const TLayoutEditor& LayoutZentra32() { return kLayout; }

}  // namespace programador
