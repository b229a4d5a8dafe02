/*
 * Builds, as compile-time data, the rows that tie the 70-block editor's controls to a page, a
 * place in the panel image, a coding and a database column. Small constexpr functions each fill in
 * what one kind of field has in common; Repetido then turns a row into a numbered run and Gated
 * limits it to some products and versions. The gates, item lists and box lists stand before the
 * rows because the rows keep spans into them. Those lists have static storage, so TabelaCadCliente
 * can hand out a view of the table without copying it or doing any work at start-up.
 */
#include "programmer/editors/TabelaCadCliente.h"

#include <array>

#include "campos/Enderecos.h"
#include "campos/ListasCodificadas.h"
#include "programmer/editors/PortoesCadCliente.h"

namespace programador {

namespace {

using namespace campos;

using namespace portoes70;

// Two gates are needed because the version floor belongs to one of them alone: kProduto4 has to be
// at 0x11 or later, while subspan(1) takes kVinteZonas without its first entry and sets no
// version. The result depends on the order of kVinteZonas, so reordering that list changes which
// product the second gate leaves out.
constexpr std::array kNomesZonas13a20 = {TPortao{.produtos = kProduto4, .versaoMinima = 0x11},
                                         TPortao{.produtos = std::span(kVinteZonas).subspan(1)}};
// A reference and not a copy, so a span made from it views kVinteZonasSo itself. The same gate
// serves zones 13 to 20 and users 48 to 95.
constexpr auto& kZonas13a20 = kVinteZonasSo;

// The number is the code of the type, not its place in the list: after DESABILITADA the codes jump
// to 16, so the entry with index 2 has code 17. A gate on an entry concerns that entry alone and
// leaves the codes of the others as they are.
constexpr std::array kTiposZona = {
    TItem{"DESABILITADA", 0},
    TItem{"Imediata", 16},
    TItem{"Tempo de ent. e saída 1", 17},
    TItem{"Tempo de ent. e saída 2", 18},
    TItem{"Seguidora ", 19},
    TItem{"24 horas", 20},
    TItem{"Ronda", 21, kLayout11},
    TItem{"24 horas pânico", 22, kOpcoesV2},
};

// Nine boxes are one more than a byte holds. The zone's record has three bytes and the type takes
// byte 2, so the attributes have the first two to themselves.
constexpr std::array kAtributosZona = {
    TBit{0, "Partição A"},          TBit{1, "Partição B"}, TBit{2, "Stay"},
    TBit{3, "Inteligente"},         TBit{4, "Silenciosa"}, TBit{5, "Autoanulável"},
    TBit{6, "Sirene intermitente"}, TBit{7, "Chime"},      TBit{8, "Permite inibir"},
};

constexpr std::array kPermissoes = {
    TBit{0, "Armar partição A"},
    TBit{1, "Armar partição B"},
    TBit{2, "Armar stay"},
    TBit{3, "Armar away"},
    TBit{4, "Desarmar"},
    TBit{5, "Inibir zona"},
    TBit{6, "Acesso via SMS/Tel."},
    TBit{7, "Operar PGM"},
    TBit{8, "Ronda", kLayout11},
    TBit{9, "Operar PGM 2", kOpcoesV2},
    TBit{10, "Operar PGM 3", kOpcoesV2},
    TBit{11, "Operar PGM 4", kOpcoesV2},
};

// Both layouts use this list: the two rows differ in place, 41/0 for layout 1.0 and 62/0 for 1.1,
// but not in the meaning of a bit. A change here therefore reaches both.
constexpr std::array kHabilitacaoReporte = {
    TBit{0, "Reporte via linha telefônica"},
    TBit{1, "Reporte via GPRS"},
    TBit{2, "Reporte via Ethernet"},
    TBit{3, "Discar quando disparar"},
    TBit{4, "Enviar SMS quando disparar"},
    TBit{5, "Enviar SMS quando armar/ desarmar"},
    TBit{6, "Inverter prioridade de comunicação"},
    TBit{7, "Modo duplo"},
    TBit{8, "Habilita DHCP"},
};

// Bit 0 decides the password length, so the row with this list and the one with kOpcoesGeraisV2
// both carry the rule DigitosSenha.
constexpr std::array kOpcoesGerais = {
    TBit{0, "Senhas de 6 dígitos"},
    TBit{1, "Habilita partição"},
    TBit{2, "Habilita módulo de PGM"},
    TBit{3, "Habilita supervisão de teclado"},
    TBit{4, "Trava teclado se errar senha 5 vezes"},
    TBit{5, "Bip no teclado na confirmação dos eventos"},
    TBit{6, "Arme/desarme via SMS"},
    TBit{7, "Arme/desarme por telefone"},
};
// The first eight boxes are copied from kOpcoesGerais, so a caption or bit changed there follows
// here. They are picked by index: a ninth entry added to kOpcoesGerais would not arrive, and a bit
// 8 there would differ in meaning from bit 8 here.
constexpr std::array kOpcoesGeraisV2 = {
    kOpcoesGerais[0],         kOpcoesGerais[1],
    kOpcoesGerais[2],         kOpcoesGerais[3],
    kOpcoesGerais[4],         kOpcoesGerais[5],
    kOpcoesGerais[6],         kOpcoesGerais[7],
    TBit{8, "Habilita DHCP"}, TBit{9, "Habilita status por chamada celular"},
};

constexpr std::array kLinhaTelefonica = {
    TBit{0, "Discar por pulso"},
    TBit{1, "Aguarda tom de linha telefônica antes de discar"},
    TBit{2, "Engana secretária eletrônica"},
    TBit{3, "Habilita monitoramento de linha telefônica "},
    TBit{4, "Comunicação com o PC somente por call back"},
};

constexpr std::array kEventosReporte = {
    TBit{0, "Não reporta arme e reporta desarme somente após disparo"},
    TBit{1, "Reporta acionar e desacionar PGM1"},
    TBit{2, "Restaura zonas após sirene"},
    TBit{3, "Teste de reporte somente com o painel armado"},
    TBit{4, "Reporta entrar, alterar e sair da programação"},
    TBit{5, "Reporta inicio de ronda, término de ronda e ronda ok"},
    TBit{6, "Dispara sirene na falha de comunicação se painel armado"},
    TBit{7, "Reporta evento de problema e restauração de GPRS e Ethernet"},
};

// Bits 8 and 9 exist from layout 1.1 on; under 1.0 the first eight boxes stay as they are. The row
// starts at 49/6 and the next one at 49/8, which leaves two bytes for the ten boxes.
constexpr std::array kZonasSirene = {
    TBit{0, "Zonas com resistor de fim de linha"},
    TBit{1, "Dispara sirene se curto na zona e alarme desarmado"},
    TBit{2, "Zonas duplas"},
    TBit{3, "Arme rápido é do tipo stay"},
    TBit{4, "Bip na sirene ao armar e desarmar pelo teclado"},
    TBit{5, "Bip na sirene ao armar e desarmar pela entrada liga"},
    TBit{6, "Bloquear operação na partição A"},
    TBit{7, "Bloquear operação na partição B"},
    TBit{8, "Zonas com reconhecimento de tamper", kLayout11},
    TBit{9, "Habilita zona 4 como entrada liga", kLayout11},
};

// The two halves run in parallel: bits 0 to 2 enable a function and bits 3 to 5 make the same
// function sound the siren. Incêndio, for example, is bit 2 and its siren bit 2 + 3 = 5.
constexpr std::array kPanico = {
    TBit{0, "Habilita pânico (1+3)"}, TBit{1, "Habilita emergência médica (4+6)"}, TBit{2, "Habilita incêndio (7+9)"},
    TBit{3, "Pânico dispara sirene"}, TBit{4, "Emergência médica dispara sirene"}, TBit{5, "Incêndio dispara sirene"},
};

// The four keypad rows at 49/17, 49/18, 49/20 and 49/21 share this list, so a box added here
// appears for each keypad.
constexpr std::array kOpcoesTeclado = {
    TBit{0, "Partição A"},           TBit{1, "Partição B"},
    TBit{2, "Habilita arme rápido"}, TBit{3, "Bip no tempo de entrada e saída"},
    TBit{4, "Bip de problema"},
};

// An array of one box, since Bits takes a span; the single check box goes through the same coding
// as the groups.
constexpr std::array kAcessoWeb = {TBit{0, "Habilita Acesso via navegador Web"}};
// Code and list index agree here, unlike in kTiposZona. A provider inserted in the middle would
// break that, and it would need a new code, because renumbering the others changes what a stored
// value means.
constexpr std::array kProvedores = {TItem{"Desabilitado", 0}, TItem{"Dyndns", 1}, TItem{"NO-IP", 2},
                                    TItem{"DNS-O-Matic", 3}};

// Layout 1.0 has no round: its PGM functions stop at 19.
constexpr auto kFuncaoPGM10 = std::span(kFuncaoPGM70).first(20);

// Fifteen places for the fifteen digits of an IMEI, counted from the start of block 62. They begin
// at 2, which leaves bytes 0 and 1 to the layout 1.1 report options at 62/0, and they skip 4, 7,
// 10 and so on up to 22.
constexpr std::array kLugaresIMEI = {2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23};
// Six places for the six bytes of a MAC address, with 1, 4 and 7 skipped. The order of the entries
// is the order of the bytes.
constexpr std::array kLugaresMAC = {0, 2, 3, 5, 6, 8};

// Page numbers as the rows store them in `pagina`. Tempo, Hora, Fone, Senha, Identidade and Ip6
// each fix their page, so such a field cannot be put on another page without changing its
// function.
constexpr int kCliente = 0, kZonas = 1, kUsuarios = 2, kTempos = 3, kHorarios = 4, kTelefones = 5, kComunicacao = 6,
              kPGM = 7, kOpcoes = 8;

// Works on its own copy of the row and overwrites both members whatever they held. Wrapping a row
// that already has gates, such as one from Fone, would replace them and clear its `partilha`
// unless it is passed again. `partilha` is the name of a row lying on the same bytes, spelled as
// in that row, with its number pattern; null means that none is named.
constexpr TCampo Gated(TCampo campo, std::span<const TPortao> portoes, const char* partilha = nullptr) {
    campo.portoes = portoes;
    campo.partilha = partilha;
    return campo;
}

// Makes one row stand for the fields `primeiro` to `ultimo`, both included. The row's own position
// belongs to `primeiro`, not to number 0, and each further field lies `passo` bytes on. Passwords
// 1 to 47 start at 8/3 with step 3, so user 47 is 46 × 3 = 138 bytes further, and user 48 begins
// right behind it at 8/0 + 48 × 3. The number also fills the pattern in `nome` and, where there is
// one, in `coluna`.
constexpr TCampo Repetido(TCampo campo, int primeiro, int ultimo, int passo) {
    campo.primeiro = primeiro;
    campo.ultimo = ultimo;
    campo.passo = passo;
    return campo;
}

// A row for a value that lives in the database and not in the panel. By default it has no control
// of its own kind to fill; the client's name and phone ask for an Edit.
constexpr TCampo Banco(const char* nome, int pagina, const char* coluna, int largura = 50,
                       EWidget widget = EWidget::SomenteBanco) {
    // Neither position nor codec is given, so both keep the defaults of TCampo. In a run of such
    // rows the step moves nothing and just the numbers in the names count. The members must be
    // listed in the order TCampo declares them, or the initializer does not compile.
    return {.nome = nome, .pagina = pagina, .largura = largura, .widget = widget, .coluna = coluna};
}

// `largura` counts characters, and neighbouring rows show one byte for each: edtDominio has 36
// from 64/9, and edtSenhaServidor starts 36 bytes later at 65/21. Widening a text can therefore
// run into the next field. A null `coluna` leaves the row without a database column.
constexpr TCampo Texto(const char* nome, int pagina, int posicao, int largura, EFiltro filtro = EFiltro::Livre,
                       const char* coluna = nullptr) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Texto70,
            .largura = largura,
            .filtro = filtro,
            .coluna = coluna};
}

