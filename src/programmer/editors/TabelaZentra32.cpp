/*
 * Lays out the fields of an editor with 32 zones, 31 users besides the master and four partitions,
 * as constant rows for the field engine. The version gates come first, then the item and box lists
 * that use them, then the rows, made mostly with the functions and ready rows of
 * LinhasTabela147.h. TabelaZentra32 gives out the rows and PosicaoVersaoZentra32 a place in the
 * panel image that no row covers. Gates sit both on whole rows and on single entries of a list, so
 * a version can lack one choice and keep the rest of the field.
 */
#include "programmer/editors/TabelaZentra32.h"

#include <array>

#include "campos/Enderecos.h"
#include "campos/ListasCodificadas.h"
#include "programmer/editors/LinhasTabela147.h"

namespace programador {

namespace {

using namespace campos;
using namespace linhas147;

// Firmware gates of this editor.
constexpr std::array kAcima1F = {TPortao{.versaoMinima = 0x20}};
// Forms a pair with kAbaixo30: both limits are inclusive, so 0x2F meets one and 0x30 the other,
// and no version meets both. The two captions of bit 6 in kAcessoRemoto depend on that, so the
// limits have to move together.
constexpr std::array kDesde30 = {TPortao{.versaoMinima = 0x30}};
constexpr std::array kAbaixo30 = {TPortao{.versaoMaxima = 0x2F}};
// "Above 0x34" is written as a minimum of 0x35 because the bound is inclusive. It covers the fence
// entries: two zone types, a permission, a dialling option and a PGM function.
constexpr std::array kAcima34 = {TPortao{.versaoMinima = 0x35}};
// A step later than kAcima34: versions 0x35 and 0x36 have PGM function 18 but not yet 19 to 21.
constexpr std::array kAcima36 = {TPortao{.versaoMinima = 0x37}};

// The codes leave a gap after 0 and then run from 0x10 to 0x18, so they are not list indexes. Of
// these, 0x17 and 0x18 depend on the version, and a panel at 0x34 ends its list at 0x16.
constexpr std::array kTiposZona = {
    TItem{"DESABILITADA", 0},
    TItem{"Imediata", 0x10},
    TItem{"Tempo de ent. e saída 1", 0x11},
    TItem{"Tempo de ent. e saída 2", 0x12},
    TItem{"Seguidora ", 0x13},
    TItem{"24 horas", 0x14},
    TItem{"Ronda", 0x15},
    TItem{"24 Horas / Pânico", 0x16},
    TItem{"Monit. disparo eletrific.", 0x17, kAcima34},
    TItem{"Monit. des/arme eletrific.", 0x18, kAcima34},
};

// The codes are single bits, 1, 2 and 4, and not a count up to 3. The row starts at 1536, the same
// place as the zone's attributes, and therefore needs kMascaraSensibilidade to pick out its part;
// it also sets bitMaisAlto.
constexpr std::array kSensibilidade = {TItem{"Sensibilidade mínima", 1}, TItem{"Sensibilidade média", 2},
                                       TItem{"Sensibilidade máxima", 4}};

// Bits 9 and 11 to 13 have no box. The sensitivity row shares the start of this record, so before
// giving one of them a meaning, check it against kMascaraSensibilidade. Chime is bit 14 here and
// not 7 as in the 70-block editor, so the lists cannot be exchanged.
constexpr std::array kAtributosZona = {
    TBit{0, "Partição A"},     TBit{1, "Partição B"},           TBit{2, "Partição C"},       TBit{3, "Partição D"},
    TBit{4, "Stay"},           TBit{5, "Inteligente"},          TBit{6, "Silenciosa"},       TBit{7, "Autoanulável"},
    TBit{8, "Permite inibir"}, TBit{10, "Sirene intermitente"}, TBit{14, "Chime", kDesde30},
};

// Bit 9 has no box, and the PGMs run from there: PGM n is bit 9 + n, so PGM 4 is bit 13. The list
// is used for users 1 to 31; the master has no permission row.
constexpr std::array kPermissoes = {
    TBit{0, "Armar partição A"},
    TBit{1, "Armar partição B"},
    TBit{2, "Armar partição C"},
    TBit{3, "Armar partição D"},
    TBit{4, "Desarmar"},
    TBit{5, "Armar away"},
    TBit{6, "Inibir zonas"},
    TBit{7, "Acesso SMS/Aplicativo/Tel."},
    TBit{8, "Ronda"},
    TBit{10, "Operar PGM 1"},
    TBit{11, "Operar PGM 2"},
    TBit{12, "Operar PGM 3"},
    TBit{13, "Operar PGM 4"},
    TBit{14, "Operar Eletrificador", kAcima34},
};

// Repeated for the four dialled phones from 14/1 in steps of three, the last one at 14/10, just
// ahead of the SMS header at 14/12. The row uses a bit layout of its own, OpcoesDiscagem, so these
// numbers are to be read through that layout.
constexpr std::array kOpcoesDiscagem = {
    TBit{0, "Partição A"},
    TBit{1, "Partição B"},
    TBit{2, "Partição C"},
    TBit{3, "Partição D"},
    TBit{4, "Função discadora"},
    TBit{5, "Função SMS"},
    TBit{6, "Eletrificador", kAcima34},
};

// The row for these boxes carries the rule OpcoesSemFio, and the supervision time that goes with
// bit 2 is a separate list at 60/5 with its own rule.
constexpr std::array kOpcoesSemFio = {
    TBit{0, "Dispara sirene na falha de sensor sem fio"}, TBit{1, "Habilita Tamper no sensor sem fio"},
    TBit{2, "Habilita supervisão de sensores sem fio"},   TBit{3, "Inibe sensor sem fio caso central esteja desarmada"},
    TBit{4, "Simula disparo de sensor sem fio"},
};

// Several bits differ from the list of the same name in the 70-block editor: bit 1 is the stay
// quick arm here and the partition option there. Each table has its own list for that reason, and
// both are local to their source file.
constexpr std::array kOpcoesGerais = {
    TBit{0, "Senhas de 6 dígitos"},
    TBit{1, "Arme rápido é do tipo stay"},
    TBit{2, "Habilita módulo de PGM"},
    TBit{3, "Habilita supervisão de teclado"},
    TBit{4, "Trava teclado se errar senha 5 vezes"},
    TBit{5, "Bip na sirene ao armar e desarmar pelo teclado"},
    TBit{6, "Bip na sirene ao armar e desarmar por controle remoto"},
    TBit{7, "Bip no teclado na confirmação dos eventos"},
    TBit{8, "Bloquear visualização dos problemas"},
};

// Seven boxes, the last being the GPRS and Ethernet report on bit 6; the 70-block editor has that
// one on bit 7, with a siren option before it.
constexpr std::array kEventosReporte = {
    TBit{0, "Não reporta arme e reporta desarme somente após disparo"},
    TBit{1, "Reporta acionar e desacionar PGM"},
    TBit{2, "Restaura zonas após parar sirene"},
    TBit{3, "Autoteste somente com o painel armado"},
    TBit{4, "Reporta alteração de programação"},
    TBit{5, "Reporta inicio de ronda, término de ronda e ronda ok"},
    TBit{6, "Reporta evento de problema e restauração de GPRS e Ethernet"},
};

constexpr std::array kLinhaTelefonica = {
    TBit{0, "Discar por pulso"},
    TBit{1, "Aguarda tom de linha telefônica antes de discar"},
    TBit{2, "Habilita monitoramento de linha telefônica "},
};

constexpr std::array kZonasSirene = {
    TBit{0, "Zonas com resistor de fim de linha"},
    TBit{1, "Dispara sirene se curto na zona e sistema desarmado"},
    TBit{2, "Zonas duplas"},
    TBit{3, "Zonas com reconhecimento de tamper"},
};

// Used for four keypads from 23/13 in steps of three, that is at 13, 16, 19 and 22. The zone list
// of each keypad lies one byte after its options, at 14, 17, 20 and 23, so neither run can be
// given another step without the other.
constexpr std::array kOpcoesTeclado = {
    TBit{0, "Partição A"},           TBit{1, "Partição B"},
    TBit{2, "Partição C"},           TBit{3, "Partição D"},
    TBit{4, "Habilita arme rápido"}, TBit{5, "Bip no tempo de entrada e saída"},
    TBit{6, "Bip de problema"},      TBit{7, "Luz de fundo sempre acesa"},
};

// Bit 6 changes its caption, not its place, at version 0x30.
constexpr std::array kAcessoRemoto = {
    TBit{0, "Habilita acesso via SMS"},           TBit{1, "Habilita acesso via Telefone"},
    TBit{2, "Habilita status por chamada"},       TBit{3, "Habilita acesso via Aplicativo"},
    TBit{4, "Habilita Notificacão no Disparo"},   TBit{5, "Habilita notificação no arme/desarme"},
    TBit{6, "Habilita servidor DDNS", kAbaixo30}, TBit{6, "Habilita acesso remoto via programador", kDesde30},
};

// PGM functions by list index; the fence item above version 0x34, the zone
// triggers above 0x36.
constexpr std::array kFuncaoPGM = {
    TItem{"00 - DESABILITADA", 0},
    TItem{"01 - Aciona junto com a sirene", 1},
    TItem{"02 - Sirene para Partição B", 2},
    TItem{"03 - Sirene para partição C", 3},
    TItem{"04 - Sirene para partição D", 4},
    TItem{"05 - Aciona junto com o arme total", 5},
    TItem{"06 - Aciona junto com o arme da partição A", 6},
    TItem{"07 - Aciona junto com o arme da partição B", 7},
    TItem{"08 - Aciona junto com o arme da partição C", 8},
    TItem{"09 - Aciona junto com o arme da partição D", 9},
    TItem{"10 - Aciona quando houver problema no sistema", 10},
    TItem{"11 - Aciona e desaciona no horário programado", 11},
    TItem{"12 - Com retenção acionada pelo usuário", 12},
    TItem{"13 - Sem retenção acionada pelo usuário", 13},
    TItem{"14 - Aciona quando ronda ok", 14},
    TItem{"15 - Aciona na falha de ronda", 15},
    TItem{"16 - Aciona no disparo de qualquer zona ", 16},
    TItem{"17 - Aciona no disparo da zona 1", 17},
    TItem{"18 - Aciona para armar/desarmar eletrificador", 18, kAcima34},
    TItem{"19 - Aciona no disparo da Zona 2", 19, kAcima36},
    TItem{"20 - Aciona no disparo da Zona 3", 20, kAcima36},
    TItem{"21 - Aciona no disparo da Zona 4", 21, kAcima36},
};

// Rows follow the pages, not the addresses. Plain numbers and block/offset pairs mix: the 31
// passwords from 771 end at 864, which is 36/0, the installer's place, and the permissions follow
// at 867. A zone's six-byte record is read by three rows, attributes and sensitivity at its start
// and the type two bytes in, so all three need step 6. In block 18 the times of partitions 2 and 4
// lie 15 bytes after those of 1 and 3: siren 1 is at 4 and siren 2 at 19.
constexpr std::array kCampos = {
    // Page 0, "Cliente".
    kNomeCliente,
    digitos("edtConta1", 0, Posicao(25, 0), ECodec::DigitosComF, 4, EFiltro::Conta),
    digitos("edtConta2", 0, Posicao(25, 3), ECodec::DigitosComF, 4, EFiltro::Conta),
    digitos("edtConta4", 0, Posicao(25, 6), ECodec::DigitosComF, 4, EFiltro::Conta),
    digitos("edtConta3", 0, Posicao(25, 9), ECodec::DigitosComF, 4, EFiltro::Conta),
    repetido(texto("edtNomeParticao%d", 0, Posicao(30, 0), 9), 1, 4, 9),
    identidade("dbtxtIMEI", Posicao(62, 2), ECodec::IMEI, kLugaresIMEI),
    identidade("lblSERIAL", Posicao(62, 20), ECodec::Serie),
    identidade("lblMAC", Posicao(63, 0), ECodec::MAC, kLugaresMAC),

    // Page 1, "Zonas ": the zone record is six bytes from 1536, the names nine from 1920.
    repetido(texto("edtIdentificacao%02d", 1, 1920, 9), 1, 32, 9),
    repetido(bits("gboxZONA_Atrib_Z%02d", 1, 1536, kAtributosZona, R), 1, 32, 6),
    repetido(lista("cmbAtributosZ%02d", 1, 1538, kTiposZona, "TipoZona"), 1, 32, 6),
    repetido(TCampo{.nome = "cbbSensorSemFioZ%02d",
                    .pagina = 1,
                    .posicao = 1536,
                    .codec = ECodec::Lista,
                    .widget = EWidget::Combo,
                    .itens = kSensibilidade,
                    .mascara = kMascaraSensibilidade,
                    .bitMaisAlto = true},
             1, 32, 6),

    // Page 2, "Usuários": the master counts as user 0.
    texto("edtNomeMestre", 2, 1152, 9),
    repetido(texto("edtNomeUsuario%02d", 2, 1161, 9), 1, 31, 9),
    digitos("edtSenhaComumMestre", 2, 768, ECodec::Senha, 4, EFiltro::Digitos),
    repetido(digitos("edtSenhaUsuarioComum%02d", 2, 771, ECodec::Senha, 4, EFiltro::Digitos), 1, 31, 3),
    digitos("edtSenhaComumInstalador", 2, Posicao(36, 0), ECodec::Senha, 4, EFiltro::Digitos),
    repetido(bits("gboxAtributosUsuarios%02d", 2, 867, kPermissoes, R), 1, 31, 3),

    // Page 3, "Tempos".
    numero("edtTempGeraisEntrada", 18, 1),
    numero("edtTempGeraisSaida", 18, 2),
    numero("edt16", 18, 16),
    numero("edt17", 18, 17),
    numero("edtTempGeraisDisparo1", 18, 4),
    numero("edtTempGeraisAutoArmeNaoMovimeto1", 18, 5),
    numero("edtTempGeraisDisparo2", 18, 19),
    numero("edtTempGeraisAutoArmeNaoMovimeto2", 18, 20),
    numero("edtTempGeraisDisparo3", 18, 7),
    numero("edtTempGeraisAutoArmeNaoMovimeto3", 18, 8),
    numero("edtTempGeraisDisparo4", 18, 22),
    numero("edtTempGeraisAutoArmeNaoMovimeto4", 18, 23),
    numero("edtTempGeraisSenhaTemporariaUsu29", 19, 13),
    numero("edtTempGeraisSenhaTemporariaUsu30", 19, 14),
    numero("edtTempGeraisSenhaTemporariaUsu31", 19, 16),
    numero("edtRondaTempIntervalo", 19, 17),
    numero("edtRondaTempDuracao", 19, 19),
    numero("edtTempGeraisZonaInteligente", 19, 7),
    numero("edtTempGeraisFaltaAC", 19, 8),
    numero("edtTempGeraisFalhaLT", 19, 11),
    numero("edtTempTesteMeioSecundario", 19, 20),
    kAutoTeste,

    // Page 4, "Horários".
    hora("dtpHORA_AUTO_TESTE", 20, 0),
    hora("dtpHORA_RONDA_INICIO", 20, 9),
    hora("dtpHORA_RONDA_TERMINO", 20, 12),
    hora("dtpHORA_NAO_MOVIM_AUTOARME_INICIO", 20, 15),
    hora("dtpHORA_NAO_MOVIM_AUTOARME_TERMINO", 22, 0),
    hora("dtpHORA_AUTO_ARME_A", 20, 18),
    hora("dtpHORA_AUTO_ARME_B", 22, 3),
    hora("dtpHORA_AUTO_ARME_C", 22, 6),
    hora("dtpHORA_AUTO_ARME_D", 22, 9),
    repetido(hora("dtpHORA_ACIONA_PGM%d", 21, 0), 1, 4, 3),
    repetido(hora("dtpHORA_DESACIONA_PGM%d", 21, 12), 1, 4, 3),

    // Page 5, "Telefones".
    repetido(digitos("edtFoneDiscado%d", 5, Posicao(15, 0), ECodec::Fone, 24, EFiltro::Fone), 1, 4, 12),
    repetido(bits("gboxOpcoesTel%02d", 5, Posicao(14, 1), kOpcoesDiscagem, ELayoutBits::OpcoesDiscagem), 1, 4, 3),
    repetido(digitos("edtFoneMonit%d", 5, Posicao(17, 0), ECodec::Fone, 24, EFiltro::Fone), 1, 2, 12),
    texto("edtCabecalhoSMS", 5, Posicao(14, 12), 9),

    // Page 6, "Comunicação".
    texto("edtIP1", 6, Posicao(4, 0), 36, EFiltro::Endereco),
    texto("edtIP2", 6, Posicao(5, 12), 36, EFiltro::Endereco),
    repetido(digitos("edtPortaIP%d", 6, Posicao(26, 9), ECodec::Porta, 4, EFiltro::Digitos), 1, 2, 3),
    kNumRings,
    apn("edtAPN1", Posicao(46, 0)),
    texto("edtLogin1", 6, Posicao(7, 0), 12, EFiltro::Livre),
    texto("edtSenhaSimCard1", 6, Posicao(7, 12), 12, EFiltro::Livre),
    apn("edtAPN2", Posicao(2, 0)),
    texto("edtLogin2", 6, Posicao(8, 0), 12, EFiltro::Livre),
    texto("edtSenhaSimCard2", 6, Posicao(8, 12), 12, EFiltro::Livre),
    repetido(digitos("edtPIN%d", 6, Posicao(26, 3), ECodec::Digitos, 4, EFiltro::Digitos), 1, 2, 3),
    ip("ipaddCOM_ETH_IP_LOCAL", 0),
    ip("ipaddCOM_ETH_MASCARA", 6),
    ip("ipaddCOM_ETH_GATEWAY", 12),
    ip("ipaddCOM_ETH_DNS", 18),
    digitos("edtPortaIPETHERNET", 6, Posicao(26, 15), ECodec::Porta, 4, EFiltro::Digitos),
    comPortoes(texto("edtWiFiSSID", 6, Posicao(100, 0), 32), kAcima1F),
    comPortoes(texto("edtWiFiSenha", 6, Posicao(102, 0), 24), kAcima1F),
    texto("edtEnderecoDDNS", 6, Posicao(9, 0), 32, EFiltro::Endereco),
    texto("edtSDDNS", 6, Posicao(10, 12), 12),
    repetido(texto("edtNumSerie%d", 6, Posicao(76, 0), 9, EFiltro::Digitos), 1, 2, 48),
    digitos("edtPortaServidor", 6, Posicao(26, 18), ECodec::PortaVaziaZero, 4, EFiltro::Digitos),
    bits("gboxCOM_HABILITACAO_REPORTE", 6, Posicao(62, 1), kHabilitacaoReporte, W),

    // Page 7, "Dispositivos sem fio".
    bits("gboxOpcoesSensorSemFio", 7, Posicao(60, 1), kOpcoesSemFio, W, "OpcoesSemFio"),
    lista("cbbTempoDeSupervisao", 7, Posicao(60, 5), kSupervisaoSemFio, "Supervisao"),
    lista("cbbTempoSensorSemFioDorme", 7, Posicao(60, 8), kSonoSemFio),
    TCampo{.nome = "chtEficienciaDeSinal",
           .pagina = 7,
           .posicao = Posicao(60, 9),
           .codec = ECodec::QualidadeCanais,
           .largura = 13,
           .widget = EWidget::Grafico},
    lista("cbbCanalDeComunicacao", 7, Posicao(61, 8), kCanalRadio),

    // Page 8, "Opções".
    bits("gboxOpcoes_gerais", 8, Posicao(23, 1), kOpcoesGerais, W),
    lista("cBoxDigCoacao", 8, Posicao(23, 2), kDigitoCoacao),
    bits("gboxOpcoes_eventos_reporte", 8, Posicao(23, 4), kEventosReporte, W),
    bits("gboxOpcoes_Linha_telefonica", 8, Posicao(23, 5), kLinhaTelefonica, W),
    bits("gboxOpcoes_Zonas_Sirene", 8, Posicao(23, 7), kZonasSirene, W),
    bits("gboxOpcoes_Panico", 8, Posicao(23, 8), kPanico, W),
    lista("cbbNumeroDeParticoes", 8, Posicao(23, 11), kNumeroParticoes),
    repetido(bits("grpOpcoes_P_TECLADO%d", 8, Posicao(23, 13), kOpcoesTeclado, W), 1, 4, 3),
    lista("cbbTec1", 8, Posicao(23, 14), kZonaTeclado),
    repetido(lista("cbbZonaTec%d", 8, Posicao(23, 17), kZonaTeclado), 2, 4, 3),
    bits("gboxAcessoRemoto", 8, Posicao(24, 13), kAcessoRemoto, W),
    repetido(tempoPGM(8), 1, 4, 3),
    repetido(lista("cboxOPCOES_ATRIB_PGM%d_B", 8, Posicao(24, 2), kFuncaoPGM), 1, 4, 3),
    repetido(texto("edtNomePGM%d", 8, Posicao(28, 0), 9), 1, 4, 9),
    repetido(texto("edtMensagem%d", 8, Posicao(44, 0), 16), 1, 2, 24),
};

}  // namespace

// Returns a view of constant data, so callers own nothing and may keep it. The gates are still
// unapplied: rows and entries for different versions are all in it.
std::span<const TCampo> TabelaZentra32() { return kCampos; }

// With blocks of 24 bytes this is 63 × 24 + 14 = 1526, ten bytes before the zone records at 1536.
// It is kept out of the rows because it is not a field to edit.
int PosicaoVersaoZentra32() { return Posicao(63, 14); }

}  // namespace programador
