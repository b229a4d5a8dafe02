/*
 * Holds the constant tables that describe this editor's window, from tab captions down to single
 * controls and their labels. Rows are grouped in lists, and kSubPaginas assigns each list to a tab
 * by index, with a number range where a panel repeats. One sub-page also carries a gate that
 * depends on the product. kLayout ties captions and sub-pages together, and callers reach it
 * through the function at the end. The tables resemble those of other layouts but differ in ranges
 * and labels, so rows cannot be copied across without checking them.
 */
#include "programmer/editors/LayoutZentrasV3.h"

#include <array>

namespace programador {

namespace {

using I = TItemLayout;
using S = TSubPaginaLayout;

// The PGM sub-page only where there are PGMs.
constexpr std::array k161 = {161};
// The gate names products, not a version: it lists 161 alone and is attached to the "PGMs"
// sub-page in kSubPaginas.
constexpr std::array kComPGM = {campos::TPortao{.produtos = k161}};

// Positions are the .pagina numbers of kSubPaginas and the kPagina...V3 constants of the header.
// There is no wireless tab here, so "Opções" is 7 and "Buffer de eventos " is 8.
constexpr std::array<const char*, 9> kPaginas = {
    "Cliente", "Zonas ", "Usuários", "Tempos", "Horários", "Telefones", "Comunicação", "Opções", "Buffer de eventos ",
};

// The label "Segundos" names no subject of its own; it reads as the duration for the
// answering-machine check box in the row before it, so the two rows belong together.
constexpr std::array kCliente = {
    I{"edtNomeParticao%d", "Nome da partição %d:"},
    I{"edtConta1", "Conta partição A:"},
    I{"edtConta2", "Conta partição B:"},
    I{"edtTelComunicPainel", "Telefone:"},
    I{"DBchkEngSecret", "Engana secretária eletrônica"},
    I{"edtTempEngSecretaria", "Segundos"},
    I{"edtCodPainel", "Código do Painel:"},
    I{"edtCodPC", "Código do PC:"},
    I{"dbtxtIMEI", "IMEI:"},
    I{"lblSERIAL", "SERIAL:"},
    I{"lblMAC", "MAC:"},
};

// Repeated for zones 1 to 22. The blanks around " Identificação " are part of the label.
constexpr std::array kZona = {
    I{"edtIdentificacao%02d", " Identificação "},
    I{"cmbAtributosZ%02d", "Tipo:"},
    I{"gboxZONA_Atrib_Z%02d", "Atributos"},
};

// The master's remote control has the number 00 written into its control names. The user panels
// start at 1, so kUsuario never produces these four, and their labels have to name the master and
// the button in full.
constexpr std::array kMestreInstalador = {
    I{"edtNomeMestre", "Nome do mestre:"},
    I{"edtSenhaComumMestre", "Senha do mestre:"},
    I{"edtSenhaComumInstalador", "Senha do instalador:"},
    I{"cbbTecla1FuncaoControleRemoto00", "Controle remoto do mestre, botão 1:"},
    I{"cbbTecla2FuncaoControleRemoto00", "Controle remoto do mestre, botão 2:"},
    I{"cbbTecla3FuncaoControleRemoto00", "Controle remoto do mestre, botão 3:"},
    I{"cbbTecla4FuncaoControleRemoto00", "Controle remoto do mestre, botão 4:"},
};

// The names of the remote control rows hold two numbers: the fixed digit after Tecla is the
// button, and the slot is the user. Button 2 of user 5 is cbbTecla2FuncaoControleRemoto05,
// labelled just "2:" within that user's panel.
constexpr std::array kUsuario = {
    I{"edtNomeUsuario%02d", "Nome:"},
    I{"edtSenhaUsuarioComum%02d", "Senha:"},
    I{"gboxAtributosUsuarios%02d", "Permissões"},
    I{"cbbTecla1FuncaoControleRemoto%02d", "1:"},
    I{"cbbTecla2FuncaoControleRemoto%02d", "2:"},
    I{"cbbTecla3FuncaoControleRemoto%02d", "3:"},
    I{"cbbTecla4FuncaoControleRemoto%02d", "4:"},
};

// The names ending in Usu29, Usu30 and Usu31 belong here to users 96, 97 and 98, the range of the
// "Temporários" sub-page. The number in the name is 67 below the user's, so it must not be used to
// work out the user.
constexpr std::array kTempos = {
    I{"edtTempGeraisEntrada", "Entrada 1 (segundos):"},
    I{"edtTempGeraisSaida", "Saída 1 (segundos):"},
    I{"edt16", "Entrada 2 (segundos):"},
    I{"edt17", "Saída 2 (segundos):"},
    I{"edtTempGeraisDisparo1", "Disparo da partição A (minutos):"},
    I{"edtTempGeraisAutoArmeNaoMovimeto1", "Autoarme por não movimento da partição A (minutos):"},
    I{"edtTempGeraisDisparo2", "Disparo da partição B (minutos):"},
    I{"edtTempGeraisAutoArmeNaoMovimeto2", "Autoarme por não movimento da partição B (minutos):"},
    I{"edtTempGeraisSenhaTemporariaUsu29", "Usuário 96 (dias):"},
    I{"edtTempGeraisSenhaTemporariaUsu30", "Usuário 97 (dias):"},
    I{"edtTempGeraisSenhaTemporariaUsu31", "Usuário 98 (dias):"},
    I{"edtTempGeraisFaltaAC", "Falta de AC (minutos):"},
    I{"edtTempGeraisZonaInteligente", "Zona inteligente (segundos):"},
    I{"edtTempGeraisAutoTeste", "Frequência de auto teste (horas):"},
    I{"edtTempTesteMeioSecundario", "Intervalo de teste do meio secundário (horas):"},
    I{"edtTempGeraisFalhaLT", "Gerar falha de linha telefônica (minutos):"},
    I{"edtRondaTempIntervalo", "Intervalo da ronda (minutos):"},
    I{"edtRondaTempDuracao", "Duração da ronda (minutos) :"},
    I{"cbbHoraAutomatica", "Hora automática, região:"},
};

// One number fills the slot of both name and label: PGM 2 gives dtpHORA_ACIONA_PGM2 and "Horário
// de acionamento da PGM 2:".
constexpr std::array kHorarios = {
    I{"dtpHORA_AUTO_TESTE", "Horário do 1º auto teste:"},
    I{"dtpHORA_NAO_MOVIM_AUTOARME_TERMINO", "Autoarme da partição A:"},
    I{"dtpHORA_AUTO_ARME_B", "Autoarme da partição B:"},
    I{"dtpHORA_NAO_MOVIM_AUTOARME_INICIO", "Autoarme por não movimento, início:"},
    I{"dtpHORA_AUTO_ARME_A", "Autoarme por não movimento, término:"},
    I{"dtpHORA_RONDA_INICIO", "Horário de início da ronda:"},
    I{"dtpHORA_RONDA_TERMINO", "Horário de término da ronda:"},
    I{"dtpHORA_ACIONA_PGM%d", "Horário de acionamento da PGM %d:"},
    I{"dtpHORA_DESACIONA_PGM%d", "Horário de desacionamento da PGM %d:"},
};

constexpr std::array kTelefones = {
    I{"edtFoneDiscado%d", "Telefone %d"},
    I{"gboxOpcoesTel%02d", "Opções de discagem do telefone %d"},
    I{"edtFoneMonit%d", "Central de monitoramento %d:"},
    I{"edtCabecalhoSMS", "Cabeçalho da mensagem:"},
    I{"edtTelCallBack", "Telefone para call back:"},
};

// Besides the SIM settings this list holds the two monitoring addresses, the ring count and the
// report options. Both ports have the same label, "Porta:", so each must stay right after its IP
// row to be told apart.
constexpr std::array kGPRS = {
    I{"edtIP1", "IP 1:"},
    I{"edtPortaIP1", "Porta:"},
    I{"edtIP2", "IP 2:"},
    I{"edtPortaIP2", "Porta:"},
    I{"edtNumRings", "Nº de rings para atender:"},
    I{"gboxCOM_HABILITACAO_REPORTE", " Habilitação do reporte "},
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
    I{"ipaddCOM_ETH_IP_LOCAL", "Endereço IP local:"},
    I{"ipaddCOM_ETH_MASCARA", "Máscara de sub-rede:"},
    I{"ipaddCOM_ETH_GATEWAY", "Gateway padrão:"},
    I{"ipaddCOM_ETH_DNS", "Servidor DNS:"},
    I{"edtPortaIPETHERNET", "Porta:"},
    I{"edtWiFiSSID", "Rede sem fio, SSID:"},
    I{"edtWiFiSenha", "Rede sem fio, senha:"},
};

// DDNS, the app serial numbers and the server port share one list, as they share one sub-page; the
// "DDNS," prefix in the labels keeps the first two rows distinct.
constexpr std::array kRemoto = {
    I{"edtEnderecoDDNS", "DDNS, endereço:"},
    I{"edtSDDNS", "DDNS, senha:"},
    I{"edtNumSerie%d", "Nº de Série App. %d:"},
    I{"edtPortaServidor", "Porta"},
};

constexpr std::array kCentral = {
    I{"gboxOpcoes_gerais", "Opções gerais"},
    I{"cBoxDigCoacao", "Dígito de coação:"},
    I{"cbbNumeroDeParticoes", "Número de particões:"},
    I{"cbbNivelSinalDTMF", "Nível Sinal DTMF:"},
    I{"gboxOpcoes_eventos_reporte", "Opções dos eventos de reporte "},
    I{"gboxOpcoes_Linha_telefonica", "Opções da linha telefônica"},
    I{"gboxOpcoes_Zonas_Sirene", "Opções de zonas com fio"},
    I{"gboxOpcoes_Panico", "Opções de pânico"},
    I{"gboxAcessoRemoto", "Opções de Acesso Remoto"},
};

// One pattern row serves the keypads' zones, with no separate row for keypad 1.
constexpr std::array kTeclados = {
    I{"grpOpcoes_P_TECLADO%d", "Opções de teclado %d "},
    I{"cbbZonaTec%d", "Zona Teclado %d"},
};

// Shown through the sub-page gated by kComPGM, so these controls depend on the product while the
// other lists of the "Opções" tab do not.
constexpr std::array kPGMs = {
    I{"cboxOPCOES_ATRIB_PGM%d_B", "Configuração da PGM %d:"},
    I{"edtTempPGM%02d", "Tempo de acionamento da PGM %d:"},
    I{"edtNomePGM%d", "Nome da PGM %d:"},
};

constexpr std::array kMensagens = {
    I{"edtMensagem%d", "Mensagem %d:"},
};

// Both user sub-pages repeat kUsuario: 1 to 95 next to the master and installer items, then 96 to
// 98 alone. The ranges include both ends and must not overlap, or two panels would ask for the
// same control names. %02d is a minimum width, so it serves every number up to 98. Titles are null
// where a tab has one sub-page, and the event tab, marked externa, lists no controls.
constexpr std::array kSubPaginas = {
    S{.pagina = 0, .titulo = nullptr, .itens = kCliente},
    S{.pagina = 1, .titulo = nullptr, .painel = kZona, .primeiro = 1, .ultimo = 22, .rotuloPainel = "Zona %02d"},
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
    S{.pagina = 6, .titulo = "Módulo GPRS", .itens = kGPRS},
    S{.pagina = 6, .titulo = "Módulo Ethernet", .itens = kEthernet},
    S{.pagina = 6, .titulo = "Prog. Remoto/Zentra Mobile", .itens = kRemoto},
    S{.pagina = 7, .titulo = "Central", .itens = kCentral},
    S{.pagina = 7, .titulo = "Teclados", .itens = kTeclados},
    S{.pagina = 7, .titulo = "PGMs", .itens = kPGMs, .portoes = kComPGM},
    S{.pagina = 7, .titulo = "Mensagens do LCD", .itens = kMensagens},
    S{.pagina = 8, .titulo = nullptr, .externa = true},
};

const TLayoutEditor kLayout{kPaginas, kSubPaginas};

}  // namespace

// Hands out a reference to the single constant layout, so callers need not copy or free it.
const TLayoutEditor& LayoutZentrasV3() { return kLayout; }

}  // namespace programador