// Four digits wide in each use, so the caller picks just the codec and the filter: Hex4 for
// accounts and codes, Hex4F for PINs and ports. The two are not interchangeable, since each names
// its own coding of the stored digits.
constexpr TCampo Hex(const char* nome, int pagina, int posicao, ECodec codec, EFiltro filtro,
                     const char* coluna = nullptr) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = codec,
            .largura = 4,
            .filtro = filtro,
            .coluna = coluna};
}

// The default maximum of 255 is the largest value of one byte; dbedtNumRings lowers it to 15.
constexpr TCampo Numero(const char* nome, int pagina, int posicao, int maximo = 255, const char* regra = nullptr) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Numero,
            .maximo = maximo,
            .filtro = EFiltro::Digitos,
            .regra = regra};
}

// A number with a choice of two units, larger unit first: minutes then seconds for the PGMs, hours
// then minutes for the periodic test. Swapping them would swap the meaning of the choice. `combo`
// names the unit's combo box, which has no row of its own in the table.
constexpr TCampo Tempo(const char* nome, int posicao, std::array<const char*, 2> unidades, const char* combo,
                       const char* regra) {
    return {.nome = nome,
            .pagina = kTempos,
            .posicao = posicao,
            .codec = ECodec::Tempo,
            .filtro = EFiltro::Digitos,
            .unidades = unidades,
            .comboUnidade = combo,
            .regra = regra};
}

