/*
 * Builds, at compile time, one constant table that ties the editor fields of products 161 and 162
 * to byte positions, codecs, and item or bit lists. The parts feed each other from top to bottom:
 * gates go into the lists, lists and small row helpers go into kCampos, and TabelaZentrasV3 hands
 * out a view of it. No image is read and no version is compared here; the rows only carry what the
 * field engine needs for that. Zones and users are split into several runs because the gate or the
 * address formula changes from one run to the next.
 */
#include "programmer/editors/TabelaZentrasV3.h"

#include <array>

#include "campos/Enderecos.h"
#include "campos/ListasCodificadas.h"
#include "programmer/editors/LinhasTabela147.h"

namespace programador {

namespace {

using namespace campos;
using namespace linhas147;

// Page numbers for the row helpers. Pages 3 and 4 have no constant because their rows come from
// numero and hora, which take no page, and the one list on page 3 passes the number directly.
constexpr int kCliente = 0;
constexpr int kZonas = 1;
constexpr int kUsuarios = 2;
constexpr int kTelefones = 5;
constexpr int kComunicacao = 6;
constexpr int kOpcoes = 7;

// Gates by product and firmware version.
constexpr std::array k161 = {161};
constexpr std::array k162 = {162};
// A gate takes a list of products, and a field, bit or item takes a list of gates, so even a
// single condition is wrapped in arrays at both levels.
constexpr std::array kSo161 = {TPortao{.produtos = k161}};
// Counterpart of kSo161. Together they let one bit carry two captions: the entries may share a bit
// number only because no product passes both gates.
constexpr std::array kSo162 = {TPortao{.produtos = k162}};
// Names no product, so the version alone decides and the condition is the same for 161 and 162.
constexpr std::array kWiFi = {TPortao{.versaoMinima = 0x20}};
constexpr std::array kCerca = {TPortao{.produtos = k161, .versaoMinima = 0x35}};
// Same start as kCerca but with an upper end: the two zone types behind it are offered from 0x35
// to 0x4F, while the electrifier's permission and dialling bits, gated by kCerca, stay from 0x35
// on.
constexpr std::array kTiposCerca = {TPortao{.produtos = k161, .versaoMinima = 0x35, .versaoMaxima = 0x4F}};
constexpr std::array kHoraAutomatica = {TPortao{.produtos = k161, .versaoMinima = 0x53}};
// Must stay the exact complement of kHoraAutomatica within product 161: one ends at 0x52, the
// other starts at 0x53. Bits 4 and 5 of kAcessoRemoto appear once under each gate, so an overlap
// would show two boxes for one bit and a gap would show none.
constexpr std::array kAntesHoraAutomatica = {TPortao{.produtos = k161, .versaoMaxima = 0x52}};
constexpr std::array kInverteBip = {TPortao{.versaoMinima = 0x50}};

// The stored values are 0 and then 0x10 to 0x18, not the position in the list, so an item can be
// moved or gated without changing what is saved.
constexpr std::array kTiposZona = {
    TItem{"DESABILITADA", 0},
    TItem{"Imediata", 0x10},
    TItem{"Tempo de ent. e saída 1", 0x11},
    TItem{"Tempo de ent. e saída 2", 0x12},
    TItem{"Seguidora ", 0x13},
    TItem{"24 horas", 0x14},
    TItem{"Ronda", 0x15},
    TItem{"24 Horas / Pânico", 0x16},
    TItem{"Monit. disparo eletrific.", 0x17, kTiposCerca},
    TItem{"Monit. des/arme eletrific.", 0x18, kTiposCerca},
};

// Bit numbers run past 7 because the attributes take the first two bytes of a zone's six-byte
// record; the zone type follows in the third, at 1538 when the record starts at 1536. Numbers left
// out, such as 2, 3 and 9, have no box.
constexpr std::array kAtributosZona = {
    TBit{0, "Partição A"},     TBit{1, "Partição B"},           TBit{4, "Stay"},
    TBit{5, "Inteligente"},    TBit{6, "Silenciosa"},           TBit{7, "Autoanulável"},
    TBit{8, "Permite inibir"}, TBit{10, "Sirene intermitente"}, TBit{14, "Chime"},
};

// Bit 7 is listed twice with different captions, one per product, and is still a single stored
// permission. Product 162 gets none of the PGM bits 10 to 13 and no electrifier bit.
constexpr std::array kPermissoes = {
    TBit{0, "Armar partição A"},
    TBit{1, "Armar partição B"},
    TBit{4, "Desarmar"},
    TBit{5, "Armar away"},
    TBit{6, "Inibir zonas"},
    TBit{7, "Acesso SMS/Aplicativo/Tel.", kSo161},
    TBit{7, "Acesso SMS/Tel.", kSo162},
    TBit{8, "Ronda"},
    TBit{10, "Operar PGM 1", kSo161},
    TBit{11, "Operar PGM 2", kSo161},
    TBit{12, "Operar PGM 3", kSo161},
    TBit{13, "Operar PGM 4", kSo161},
    TBit{14, "Operar Eletrificador", kCerca},
};

// Used for the four dialled numbers, whose option entries lie three bytes apart from Posicao(14,
// 1): number 3 has its options at Posicao(14, 7).
constexpr std::array kOpcoesDiscagem = {
    TBit{0, "Partição A"},
    TBit{1, "Partição B"},
    TBit{4, "Função discadora"},
    TBit{5, "Função SMS"},
    TBit{6, "Eletrificador", kCerca},
};

constexpr std::array kOpcoesGerais = {
    TBit{0, "Senhas de 6 dígitos"},
    TBit{1, "Arme rápido é do tipo stay"},
    TBit{2, "Habilita módulo de PGM", kSo161},
    TBit{3, "Habilita supervisão de teclado"},
    TBit{4, "Trava teclado se errar senha 5 vezes"},
    TBit{5, "Bip na sirene ao armar e desarmar pelo teclado"},
    TBit{6, "Bip na sirene ao armar e desarmar por controle remoto"},
    TBit{7, "Bip no teclado na confirmação dos eventos"},
    TBit{8, "Bloquear visualização do usuário"},
    TBit{10, "Inverter bip de sirene", kInverteBip},
};

constexpr std::array kEventosReporte = {
    TBit{0, "Não reporta arme e reporta desarme somente após disparo"},
    TBit{1, "Reporta acionar e desacionar PGM", kSo161},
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
    TBit{3, "Comunicação com o PC somente por call back"},
    TBit{4, "Engana secretária eletrônica"},
};

// Bit 4 is one setting with two captions, since the zone that serves as the switch input is 9 on
// product 161 and 4 on product 162.
constexpr std::array kZonasSirene = {
    TBit{0, "Zonas com resistor de fim de linha"},
    TBit{1, "Dispara sirene se curto na zona e sistema desarmado"},
    TBit{2, "Zonas duplas"},
    TBit{3, "Zonas com reconhecimento de tamper"},
    TBit{4, "Habilita zona 9 como entrada liga", kSo161},
    TBit{4, "Habilita zona 4 como entrada liga", kSo162},
};

// Each of the four keypads has these options in one byte and its zone from kZonaTeclado in the
// next. Both rows step by three bytes, so keypad 2 uses Posicao(23, 16) and Posicao(23, 17).
constexpr std::array kOpcoesTeclado = {
    TBit{0, "Partição A"},           TBit{1, "Partição B"},
    TBit{4, "Habilita arme rápido"}, TBit{5, "Bip no tempo de entrada e saída"},
    TBit{6, "Bip de problema"},      TBit{7, "Luz de fundo sempre acesa"},
};

// The application's boxes only on the Zentra 20; two of them change their
// caption with the automatic time.
constexpr std::array kAcessoRemoto = {
    TBit{0, "Habilita acesso via SMS"},
    TBit{1, "Habilita acesso via Telefone"},
    TBit{2, "Habilita status por chamada"},
    TBit{3, "Habilita acesso via Aplicativo", kSo161},
    TBit{4, "Habilita Notificacão no Disparo", kAntesHoraAutomatica},
    TBit{4, "Habilita acesso via nuvem", kHoraAutomatica},
    TBit{5, "Habilita notificação no arme/desarme", kAntesHoraAutomatica},
    TBit{5, "Habilita Notificacão", kHoraAutomatica},
    TBit{6, "Habilita acesso remoto via programador"},
};

// Keypad zones: the Zentra 8 has twelve.
constexpr std::array kZonaTeclado = {
    TItem{"Desabilitada", 0},
    TItem{"1", 1},
    TItem{"2", 2},
    TItem{"3", 3},
    TItem{"4", 4},
    TItem{"5", 5},
    TItem{"6", 6},
    TItem{"7", 7},
    TItem{"8", 8},
    TItem{"9", 9},
    TItem{"10", 10},
    TItem{"11", 11},
    TItem{"12", 12},
    TItem{"13", 13, kSo161},
    TItem{"14", 14, kSo161},
    TItem{"15", 15, kSo161},
    TItem{"16", 16, kSo161},
    TItem{"17", 17, kSo161},
    TItem{"18", 18, kSo161},
    TItem{"19", 19, kSo161},
    TItem{"20", 20, kSo161},
    TItem{"21", 21, kSo161},
    TItem{"22", 22, kSo161},
};

// No item needs a gate of its own, because the only row that uses this list is gated as a whole by
// kHoraAutomatica.
constexpr std::array kHoraAutomaticaItens = {
    TItem{"Desabilitado", 0},
    TItem{"UTC-2", 1},
    TItem{"Brasília com horário de verão", 2},
    TItem{"Brasília", 3},
    TItem{"Amazonas com horário de verão", 4},
    TItem{"Amazonas", 5},
    TItem{"Acre", 6},
    TItem{"UTC-6", 7},
    TItem{"UTC-7", 8},
    TItem{"UTC-8", 9},
};

// Two partitions and DTMF levels 1-4: the byte holds the number.
constexpr std::span<const TItem> kParticoes = std::span(kNumeroParticoes).first(2);

// Zones 1-12 on both products; 13-22 only on the Zentra 20.
constexpr TCampo zonas1a12(TCampo campo, int passo) { return repetido(campo, 1, 12, passo); }
// The second run exists because a gate covers a whole row, so zones found on only one product need
// a row of their own. The caller passes zone 1's position for both runs. With zone types at 1538
// and a step of 6, zone 13 starts at 1538 + 6 * 12 = 1610.
constexpr TCampo zonas13a22(TCampo campo, int passo) {
    // The shift has to come before repetido, which takes the position it is given as that of the
    // first item in the run. The field is a by-value copy, so the caller's is unchanged.
    campo.posicao += passo * 12;
    return repetido(comPortoes(campo, kSo161), 13, 22, passo);
}

// A run of users from `primeiro`, whose first item lies at base + 3 * primeiro.
constexpr TCampo usuarios(TCampo campo, int base, int primeiro, int ultimo) {
    // Assigns rather than adds, so any position already in the field is lost; this is why the rows
    // and tecla pass 0 there.
    campo.posicao = base + 3 * primeiro;
    return repetido(campo, primeiro, ultimo, 3);
}

// Remote-control key k (1-4) of a user's three bytes: keys 1 and 2 in the low
// and high nibble of the second byte, keys 3 and 4 in those of the first.
// Panels show them from version 0x35.
constexpr std::array kNomesTeclas = {"cbbTecla1FuncaoControleRemoto%02d", "cbbTecla2FuncaoControleRemoto%02d",
                                     "cbbTecla3FuncaoControleRemoto%02d", "cbbTecla4FuncaoControleRemoto%02d"};
// One row is one key over a run of users, so a full set takes four calls per run. For example, key
// 2 of user 5 with base 960 lies at 960 + 15 + 1 = 976 in the high nibble. k must be 1 to 4, as it
// also indexes kNomesTeclas.
constexpr TCampo tecla(int k, int base, int primeiro, int ultimo) {
    TCampo campo = lista(kNomesTeclas[k - 1], kUsuarios, 0, kTeclaControleRemoto);
    // Two keys share a byte, so the mask confines each list to its own nibble; without it, saving
    // key 1 would overwrite key 2. Odd keys take the low nibble.
    campo.mascara = k % 2 == 1 ? 0x0F : 0xF0;
    campo.portoes = kDesde35;
    campo = usuarios(campo, base, primeiro, ultimo);
    // Must follow the call to usuarios, which overwrites the position. Adding 1 here moves the
    // entire run to the second byte of each user's three.
    campo.posicao += k <= 2 ? 1 : 0;
    return campo;
}

// Users' bases (byte = base + 3 * user).
constexpr int kSenhas0a31 = 768;
// A base is where user 0 would lie, not where the run starts. Here user 32 is the first, at 2976 +
// 96 = 3072, and user 98 the last, at 3270.
constexpr int kSenhas32a98 = 2976;
// User 0's slot in this run, bytes 864 to 866, is not free: with blocks of 24 bytes it is
// Posicao(36, 0), which holds the installer's password. The permissions must therefore start at
// user 1.
constexpr int kPermissoes1a31 = 864;
// The base itself falls among the passwords of users 32 to 98. Only users from 32 on use it, and
// the first lands at 3288, past the last password.
constexpr int kPermissoes32a98 = 3192;
constexpr int kTeclas0a31 = 960;
// Also inside other data, here the name of zone 22 at 2109 to 2117. User 32, the first to use it,
// is at 2208, so using this base for a lower user would overwrite zone names.
constexpr int kTeclas32a95 = 2112;
// Users 96 to 98 do not continue the previous run: their keys start at 1440 + 288 = 1728, hence a
// third base.
constexpr int kTeclas96a98 = 1440;

// Master, users and installer all go through here, so their passwords share one codec, length and
// digit filter. The user rows pass 0 because usuarios sets the position.
constexpr TCampo senha(const char* nome, int posicao) {
    return digitos(nome, kUsuarios, posicao, ECodec::Senha, 4, EFiltro::Digitos);
}

// Rows are grouped by editor page. The number in a repeated row's name is the item's own number,
// so a split run continues it: zone 13 is edtIdentificacao13. The master's name sits just before
// the user names, 1152 + 9 = 1161, but has a separate row because its field name has no number.
// When adding a row, check that its bytes are not used by another row for the same product and
// version, unless a mask or bit number separates them.
constexpr std::array kCampos = {
    // Page 0, "Cliente".
    kNomeCliente,
    repetido(texto("edtNomeParticao%d", kCliente, Posicao(30, 0), 9), 1, 2, 9),
    digitos("edtConta1", kCliente, Posicao(25, 0), ECodec::DigitosComF, 4, EFiltro::Conta),
    digitos("edtConta2", kCliente, Posicao(25, 3), ECodec::DigitosComF, 4, EFiltro::Conta),
    digitos("edtTelComunicPainel", kCliente, Posicao(61, 12), ECodec::Fone, 24, EFiltro::Fone),
    TCampo{.nome = "DBchkEngSecret",
           .pagina = kCliente,
           .posicao = Posicao(61, 10),
           .codec = ECodec::Numero,
           .maximo = 1,
           .widget = EWidget::Caixa,
           .regra = "EnganaSecretaria"},
    TCampo{.nome = "edtTempEngSecretaria",
           .pagina = kCliente,
           .posicao = Posicao(61, 11),
           .codec = ECodec::Numero,
           .filtro = EFiltro::Digitos},
    digitos("edtCodPainel", kCliente, Posicao(25, 12), ECodec::Fone, 4, EFiltro::Digitos),
    digitos("edtCodPC", kCliente, Posicao(25, 15), ECodec::Fone, 4, EFiltro::Digitos),
    identidade("dbtxtIMEI", Posicao(62, 2), ECodec::IMEI, kLugaresIMEI),
    identidade("lblSERIAL", Posicao(62, 20), ECodec::Serie),
    identidade("lblMAC", Posicao(63, 0), ECodec::MAC, kLugaresMAC),

    // Page 1, "Zonas ": records of six bytes from 1536, names of nine from 1920.
    zonas1a12(texto("edtIdentificacao%02d", kZonas, 1920, 9), 9),
    zonas13a22(texto("edtIdentificacao%02d", kZonas, 1920, 9), 9),
    zonas1a12(bits("gboxZONA_Atrib_Z%02d", kZonas, 1536, kAtributosZona, R), 6),
    zonas13a22(bits("gboxZONA_Atrib_Z%02d", kZonas, 1536, kAtributosZona, R), 6),
    zonas1a12(lista("cmbAtributosZ%02d", kZonas, 1538, kTiposZona, "TipoZona"), 6),
    zonas13a22(lista("cmbAtributosZ%02d", kZonas, 1538, kTiposZona, "TipoZona"), 6),

    // Page 2, "Usuários": the master is user 0; users 32-98 have no name.
    texto("edtNomeMestre", kUsuarios, 1152, 9),
    repetido(texto("edtNomeUsuario%02d", kUsuarios, 1161, 9), 1, 31, 9),
    senha("edtSenhaComumMestre", kSenhas0a31),
    usuarios(senha("edtSenhaUsuarioComum%02d", 0), kSenhas0a31, 1, 31),
    usuarios(senha("edtSenhaUsuarioComum%02d", 0), kSenhas32a98, 32, 98),
    senha("edtSenhaComumInstalador", Posicao(36, 0)),
    usuarios(bits("gboxAtributosUsuarios%02d", kUsuarios, 0, kPermissoes, R), kPermissoes1a31, 1, 31),
    usuarios(bits("gboxAtributosUsuarios%02d", kUsuarios, 0, kPermissoes, R), kPermissoes32a98, 32, 98),
    tecla(1, kTeclas0a31, 0, 31),
    tecla(2, kTeclas0a31, 0, 31),
    tecla(3, kTeclas0a31, 0, 31),
    tecla(4, kTeclas0a31, 0, 31),
    tecla(1, kTeclas32a95, 32, 95),
    tecla(2, kTeclas32a95, 32, 95),
    tecla(3, kTeclas32a95, 32, 95),
    tecla(4, kTeclas32a95, 32, 95),
    tecla(1, kTeclas96a98, 96, 98),
    tecla(2, kTeclas96a98, 96, 98),
    tecla(3, kTeclas96a98, 96, 98),
    tecla(4, kTeclas96a98, 96, 98),

    // Page 3, "Tempos".
    numero("edtTempGeraisEntrada", 18, 1),
    numero("edtTempGeraisSaida", 18, 2),
    numero("edt16", 18, 16),
    numero("edt17", 18, 17),
    numero("edtTempGeraisDisparo1", 18, 4),
    numero("edtTempGeraisAutoArmeNaoMovimeto1", 18, 5),
    numero("edtTempGeraisDisparo2", 18, 19),
    numero("edtTempGeraisAutoArmeNaoMovimeto2", 18, 20),
    numero("edtTempGeraisSenhaTemporariaUsu29", 19, 13),
    numero("edtTempGeraisSenhaTemporariaUsu30", 19, 14),
    numero("edtTempGeraisSenhaTemporariaUsu31", 19, 16),
    numero("edtTempGeraisFaltaAC", 19, 8),
    numero("edtTempGeraisZonaInteligente", 19, 7),
    kAutoTeste,
    numero("edtTempTesteMeioSecundario", 19, 20),
    numero("edtTempGeraisFalhaLT", 19, 11),
    numero("edtRondaTempIntervalo", 19, 17),
    numero("edtRondaTempDuracao", 19, 19),
    comPortoes(lista("cbbHoraAutomatica", 3, Posicao(19, 21), kHoraAutomaticaItens), kHoraAutomatica),

    // Page 4, "Horários"; the PGM schedules only on the Zentra 20.
    hora("dtpHORA_AUTO_TESTE", 20, 0),
    hora("dtpHORA_NAO_MOVIM_AUTOARME_TERMINO", 22, 0),
    hora("dtpHORA_AUTO_ARME_B", 22, 3),
    hora("dtpHORA_NAO_MOVIM_AUTOARME_INICIO", 20, 15),
    hora("dtpHORA_AUTO_ARME_A", 20, 18),
    hora("dtpHORA_RONDA_INICIO", 20, 9),
    hora("dtpHORA_RONDA_TERMINO", 20, 12),
    repetido(comPortoes(hora("dtpHORA_ACIONA_PGM%d", 21, 0), kSo161), 1, 4, 3),
    repetido(comPortoes(hora("dtpHORA_DESACIONA_PGM%d", 21, 12), kSo161), 1, 4, 3),

    // Page 5, "Telefones".
    repetido(digitos("edtFoneDiscado%d", kTelefones, Posicao(15, 0), ECodec::Fone, 24, EFiltro::Fone), 1, 4, 12),
    repetido(bits("gboxOpcoesTel%02d", kTelefones, Posicao(14, 1), kOpcoesDiscagem, ELayoutBits::OpcoesDiscagem), 1, 4,
             3),
    repetido(digitos("edtFoneMonit%d", kTelefones, Posicao(17, 0), ECodec::Fone, 24, EFiltro::Fone), 1, 2, 12),
    texto("edtCabecalhoSMS", kTelefones, Posicao(14, 12), 9),
    digitos("edtTelCallBack", kTelefones, Posicao(11, 12), ECodec::Fone, 24, EFiltro::Fone),

    // Page 6, "Comunicação".
    texto("edtIP1", kComunicacao, Posicao(4, 0), 36, EFiltro::Endereco),
    texto("edtIP2", kComunicacao, Posicao(5, 12), 36, EFiltro::Endereco),
    repetido(digitos("edtPortaIP%d", kComunicacao, Posicao(26, 9), ECodec::Porta, 4, EFiltro::Digitos), 1, 2, 3),
    kNumRings,
    bits("gboxCOM_HABILITACAO_REPORTE", kComunicacao, Posicao(62, 1), kHabilitacaoReporte, W),
    apn("edtAPN1", Posicao(46, 0)),
    texto("edtLogin1", kComunicacao, Posicao(7, 0), 12, EFiltro::Livre),
    texto("edtSenhaSimCard1", kComunicacao, Posicao(7, 12), 12, EFiltro::Livre),
    apn("edtAPN2", Posicao(2, 0)),
    texto("edtLogin2", kComunicacao, Posicao(8, 0), 12, EFiltro::Livre),
    texto("edtSenhaSimCard2", kComunicacao, Posicao(8, 12), 12, EFiltro::Livre),
    repetido(digitos("edtPIN%d", kComunicacao, Posicao(26, 3), ECodec::Digitos, 4, EFiltro::Digitos), 1, 2, 3),
    ip("ipaddCOM_ETH_IP_LOCAL", 0),
    ip("ipaddCOM_ETH_MASCARA", 6),
    ip("ipaddCOM_ETH_GATEWAY", 12),
    ip("ipaddCOM_ETH_DNS", 18),
    digitos("edtPortaIPETHERNET", kComunicacao, Posicao(26, 15), ECodec::Porta, 4, EFiltro::Digitos),
    comPortoes(texto("edtWiFiSSID", kComunicacao, Posicao(100, 0), 32), kWiFi),
    comPortoes(texto("edtWiFiSenha", kComunicacao, Posicao(102, 0), 24), kWiFi),
    texto("edtEnderecoDDNS", kComunicacao, Posicao(9, 0), 32, EFiltro::Endereco),
    texto("edtSDDNS", kComunicacao, Posicao(10, 12), 12),
    repetido(comPortoes(texto("edtNumSerie%d", kComunicacao, Posicao(76, 0), 9, EFiltro::Digitos), kSo161), 1, 2, 48),
    digitos("edtPortaServidor", kComunicacao, Posicao(26, 18), ECodec::PortaVaziaZero, 4, EFiltro::Digitos),

    // Page 7, "Opções".
    bits("gboxOpcoes_gerais", kOpcoes, Posicao(23, 1), kOpcoesGerais, W),
    lista("cBoxDigCoacao", kOpcoes, Posicao(23, 2), kDigitoCoacao),
    bits("gboxOpcoes_eventos_reporte", kOpcoes, Posicao(23, 4), kEventosReporte, W),
    bits("gboxOpcoes_Linha_telefonica", kOpcoes, Posicao(23, 5), kLinhaTelefonica, W),
    lista("cbbNivelSinalDTMF", kOpcoes, Posicao(23, 6), kNumeroParticoes),
    bits("gboxOpcoes_Zonas_Sirene", kOpcoes, Posicao(23, 7), kZonasSirene, W),
    bits("gboxOpcoes_Panico", kOpcoes, Posicao(23, 8), kPanico, W),
    lista("cbbNumeroDeParticoes", kOpcoes, Posicao(23, 11), kParticoes),
    repetido(bits("grpOpcoes_P_TECLADO%d", kOpcoes, Posicao(23, 13), kOpcoesTeclado, W), 1, 4, 3),
    repetido(lista("cbbZonaTec%d", kOpcoes, Posicao(23, 14), kZonaTeclado), 1, 4, 3),
    bits("gboxAcessoRemoto", kOpcoes, Posicao(24, 13), kAcessoRemoto, W),
    repetido(comPortoes(tempoPGM(kOpcoes), kSo161), 1, 4, 3),
    repetido(comPortoes(lista("cboxOPCOES_ATRIB_PGM%d_B", kOpcoes, Posicao(24, 2), kFuncaoPGM30), kSo161), 1, 4, 3),
    repetido(comPortoes(texto("edtNomePGM%d", kOpcoes, Posicao(28, 0), 9), kSo161), 1, 4, 9),
    repetido(texto("edtMensagem%d", kOpcoes, Posicao(44, 0), 16), 1, 2, 24),
};

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run of the
// program and callers need not copy it.
std::span<const TCampo> TabelaZentrasV3() { return kCampos; }

}  // namespace programador
