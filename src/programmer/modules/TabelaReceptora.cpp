/*
 * Describes the receiver's editor as constant data, with no behaviour of its own. The field table
 * says where each value lies in the image, the layouts give the order and captions on screen, and
 * the block lists say what each page reads and writes. The parts are tied together only by field
 * names and page numbers, so a renamed or moved field has to be changed in every one of them. The
 * descriptor at the end joins them for the shared module editor.
 */
#include "programmer/modules/TabelaReceptora.h"

#include <array>

#include "campos/Enderecos.h"
#include "programmer/modules/CamposModulo.h"

namespace programador {

namespace {

using namespace campos;
using namespace campomodulo;

// The numbers are bit positions within the group's byte, not values: 0 and 1 stand for the masks 1
// and 2.
constexpr std::array kDiscar = {TBit{0, "Discar por pulso"}, TBit{1, "Aguardar tom de linha antes de discar"}};
constexpr std::array kContaReceptora = {TBit{0, "Sempre usar a conta da receptora"}};
// Bits 4 and 5 have no box here, so the last box skips to bit 6.
constexpr std::array kRetransmissao = {
    TBit{0, "Retransmitir pela Linha 3"},          TBit{1, "Retransmitir por GPRS"},
    TBit{2, "Retransmitir por Ethernet"},          TBit{3, "Retransmitir para o Software"},
    TBit{6, "Inverter prioridade de comunicação"},
};

// Posicao takes a block and an offset in it. Fields may run over a block's end: the 36 characters
// of IP 1 start at 38:0 and end just before IP 2 at 39:12, blocks being 24 bytes long. The
// client's name has a column instead of a position, which is why the descriptor says that the name
// is not in the image.
constexpr std::array kCampos = {
    // Page 0, "Opções gerais".
    TCampo{.nome = "EdtNomeCliente", .largura = 40, .widget = EWidget::Edit, .coluna = "CAD_NOME_CLIENTE"},
    conta(Posicao(49, 0)),
    numero("edtNumReceptora", Posicao(49, 3), 1, 9),
    numero("edtTempoReportAC", Posicao(49, 6), 2, 59),
    bits("gboxDiscar", 0, Posicao(49, 12), kDiscar),
    bits("gboxContaReceptora", 0, Posicao(49, 15), kContaReceptora),
    fone("EdtTelefone1", Posicao(48, 0)),
    fone("edtTelefone2", Posicao(48, 12)),
    imei(kLugaresIMEIReceptora),
    mac(),

    // Page 1, "Comunicação".
    texto("edtIP1", 1, Posicao(38, 0), 36),
    hex4("edtPortaIP1", 1, Posicao(51, 9)),
    texto("edtIP2", 1, Posicao(39, 12), 36),
    hex4("edtPortaIP2", 1, Posicao(51, 12)),
    repetido(texto("edtAPN%d", 1, Posicao(4, 0), 48), 48),
    repetido(texto("edtLogin%d", 1, Posicao(54, 0), 24), 48),
    repetido(texto("edtSenhaSimCard%d", 1, Posicao(55, 0), 24), 48),
    repetido(hex4("edtPIN%d", 1, Posicao(51, 3)), 3),
    ip6("jvpdrsCOM_ETH_IP_LOCAL", Posicao(52, 0)),
    ip6("jvpdrsCOM_ETH_MASCARA", Posicao(52, 6)),
    ip6("jvpdrsCOM_ETH_GATEWAY", Posicao(52, 12)),
    ip6("jvpdrsCOM_ETH_DNS", Posicao(52, 18)),
    hex4("edtPortaIPETHERNET", 1, Posicao(51, 15)),
    bits("gboxRetransmissao", 1, Posicao(62, 0), kRetransmissao),
};

// A page's index in this list is the number used by the fields and the sub-pages.
constexpr const char* kPaginas[] = {"Opções gerais", "Comunicação"};

// Each first string must equal a field's name in kCampos; the second is only the caption.
constexpr TItemLayout kOpcoesGerais[] = {
    {"EdtNomeCliente", "Nome:"},
    {"edtConta", "Número da conta:"},
    {"edtNumReceptora", "Número da receptora:"},
    {"edtTempoReportAC", "Tempo para reportar falta de AC (minutos):"},
    {"gboxDiscar", "Discar"},
    {"gboxContaReceptora", "Conta"},
    {"EdtTelefone1", "Telefone 1:"},
    {"edtTelefone2", "Telefone 2:"},
    {"lblIMEI", "IMEI:"},
    {"lblMAC", "MAC:"},
};
constexpr TItemLayout kComunicacao[] = {
    {"edtIP1", "IP 1:"},
    {"edtPortaIP1", "Porta:"},
    {"edtIP2", "IP 2:"},
    {"edtPortaIP2", "Porta:"},
    {"gboxRetransmissao", "Habilitação da retransmissão de eventos"},
};
constexpr TItemLayout kEthernet[] = {
    {"jvpdrsCOM_ETH_IP_LOCAL", "Endereço IP local:"},
    {"jvpdrsCOM_ETH_MASCARA", "Máscara de sub-rede:"},
    {"jvpdrsCOM_ETH_GATEWAY", "Gateway padrão:"},
    {"jvpdrsCOM_ETH_DNS", "Servidor DNS:"},
    {"edtPortaIPETHERNET", "Porta:"},
};

// Page 1 is split into three sub-pages: the main one, the SIM cards' shared one and the Ethernet
// one.
constexpr TSubPaginaLayout kSubPaginas[] = {
    {.pagina = 0, .titulo = nullptr, .itens = kOpcoesGerais},
    {.pagina = 1, .titulo = nullptr, .itens = kComunicacao},
    kSubPaginaSims,
    {.pagina = 1, .titulo = "Módulo Ethernet", .itens = kEthernet},
};

constexpr TLayoutEditor kLayout{kPaginas, kSubPaginas};

// The read lists name even blocks only, although fields also lie in odd ones such as 49 and 51;
// the write list names 49 itself. Block 62 is read with both pages, but the first page does not
// write it.
constexpr int kLeituraOpcoes[] = {48, 62};
constexpr int kLeituraComunicacao[] = {4, 6, 38, 40, 50, 52, 54, 56, 62};
constexpr int kEscritaOpcoes[] = {48, 49};
constexpr TPaginaModulo kPaginasModulo[] = {{kLeituraOpcoes, kEscritaOpcoes},
                                            {kLeituraComunicacao, kEscritaComunicacao}};
// Block 62 holds the retransmission boxes, at 62:0.
constexpr int kReporte[] = {62};
constexpr int kNaoRecebidos[] = {4, 5, 6, 7, 38, 39, 40, 48, 49, 54, 55, 56, 57};
constexpr int kBlocosZero[] = {49, 52, 62};

// campoNome and campoConta are looked up by name, so they must match the table's spelling,
// capitals included.
const TDescricaoEditorModulo kDescricao{
    .classe = "TFrmCadReceptora",
    .produto = 7,
    .enlace = enlace::kOnLineReceptora,
    .tabela = kCampos,
    .layout = kLayout,
    .paginas = kPaginasModulo,
    .reporte = kReporte,
    .naoRecebidos = kNaoRecebidos,
    .blocosZero = kBlocosZero,
    .campoNome = "EdtNomeCliente",
    .nomeNaImagem = false,
    .campoConta = "edtConta",
    .rotuloVersao = "Versão da central:",
    .avisoReporte = "ATENÇÃO!!! Enviar esta configuração poderá parar  a comunicação com a retransmissora.",
    .aposExibir = EscondeIdentidadeVazia,
};

}  // namespace

std::span<const TCampo> TabelaReceptora() { return kCampos; }

const TDescricaoEditorModulo& DescricaoReceptora() { return kDescricao; }

}  // namespace programador