// Times lie three bytes apart. The four switch-on times from 37/0 take 4 × 3 = 12 bytes, which is
// why the switch-off times start at 37/12.
constexpr TCampo Hora(const char* nome, int posicao) {
    return {.nome = nome, .pagina = kHorarios, .posicao = posicao, .codec = ECodec::Hora70, .widget = EWidget::Hora};
}

// The row keeps a span and not the items, so `itens` has to be an array that outlives the table; a
// temporary would leave it dangling.
constexpr TCampo Lista(const char* nome, int pagina, int posicao, std::span<const TItem> itens,
                       const char* regra = nullptr) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Lista,
            .widget = EWidget::Combo,
            .itens = itens,
            .regra = regra};
}

// Keeps a view of `caixas` under the same lifetime rule as Lista. The layout is fixed to
// Sequencial, and a group with its bits arranged otherwise cannot be described with it.
constexpr TCampo Bits(const char* nome, int pagina, int posicao, std::span<const TBit> caixas,
                      const char* regra = nullptr) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::Bits,
            .widget = EWidget::GrupoBits,
            .bits = caixas,
            .layout = ELayoutBits::Sequencial,
            .regra = regra};
}

// The digit count also picks the gate: 24 digits go with the version-2 options, and anything else
// falls to kSemV2, so a width of 20 would count as a panel without them. The explicit span in the
// first arm gives both arms one type. Of each pair, the 16-digit row names the 24-digit one
// through `partilha`, while the latter passes null.
constexpr TCampo Fone(const char* nome, int posicao, int digitos, const char* partilha) {
    return Gated({.nome = nome,
                  .pagina = kTelefones,
                  .posicao = posicao,
                  .codec = ECodec::Fone70,
                  .largura = digitos,
                  .filtro = EFiltro::Fone},
                 digitos == 24 ? std::span<const TPortao>(kOpcoesV2) : kSemV2, partilha);
}

