/*
 * Describes the T520 Ethernet editor as constant tables plus a few rules that the shared module
 * editor calls through the descriptor. The tables place each field in the image, caption it and
 * list the blocks of each page; the rules change, hide, disable or refuse fields according to
 * other fields' values. Several fields share one byte through masks, so a write has to keep the
 * neighbours' bits. Tables and rules meet only through the fields' names, which must stay equal in
 * all of them.
 */
#include "programmer/modules/TabelaT520Eth.h"

#include <array>

#include "campos/Enderecos.h"
#include "campos/ListasCodificadas.h"
#include "link/TDM.h"
#include "programmer/modules/CamposModulo.h"
#include "programmer/modules/TEditorModulo.h"

namespace programador {

namespace {

using namespace campos;
using namespace campomodulo;

// The lists of 48:3 clear bits 6-7 at every write, those of 58:0 bits 5-7.
constexpr int kLimpa483 = 0xC0;
constexpr int kLimpa580 = 0xE0;

// The time fields: a value above the limit becomes the limit; left empty or
// below 1 the field becomes 1; empty writes nothing.
constexpr TCampo tempo(const char* nome, int posicao, int maximo) {
    // The width follows the limit: 255 gives three digits and 20 gives two. The lower limit is 0
    // here because the raise to 1 is done by AoSair, and only for the names in kTempos, so a new
    // time field has to be added there as well.
    return {.nome = nome,
            .pagina = 0,
            .posicao = posicao,
            .codec = ECodec::Numero,
            .largura = maximo > 99 ? 3 : 2,
            .minimo = 0,
            .maximo = maximo,
            .filtro = EFiltro::DigitosColar};
}

// The codec alone decides how the digits are stored; the same entry rules serve event numbers,
// ports and phones.
constexpr TCampo digitos(const char* nome, int pagina, int posicao, ECodec codec, int largura) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = codec,
            .largura = largura,
            .filtro = EFiltro::DigitosColar};
}

// Turns one row into four, numbered 1 to 4 through the "%d" of its name, each passo bytes after
// the one before. The SMS events start at 25:0 with a step of 6, so they lie at offsets 0, 6, 12
// and 18 of block 25.
constexpr TCampo quatro(TCampo campo, int passo) {
    campo.primeiro = 1;
    campo.ultimo = 4;
    campo.passo = passo;
    return campo;
}

// The usual hex4 field of page 1 with only its entry filter replaced; the storage stays the same.
constexpr TCampo digitosHex4(const char* nome, int posicao) {
    TCampo campo = hex4(nome, 1, posicao);
    campo.filtro = EFiltro::DigitosColar;
    return campo;
}

constexpr std::array kIpAutomatico = {TBit{0, "Obter um endereço IP automaticamente"}};
// These bits share byte 58:0 with the priority and sending mode lists. Those lists clear bits 5 to
// 7 at each write, which leaves bits 0, 1 and 4 alone.
constexpr std::array kOpcoesComunicacao = {TBit{0, "Habilitar reporte via Ethernet"},
                                           TBit{1, "Habilitar reporte via GPRS "}, TBit{4, "Habilitar envio de SMS"}};
// One place for each of the IMEI's fifteen digits; every third place, from 1 to 19, is skipped.
constexpr std::array kLugaresIMEI = {0, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21};

// This name hides the item list campos::kOpcoesDePGM inside this namespace, so the table has to
// qualify the list when it wants the items and not the field's name.
constexpr char kOpcoesDePGM[] = "cbbOpcoesDePGM";
constexpr char kRetencao[] = "cbbPGMcom_sem_retencao";
constexpr char kIpAuto[] = "chkObterIP_auto";
constexpr const char* kEnderecos[] = {"jvpdrsCOM_ETH_IP_LOCAL", "jvpdrsCOM_ETH_MASCARA", "jvpdrsCOM_ETH_GATEWAY",
                                      "jvpdrsCOM_ETH_DNS"};
// The lists that AposExibir writes back once. A new list over 48:3 or 58:0 belongs here too, or
// its cleared bits would wait for the user's first change.
constexpr const char* kListas[] = {"cbbEnvioConta", kOpcoesDePGM, kRetencao, "cbbPrioridadeComunic", "cbbModoEnvio"};
// The fields that AoSair keeps at 1 or more.
constexpr const char* kTempos[] = {"edtTempEnvioEvento", "edtTempFaltaLT", "edtTempDownload", "edtTempIntervSuper",
                                   "edtTempPGM1"};

// Three lists share byte 48:3, each with its own mask, and two lists and a group of boxes share
// 58:0. Changing one mask therefore affects what the others may use. Texts wider than a block's 24
// bytes run on into the next block: IP 2 starts at 39:12, right behind the 36 characters of IP 1.
constexpr std::array kCampos = {
    // Page 0, "Opções gerais".
    texto("EdtNomeModulo", 0, Posicao(43, 0), 24),
    conta(Posicao(48, 0), EFiltro::DigitosColar),
    lista("cbbEnvioConta", 0, Posicao(48, 3), kEnvioConta, kMascaraEnvioConta, kLimpa483),
    [] {
        // The mask picks this list's bits out of the shared byte, and the clear mask 0xC0 zeroes
        // bits 6 and 7 as it writes.
        TCampo c = lista(kOpcoesDePGM, 0, Posicao(48, 3), campos::kOpcoesDePGM, kMascaraOpcoesDePGM, kLimpa483);
        c.bitMaisAlto = true;  // both bits set read as "para supervisão do painel"
        return c;
    }(),
    lista(kRetencao, 0, Posicao(48, 3), kRetencaoPGM, kMascaraRetencaoPGM, kLimpa483),
    tempo("edtTempEnvioEvento", Posicao(48, 5), 20),
    tempo("edtTempFaltaLT", Posicao(48, 8), 20),
    tempo("edtTempDownload", Posicao(48, 11), 20),
    tempo("edtTempIntervSuper", Posicao(48, 14), 255),
    tempo("edtTempPGM1", Posicao(48, 17), 255),
    digitos("edtEventoSupAlarme", 0, Posicao(48, 18), ECodec::DigitosPorByte, 3),
    digitos("edtEventoFalhaLT", 0, Posicao(48, 21), ECodec::DigitosPorByte, 3),
    digitos("edtEventoSomenteLT", 0, Posicao(49, 20), ECodec::DigitosPorByte, 4),
    identidade("lblIMEI", Posicao(62, 0), ECodec::IMEI, kLugaresIMEI),
    mac(),

    // Page 1, "Comunicação".
    texto("edtIP1", 1, Posicao(38, 0), 36),
    texto("edtIP2", 1, Posicao(39, 12), 36),
    digitosHex4("edtPortaDestinoIP1", Posicao(51, 9)),
    digitosHex4("edtPortaDestinoIP2", Posicao(51, 12)),
    repetido(texto("edtAPN%d", 1, Posicao(4, 0), 48), 48),
    repetido(texto("edtLogin%d", 1, Posicao(54, 0), 24), 48),
    repetido(texto("edtSenhaSimCard%d", 1, Posicao(55, 0), 24), 48),
    repetido(digitosHex4("edtPIN%d", Posicao(51, 3)), 3),
    [] {
        // Only bit 0 of 51:14 belongs to the box; the port fields begin in the next byte, at
        // 51:15.
        TCampo c = bits(kIpAuto, 1, Posicao(51, 14), kIpAutomatico);
        // The name must equal the one given in RegistraRegras, which ties the box to the four
        // addresses.
        c.regra = "ipAutomatico";
        return c;
    }(),
    ip6("jvpdrsCOM_ETH_IP_LOCAL", Posicao(52, 0)),
    ip6("jvpdrsCOM_ETH_MASCARA", Posicao(52, 6)),
    ip6("jvpdrsCOM_ETH_GATEWAY", Posicao(52, 12)),
    ip6("jvpdrsCOM_ETH_DNS", Posicao(52, 18)),
    digitos("edtPortaIPETHERNET1", 1, Posicao(51, 15), ECodec::Porta16, 5),
    digitos("edtPortaIPETHERNET2", 1, Posicao(51, 18), ECodec::Porta16, 5),
    bits("gboxOpcoesComunicacao", 1, Posicao(58, 0), kOpcoesComunicacao),
    lista("cbbPrioridadeComunic", 1, Posicao(58, 0), kPrioridadeComunic, kMascaraPrioridade, kLimpa580),
    lista("cbbModoEnvio", 1, Posicao(58, 0), kModoEnvio, kMascaraModoEnvio, kLimpa580),

    // Page 2, "Configurações de SMS".
    quatro(digitos("edtTel%d", 2, Posicao(21, 0), ECodec::FoneSMS, 16), 24),
    quatro(texto("edtSMSTel%d", 2, Posicao(17, 0), 24), 24),
    texto("edtCabecalhoSMS", 2, Posicao(16, 0), 24),
    quatro(digitos("edtEventoSMS%d", 2, Posicao(25, 0), ECodec::EventoSMS, 4), 6),
};