// Six digits is the widest password and matches the three bytes a user has. Master, users and
// installer form one sequence from 8/0: the installer is number 99, and 99 × 3 = 297 bytes further
// is 20/9.
constexpr TCampo Senha(const char* nome, int posicao, const char* coluna) {
    return {.nome = nome,
            .pagina = kUsuarios,
            .posicao = posicao,
            .codec = ECodec::Senha70,
            .largura = 6,
            .filtro = EFiltro::Digitos,
            .coluna = coluna};
}

// Read from scattered bytes listed in `lugares`, relative to `posicao`, and shown in a label. The
// `identidade` flag marks the row as describing the panel itself and not a setting.
constexpr TCampo Identidade(const char* nome, int posicao, ECodec codec, std::span<const int> lugares) {
    return {.nome = nome,
            .pagina = kCliente,
            .posicao = posicao,
            .codec = codec,
            .widget = EWidget::Rotulo,
            .lugares = lugares,
            .identidade = true};
}

// The four addresses start at 0, 6, 12 and 18, six bytes each, and so fill block 52. The control
// is still an IPv4 one with four numbers.
constexpr TCampo Ip6(const char* nome, int offset) {
    return {.nome = nome,
            .pagina = kComunicacao,
            .posicao = Posicao(52, offset),
            .codec = ECodec::IP6,
            .widget = EWidget::IPv4};
}

// These patterns serve both as row names and as `partilha` of other rows. Written once, the two
// uses cannot drift apart; a literal with another spelling would point to no row.
constexpr const char* kNomesZona = "edtNomeZona%02d";
constexpr const char* kMensagens = "dbedtMensagem%d";
constexpr const char* kPermissoesUsuario = "gboxAtributos%02d";