// The order fixes the page numbers 0, 1 and 2 used by the fields, the sub-pages and
// ConfereModoDuplo.
constexpr const char* kPaginas[] = {"Opções gerais", "Comunicação", "Configurações de SMS"};

constexpr TItemLayout kOpcoesGerais[] = {
    {"EdtNomeModulo", "Nome:"},
    {"edtConta", "Número da conta:"},
    {"cbbEnvioConta", "Enviar conta do:"},
    {kOpcoesDePGM, "Acionar/desacionar PGM:"},
    {kRetencao, "Acionar PGM com:"},
    {"edtTempEnvioEvento", "Duração do envio de evento por linha telefônica (Min.):"},
    {"edtTempFaltaLT", "Tempo para reportar falta de linha telefônica (Min.):"},
    {"edtTempDownload", "Tempo para download (Min.):"},
    {"edtTempIntervSuper", "Intervalo para supervisão do painel de alarme (Min.):"},
    {"edtTempPGM1", "Tempo de Retenção PGM1 (Seg.):"},
    {"edtEventoSupAlarme", "Número do evento de supervisão de alarme:"},
    {"edtEventoFalhaLT", "Número do evento de falha de linha telefônica:"},
    {"edtEventoSomenteLT", "Evento a ser enviado somente por linha telefônica:"},
    {"lblIMEI", "IMEI:"},
    {"lblMAC", "MAC:"},
};
constexpr TItemLayout kComunicacao[] = {
    {"edtIP1", "IP 1:"},
    {"edtPortaDestinoIP1", "Porta:"},
    {"edtIP2", "IP 2:"},
    {"edtPortaDestinoIP2", "Porta:"},
    {"gboxOpcoesComunicacao", " Opções de comunicação "},
    {"cbbPrioridadeComunic", "Prioridade da via de comunicação:"},
    {"cbbModoEnvio", "Modo de envio:"},
};
constexpr TItemLayout kEthernet[] = {
    {kIpAuto, ""},
    {"jvpdrsCOM_ETH_IP_LOCAL", "Endereço IP local:"},
    {"jvpdrsCOM_ETH_MASCARA", "Máscara de sub-rede:"},
    {"jvpdrsCOM_ETH_GATEWAY", "Gateway padrão:"},
    {"jvpdrsCOM_ETH_DNS", "Servidor DNS:"},
    {"edtPortaIPETHERNET1", "Porta 1:"},
    {"edtPortaIPETHERNET2", "Porta 2:"},
};
// The fourfold fields appear under their numbered names, "edtTel1" for "edtTel%d", so that each
// phone can stand beside its own message.
constexpr TItemLayout kSMS[] = {
    {"edtCabecalhoSMS", "Cabeçalho da mensagem:"},
    {"edtTel1", "Telefone 1:"},
    {"edtSMSTel1", "Mensagem do telefone 1:"},
    {"edtTel2", "Telefone 2:"},
    {"edtSMSTel2", "Mensagem do telefone 2:"},
    {"edtTel3", "Telefone 3:"},
    {"edtSMSTel3", "Mensagem do telefone 3:"},
    {"edtTel4", "Telefone 4:"},
    {"edtSMSTel4", "Mensagem do telefone 4:"},
    {"edtEventoSMS1", "Evento 1:"},
    {"edtEventoSMS2", "Evento 2:"},
    {"edtEventoSMS3", "Evento 3:"},
    {"edtEventoSMS4", "Evento 4:"},
};