// A pattern may recur in several rows with separate number ranges, when a gate or a gap in the
// addresses splits the run; the ranges must not overlap. Two layouts may also share a column, as
// both SMS headers do, because their gates exclude each other. Overlaps are by byte, not by equal
// start: the Wi-Fi name's 32 bytes from 28/0 cover the permissions of users 57 to 67, since 28/0
// is 168 bytes after 21/0 and 168 ÷ 3 = 56 users come before it.
constexpr std::array kCampos = {
    // Cliente; the client's data, phone to dial and address are the database's only.
    Banco("dbedtNomeCliente", kCliente, "CAD_NOME_CLIENTE", 50, EWidget::Edit),
    Banco("dbEdtTelPainel", kCliente, "CAD_FONE_DISCAR_PAINEL", 30, EWidget::Edit),
    Banco("dbchkEnganaSecretaria", kCliente, "CAD_CHK_ENGANA_SEC_ELETRONICA", 1),
    Banco("dbedtEndereco", kCliente, "ENDERECO"),
    Banco("dbedtNumero", kCliente, "NUMERO", 10),
    Banco("dbedtBairro", kCliente, "BAIRRO"),
    Banco("dbedtCidade", kCliente, "CIDADE"),
    Banco("dbedtEstado", kCliente, "ESTADO", 2),
    Banco("dbedtCEP", kCliente, "CEP", 9),
    Banco("dbedtEndereco2", kCliente, "ENDERECO_2"),
    Banco("dbedtNumero2", kCliente, "NUMERO_2", 10),
    Banco("dbedtBairro2", kCliente, "BAIRRO_2"),
    Banco("dbedtCidade2", kCliente, "CIDADE_2"),
    Banco("dbedtEstado2", kCliente, "ESTADO_2", 2),
    Banco("dbedtCEP2", kCliente, "CEP_2", 9),
    Banco("dbmemoObservacoes", kCliente, "OBSERVACOES", 200),
    Hex("dbedtConta1", kCliente, Posicao(50, 0), ECodec::Hex4, EFiltro::ContaSemA, "COM_CONTA_PARTICAO_A"),
    Hex("dbedtConta2", kCliente, Posicao(50, 3), ECodec::Hex4, EFiltro::ContaSemA, "COM_CONTA_PARTICAO_B"),
    Hex("dbEdtCodPainel", kCliente, Posicao(50, 6), ECodec::Hex4, EFiltro::Digitos, "CAD_CODIGO_PAINEL"),
    Hex("dbEdtCodPC", kCliente, Posicao(50, 9), ECodec::Hex4, EFiltro::Digitos, "CAD_CODIGO_PC"),
    Identidade("dbtxtIMEI", Posicao(62, 0), ECodec::IMEI, kLugaresIMEI),
    Identidade("lblMAC", Posicao(63, 0), ECodec::MAC, kLugaresMAC),

    // Zonas: three bytes a zone from 0/0 (attributes, then the type at byte 2).
    Repetido(Bits("gboxZONA_Atrib_Z%02d", kZonas, 0, kAtributosZona, "TipoZona"), 1, 12, 3),
    Gated(Repetido(Bits("gboxZONA_Atrib_Z%02d", kZonas, 36, kAtributosZona, "TipoZona"), 13, 20, 3), kZonas13a20),
    Repetido(Lista("cmbAtributosZ%02d", kZonas, 2, kTiposZona, "TipoZona"), 1, 12, 3),
    Gated(Repetido(Lista("cmbAtributosZ%02d", kZonas, 38, kTiposZona, "TipoZona"), 13, 20, 3), kZonas13a20),
    // Names (layout 1.1): 1-4 from 2/12, 5-20 from 56/0, nine characters each.
    Gated(Repetido(Texto(kNomesZona, kZonas, Posicao(2, 12), 9, EFiltro::Livre, "ZONA%02d_NOME"), 1, 4, 9), kLayout11),
    Gated(Repetido(Texto(kNomesZona, kZonas, Posicao(56, 0), 9, EFiltro::Livre, "ZONA%02d_NOME"), 5, 12, 9), kLayout11),
    Gated(Repetido(Texto(kNomesZona, kZonas, Posicao(59, 0), 9, EFiltro::Livre, "ZONA%02d_NOME"), 13, 20, 9),
          kNomesZonas13a20, "dbedtIP2V10"),

    // Usuários: passwords three bytes a user from 8/0 (master 0, installer
    // 99), permissions three bytes a user from 21/0 (user 1 on); names are the
    // database's.
    Banco("dbedtNomeMestre", kUsuarios, "USU_NOME_USER_MESTRE", 9),
    Repetido(Banco("edtNomeUsuario%02d", kUsuarios, "NOME%02d", 9), 1, 47, 1),
    Gated(Repetido(Banco("edtNomeUsuario%02d", kUsuarios, "NOME%02d", 9), 48, 95, 1), kZonas13a20),
    Repetido(Banco("edtNomeUsuario%02d", kUsuarios, "NOME%02d", 9), 96, 98, 1),
    Banco("dbedtNomeInstalador", kUsuarios, "USU_NOME_USER_INSTALADOR", 9),
    Senha("dbedtSenhaMestre", Posicao(8, 0), "USU_SENHA_MESTRE"),
    Repetido(Senha("edtSenha%02d", Posicao(8, 3), "SENHA%02d"), 1, 47, 3),
    Gated(Repetido(Senha("edtSenha%02d", Posicao(8, 0) + 48 * 3, "SENHA%02d"), 48, 95, 3), kZonas13a20),
    Repetido(Senha("edtSenha%02d", Posicao(8, 0) + 96 * 3, "SENHA%02d"), 96, 98, 3),
    Senha("dbedtSenhaInstalador", Posicao(20, 9), "USU_SENHA_INSTALADOR"),
    Repetido(Bits(kPermissoesUsuario, kUsuarios, Posicao(21, 0), kPermissoes), 1, 47, 3),
    Gated(Repetido(Bits(kPermissoesUsuario, kUsuarios, Posicao(21, 0) + 47 * 3, kPermissoes), 48, 95, 3), kZonas13a20),
    Repetido(Bits(kPermissoesUsuario, kUsuarios, Posicao(21, 0) + 95 * 3, kPermissoes), 96, 98, 3),

    // Tempos.
    Numero("dbedtTempGeraisEntrada", kTempos, Posicao(34, 0)),
    Numero("dbedtTempGeraisSaida", kTempos, Posicao(34, 2)),
    Numero("dbedtTempGeraisDisparo", kTempos, Posicao(34, 3)),
    Numero("dbedtTempGeraisAutoarmeA", kTempos, Posicao(34, 5)),
    Numero("dbedtTempGeraisEntrada2", kTempos, Posicao(34, 15)),
    Numero("dbedtTempGeraisSaidaB", kTempos, Posicao(34, 17)),
    Numero("dbedtTempGeraisDisparo2", kTempos, Posicao(34, 18)),
    Numero("dbedtTempGeraisAutoarmeB", kTempos, Posicao(34, 20)),
    Tempo("dbedtTempPGM01", Posicao(35, 0), {"Minutos", "Segundos"}, "cmbUNIDADETEMPOPGM01", "UnidadeTempo"),
    Tempo("dbedtTempPGM02", Posicao(35, 2), {"Minutos", "Segundos"}, "cmbUNIDADETEMPOPGM02", "UnidadeTempo"),
    Tempo("dbedtTempPGM03", Posicao(35, 3), {"Minutos", "Segundos"}, "cmbUNIDADETEMPOPGM03", "UnidadeTempo"),
    Tempo("dbedtTempPGM04", Posicao(35, 5), {"Minutos", "Segundos"}, "cmbUNIDADETEMPOPGM04", "UnidadeTempo"),
    Numero("dbedtTempGeraisZonaIntelig", kTempos, Posicao(35, 6)),
    Numero("dbedtTempGeraisFaltaAC", kTempos, Posicao(35, 8)),
    Tempo("dbedtTempGeraisAutoTeste", Posicao(35, 9), {"Horas", "Minutos"}, "cmbUNIDADETEMPOTESTEPERIODICO",
          "UnidadeTempo"),
    Numero("dbEdtFalhaLT", kTempos, Posicao(35, 11)),
    Numero("dbedtExpSenhaUser96", kTempos, Posicao(35, 12)),
    Numero("dbedtExpSenhaUser97", kTempos, Posicao(35, 14)),
    Numero("dbedtExpSenhaUser98", kTempos, Posicao(35, 15)),
    Numero("dbEdtRondaTempIntervalo", kTempos, Posicao(35, 17)),
    Numero("dbEdtRondaTempDuracao", kTempos, Posicao(35, 18)),
    Numero("dbedtTempTesteMeioSecundario", kTempos, Posicao(35, 20)),

    // Horários.
    Hora("dtpHORA_AUTO_TESTE", Posicao(36, 0)),
    Hora("dtpHORA_AUTO_ARME_A", Posicao(36, 3)),
    Hora("dtpHORA_AUTO_ARME_B", Posicao(36, 6)),
    Hora("dtpHORA_RONDA_INICIO", Posicao(36, 9)),
    Hora("dtpHORA_RONDA_TERMINO", Posicao(36, 12)),
    Hora("dtpHORA_NAO_MOVIM_AUTOARME_INICIO", Posicao(36, 15)),
    Hora("dtpHORA_NAO_MOVIM_AUTOARME_TERMINO", Posicao(36, 18)),
    Repetido(Hora("dtpHORA_ACIONA_PGM%d", Posicao(37, 0)), 1, 4, 3),
    Repetido(Hora("dtpHORA_DESACIONA_PGM%d", Posicao(37, 12)), 1, 4, 3),

    // Telefones: 16 digits, or 24 with the version-2 options, on the same bytes.
    Fone("dbedtFoneMonit3", Posicao(43, 12), 16, "edtFoneMonit3"),
    Fone("edtFoneMonit3", Posicao(43, 12), 24, nullptr),
    Repetido(Fone("dbedtFoneDiscado%d", Posicao(44, 0), 16, "edtFoneDiscado%d"), 1, 4, 12),
    Repetido(Fone("edtFoneDiscado%d", Posicao(44, 0), 24, nullptr), 1, 4, 12),
    Repetido(Fone("dbedtFoneSMS%d", Posicao(46, 0), 16, "edtFoneSMS%d"), 1, 4, 12),
    Repetido(Fone("edtFoneSMS%d", Posicao(46, 0), 24, nullptr), 1, 4, 12),
    Repetido(Fone("dbedtFoneMonit%d", Posicao(48, 0), 16, "edtFoneMonit%d"), 1, 2, 12),
    Repetido(Fone("edtFoneMonit%d", Posicao(48, 0), 24, nullptr), 1, 2, 12),
    Gated(Texto("dbedtCabecalhoSMSV10", kTelefones, Posicao(42, 0), 24, EFiltro::Livre, "COM_CABECALHO_SMS"), kLayout10,
          kMensagens),
    Gated(Texto("dbedtCabecalhoSMS", kTelefones, Posicao(43, 0), 9, EFiltro::Livre, "COM_CABECALHO_SMS"), kLayout11),

    // Comunicação.
    Gated(Bits("gboxCOM_HABILITACAO_REPORTEV10", kComunicacao, Posicao(41, 0), kHabilitacaoReporte), kLayout10,
          kMensagens),
    Gated(Bits("gboxCOM_HABILITACAO_REPORTE", kComunicacao, Posicao(62, 0), kHabilitacaoReporte), kLayout11),
    Hex("dbedtPIN1", kComunicacao, Posicao(51, 3), ECodec::Hex4F, EFiltro::Digitos, "COM_PIN1"),
    Hex("dbedtPIN2", kComunicacao, Posicao(51, 6), ECodec::Hex4F, EFiltro::Digitos, "COM_PIN2"),
    Numero("dbedtNumRings", kComunicacao, Posicao(51, 5), 15),
    Hex("dbedtPortaIP1", kComunicacao, Posicao(51, 9), ECodec::Hex4F, EFiltro::Digitos, "COM_PORTA_IP1"),
    Hex("dbedtPortaIP2", kComunicacao, Posicao(51, 12), ECodec::Hex4F, EFiltro::Digitos, "COM_PORTA_IP2"),
    Hex("dbedtPortaIPETHERNET", kComunicacao, Posicao(51, 15), ECodec::Hex4F, EFiltro::Digitos, "COM_PORTA_ETHERNET"),
    Gated(Texto("dbedtIP1V10", kComunicacao, Posicao(56, 0), 48, EFiltro::Endereco, "COM_IP_DESTINO1"), kLayout10,
          kNomesZona),
    Gated(Texto("dbedtIP1", kComunicacao, Posicao(38, 0), 36, EFiltro::Endereco, "COM_IP_DESTINO1"), kLayout11),
    Gated(Texto("dbedtIP2V10", kComunicacao, Posicao(58, 0), 48, EFiltro::Endereco, "COM_IP_DESTINO2"), kLayout10,
          kNomesZona),
    Gated(Texto("dbedtIP2", kComunicacao, Posicao(39, 12), 36, EFiltro::Endereco, "COM_IP_DESTINO2"), kLayout11),
    Gated(Texto("dbedtAPN1V10", kComunicacao, Posicao(60, 0), 48, EFiltro::Livre, "COM_APN1"), kLayout10, kNomesZona),
    Gated(Texto("dbedtAPN1", kComunicacao, Posicao(4, 0), 48, EFiltro::Livre, "COM_APN1"), kLayout11),
    Texto("dbedtLogin1", kComunicacao, Posicao(53, 0), 18, EFiltro::Livre, "COM_USER_OPERADORA1"),
    Texto("dbedtSenhaSimCard1", kComunicacao, Posicao(53, 18), 18, EFiltro::Livre, "COM_SENHA_OPERADORA1"),
    Texto("dbedtAPN2", kComunicacao, Posicao(6, 0), 48, EFiltro::Livre, "COM_APN2"),
    Texto("dbedtLogin2", kComunicacao, Posicao(54, 12), 18, EFiltro::Livre, "COM_USER_OPERADORA2"),
    Texto("dbedtSenhaSimCard2", kComunicacao, Posicao(55, 6), 18, EFiltro::Livre, "COM_SENHA_OPERADORA2"),
    Ip6("ipaddCOM_ETH_IP_LOCAL", 0),
    Ip6("ipaddCOM_ETH_MASCARA", 6),
    Ip6("ipaddCOM_ETH_GATEWAY", 12),
    Ip6("ipaddCOM_ETH_DNS", 18),
    // Wi-Fi on the 12-zone panels, whose users 48-95 hold no permissions there.
    Gated(Texto("edtWiFiSSID", kComunicacao, Posicao(28, 0), 32, EFiltro::Endereco), kWiFi, kPermissoesUsuario),
    Gated(Texto("edtWiFiSenha", kComunicacao, Posicao(30, 0), 24, EFiltro::Nome), kWiFi, kPermissoesUsuario),

    // PGM's (layout 1.0; layout 1.1 has them on the Opções sub-page).
    Gated(Lista("cboxOPCOES_ATRIB_PGM1", kPGM, Posicao(5, 18), kFuncaoPGM10), kLayout10, "dbedtAPN1"),
    Gated(Lista("cboxOPCOES_ATRIB_PGM2", kPGM, Posicao(5, 20), kFuncaoPGM10), kLayout10, "dbedtAPN1"),
    Gated(Lista("cboxOPCOES_ATRIB_PGM3", kPGM, Posicao(5, 21), kFuncaoPGM10), kLayout10, "dbedtAPN1"),
    Gated(Lista("cboxOPCOES_ATRIB_PGM4", kPGM, Posicao(5, 23), kFuncaoPGM10), kLayout10, "dbedtAPN1"),

    // Opções.
    Gated(Bits("gboxOpcoes_gerais", kOpcoes, Posicao(49, 2), kOpcoesGerais, "DigitosSenha"), kSemV2),
    Gated(Bits("gboxOpcoes_geraisV2", kOpcoes, Posicao(49, 0), kOpcoesGeraisV2, "DigitosSenha"), kOpcoesV2),
    Bits("gboxOpcoes_Linha_telefonica", kOpcoes, Posicao(49, 3), kLinhaTelefonica),
    Bits("gboxOpcoes_eventos_reporte", kOpcoes, Posicao(49, 5), kEventosReporte),
    Bits("gboxOpcoes_Zonas_Sirene", kOpcoes, Posicao(49, 6), kZonasSirene),
    Bits("gboxOpcoes_Panico", kOpcoes, Posicao(49, 8), kPanico),
    Gated(Lista("cboxOPCOES_ATRIB_PGM1_B", kOpcoes, Posicao(49, 9), kFuncaoPGM70), kLayout11),
    Gated(Lista("cboxOPCOES_ATRIB_PGM2_B", kOpcoes, Posicao(49, 11), kFuncaoPGM70), kLayout11),
    Gated(Lista("cboxOPCOES_ATRIB_PGM3_B", kOpcoes, Posicao(49, 12), kFuncaoPGM70), kLayout11),
    Gated(Lista("cboxOPCOES_ATRIB_PGM4_B", kOpcoes, Posicao(49, 14), kFuncaoPGM70), kLayout11),
    Lista("cBoxDigCoacao", kOpcoes, Posicao(49, 15), kDigitoCoacao),
    Bits("gboxOpcoes_P_TECLADO1", kOpcoes, Posicao(49, 17), kOpcoesTeclado),
    Bits("gboxOpcoes_P_TECLADO2", kOpcoes, Posicao(49, 18), kOpcoesTeclado),
    Bits("gboxOpcoes_P_TECLADO3", kOpcoes, Posicao(49, 20), kOpcoesTeclado),
    Bits("gboxOpcoes_P_TECLADO4", kOpcoes, Posicao(49, 21), kOpcoesTeclado),
    Gated(Repetido(Texto(kMensagens, kOpcoes, Posicao(41, 0), 16, EFiltro::Livre, "LCD_MENSAGEM%d"), 1, 2, 18),
          kLayout11),
    Gated(Bits("chkHabilitaAcessoWeb", kOpcoes, Posicao(64, 8), kAcessoWeb, "AcessoWeb"), kWeb),
    Gated(Lista("cbbProvedor", kOpcoes, Posicao(64, 6), kProvedores), kWeb),
    Gated(Texto("edtDominio", kOpcoes, Posicao(64, 9), 36, EFiltro::Endereco), kWeb),
    Gated(Texto("edtSenhaServidor", kOpcoes, Posicao(65, 21), 9), kWeb),
    Gated(Texto("edtNomeWeb", kOpcoes, Posicao(66, 6), 9), kWeb),
    Gated(Texto("edtSenhaWeb", kOpcoes, Posicao(66, 15), 9), kWeb),
    Gated(Texto("edtLoginServidor", kOpcoes, Posicao(68, 12), 36, EFiltro::Endereco), kWeb),
};

}  // namespace

// The view stays valid for the whole run of the program. The table is a constant, so it can be
// used even while other static objects are being initialized.
std::span<const TCampo> TabelaCadCliente() { return kCampos; }

}  // namespace programador