// Three sub-pages belong to page 1, so its block lists have to cover the fields of all three.
constexpr TSubPaginaLayout kSubPaginas[] = {
    {.pagina = 0, .titulo = nullptr, .itens = kOpcoesGerais},
    {.pagina = 1, .titulo = nullptr, .itens = kComunicacao},
    kSubPaginaSims,
    {.pagina = 1, .titulo = "Módulo Ethernet", .itens = kEthernet},
    {.pagina = 2, .titulo = nullptr, .itens = kSMS},
};

constexpr TLayoutEditor kLayout{kPaginas, kSubPaginas};

// The read list names even blocks while the write list names the fields' own: the module's name
// lies in 43 and is read under 42. Block 62, which holds the IMEI, is read but not written.
constexpr int kLeituraOpcoes[] = {42, 48, 62};
constexpr int kLeituraComunicacao[] = {4, 6, 38, 40, 50, 52, 54, 56, 58};
constexpr int kLeituraSMS[] = {16, 18, 20, 22, 24};
constexpr int kEscritaOpcoes[] = {43, 48, 49};
// The header is in block 16, the messages in 17 to 20, the phones in 21 to 24 and the four events
// in 25.
constexpr int kEscritaSMS[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
constexpr TPaginaModulo kPaginasModulo[] = {
    {kLeituraOpcoes, kEscritaOpcoes}, {kLeituraComunicacao, kEscritaComunicacao}, {kLeituraSMS, kEscritaSMS}};
// Block 58 holds the reporting boxes together with the priority and sending mode lists.
constexpr int kReporte[] = {58};
constexpr int kNaoRecebidos[] = {4,  5,  6,  7,  16, 17, 18, 19, 20, 21, 22, 23, 24,
                                 25, 38, 39, 40, 48, 49, 50, 52, 54, 55, 56, 57, 62};
constexpr int kBlocosZero[] = {48, 49, 58};

// In direct mode the network fields are locked: the automatic address box, the four addresses and
// both ports.
bool RedeTravada(const TEditorModulo& e, const QString& campo) {
    // Built once, at the first call, since the question comes up for every field.
    static const QStringList kRede = {kIpAuto,       kEnderecos[0],         kEnderecos[1],        kEnderecos[2],
                                      kEnderecos[3], "edtPortaIPETHERNET1", "edtPortaIPETHERNET2"};
    return e.DM().ModoDireto && kRede.contains(campo);
}

// The direct mode lock comes first and wins over the box. Otherwise, with bit 0 set only the four
// addresses are disabled, while the two ports stay open to change.
bool Habilitado(const TEditorModulo& e, const QString& campo) {
    if (RedeTravada(e, campo)) return false;
    const bool automatico = e.Motor().valor(kIpAuto).toInt() & 1;
    return !(automatico && std::find(std::begin(kEnderecos), std::end(kEnderecos), campo) != std::end(kEnderecos));
}

// "Acionar PGM com:" only for "por comando via software".
bool Visivel(const TEditorModulo& e, const QString& campo) {
    // Every other field is visible in any case; the retention list needs the PGM option's item
    // number 1, not its caption.
    return campo != QLatin1String(kRetencao) || e.Motor().valor(kOpcoesDePGM).toInt() == 1;
}

void RegistraRegras(TEditorModulo& e) {
    // The automatic address: the four addresses 0.0.0.0 (the bit itself is the box's).
    e.Motor().registraRegra("ipAutomatico", [](campos::TMotorCampos& motor, const QString& nome) {
        if (!(motor.valor(nome).toInt() & 1)) return;
        for (const char* endereco : kEnderecos) motor.altera(endereco, QStringLiteral("0.0.0.0"));
    });
}

// Each list writes once after it is shown: its own bits and the ones it clears.
void AposExibir(TEditorModulo& e) {
    // Writing a list's own value back leaves the choice as it is but runs the write, which zeroes
    // bits 6 and 7 of 48:3 or bits 5 to 7 of 58:0. A list without a valid value is passed over.
    for (const char* lista : kListas)
        if (e.Motor().valor(lista).isValid()) e.Motor().altera(lista, e.Motor().valor(lista));
    // Comes last, as the step shared with the receiver's editor.
    EscondeIdentidadeVazia(e);
}

// Runs when a field is left and ignores all but the time fields.
void AoSair(TEditorModulo& e, const QString& campo) {
    if (std::find(std::begin(kTempos), std::end(kTempos), campo) == std::end(kTempos)) return;
    // Text that is no number converts to 0, so it becomes 1 as "0" does; an entry of 1 or more
    // stays as typed.
    if (e.Texto(campo).isEmpty() || e.Texto(campo).toInt() < 1) e.Motor().altera(campo, QStringLiteral("1"));
}

// Dual mode to one address needs two ports.
std::optional<TRecusaModulo> ConfereModoDuplo(const TEditorModulo& e, int pagina) {
    // The fields compared are all on page 1, so sending another page alone is not held up by them.
    if (pagina != 1 && pagina != kTodasPaginas) return std::nullopt;
    // The mode is recognised by the item's caption, so renaming "Duplo" in the list means changing
    // it here too.
    const bool duplo = e.Texto("cbbModoEnvio") == QLatin1String("Duplo");
    // One difference is enough to pass: the same address with ports 9000 and 9001 is accepted, and
    // so are two addresses with one port.
    if (!duplo || e.Texto("edtIP1") != e.Texto("edtIP2") ||
        e.Texto("edtPortaDestinoIP1") != e.Texto("edtPortaDestinoIP2"))
        return std::nullopt;
    // The refusal leads to the second port on page 1, with the message shown for 10000 ms, ten
    // seconds.
    return TRecusaModulo{1, "edtPortaDestinoIP2", QString::fromUtf8(campot520::kModoDuplo), campot520::kModoDuploMs};
}

// Ties the tables and the rules together for the shared editor; nomeNaImagem is true because the
// module's name is a text at 43:0 and not a database column.
const TDescricaoEditorModulo kDescricao{
    .classe = "TFrmCadT520Eth",
    .produto = 8,
    .enlace = enlace::kOnLineT520Eth,
    .tabela = kCampos,
    .layout = kLayout,
    .paginas = kPaginasModulo,
    .reporte = kReporte,
    .naoRecebidos = kNaoRecebidos,
    .blocosZero = kBlocosZero,
    .campoNome = "EdtNomeModulo",
    .nomeNaImagem = true,
    .campoConta = "edtConta",
    .rotuloVersao = "Versão do módulo:",
    .avisoReporte = "ATENÇÃO!!! Enviar esta configuração poderá parar  a comunicação com o módulo T520 Ethernet.",
    .simsSeguemApn = true,
    .registraRegras = RegistraRegras,
    .confereEnvio = ConfereModoDuplo,
    .aposExibir = AposExibir,
    .campoVisivel = Visivel,
    .campoHabilitado = Habilitado,
    .aoSair = AoSair,
};

}  // namespace

std::span<const TCampo> TabelaT520Eth() { return kCampos; }

const TDescricaoEditorModulo& DescricaoT520Eth() { return kDescricao; }

}  // namespace programador
