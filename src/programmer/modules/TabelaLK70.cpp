/*
 * Builds the LK70 field tables for two models from one row list, at compile time. The models
 * differ in the offsets of the fields behind the passwords, taken from a TIndicesLK70, and in the
 * activation password, which the standard model's span leaves off. The same kesli flag has to pick
 * the table, the indices and the image size, since a table read over the other model's image would
 * find its later fields two bytes off.
 */
#include "programmer/modules/TabelaLK70.h"

#include <array>

namespace programador {

namespace {

using namespace campos;

constexpr std::array kItensTestePeriodico = {
    TItem{"Desabilitado", 0},
    TItem{"Em horas independente do estado do alarme", 1},
    TItem{"Em horas somente com o alarme armado", 2},
    TItem{"Em minutos independente do estado do alarme", 3},
};
constexpr std::array kFormatos = {TItem{"Contact ID", 0}, TItem{"Discadora", 1}};
constexpr std::array kModosDiscagem = {
    TItem{"PULSO sem detectar tom de linha", 0},
    TItem{"TOM sem detectar tom de linha", 1},
    TItem{"PULSO com detecção de tom de linha", 2},
    TItem{"TOM com detecção de tom de linha", 3},
};

constexpr int kProgramacao = kPaginaProgramacao;
constexpr int kCliente = kPaginaCliente;

// A number of up to three digits on the programming page, enough for the largest limit used here,
// 255; vazio stands for an empty field.
constexpr TCampo Numero(const char* nome, int posicao, int minimo, int maximo, const char* vazio) {
    return {.nome = nome,
            .pagina = kProgramacao,
            .posicao = posicao,
            .codec = ECodec::Numero,
            .largura = 3,
            .minimo = minimo,
            .maximo = maximo,
            .filtro = EFiltro::Digitos,
            .vazio = vazio};
}

// The items' numbers are what the image holds, so a caption may change but its number may not.
constexpr TCampo Lista(const char* nome, int posicao, std::span<const TItem> itens) {
    return {.nome = nome,
            .pagina = kProgramacao,
            .posicao = posicao,
            .codec = ECodec::Lista,
            .widget = EWidget::Combo,
            .itens = itens};
}

// Four digits packed in two bytes: "9375" at position 5 fills bytes 5 and 6 as 93 75, so the next
// pair starts at 7.
constexpr TCampo Par(const char* nome, int pagina, int posicao, const char* vazio, const char* regra = nullptr) {
    return {.nome = nome,
            .pagina = pagina,
            .posicao = posicao,
            .codec = ECodec::ParLK70,
            .largura = 4,
            .filtro = EFiltro::Digitos,
            .vazio = vazio,
            .regra = regra};
}

// A field of the client row: it has a column and no image position, so its value is not part of
// the programming.
constexpr TCampo Banco(const char* nome, const char* coluna, int largura, EFiltro filtro) {
    return {.nome = nome, .pagina = kCliente, .largura = largura, .filtro = filtro, .coluna = coluna};
}

// The rows in the order the image's fields are rebuilt; the activation
// password last, so that the standard model's table is the same rows without it.
constexpr std::array<TCampo, 17> Linhas(const TIndicesLK70& i) {
    using namespace campolk70;
    // The array's size is fixed at 17: an added row needs the count raised, and a removed one
    // needs it lowered, or an empty row without a name would end the table.
    return {{
        Par(kConta, kCliente, i.conta, kContaPadraoLK70, "contaLK70"),
        Numero(kRings, 0, 0, 15, "5"),
        Numero(kAjuste, 1, 1, 59, "30"),
        {.nome = kTestePeriodico,
         .pagina = kProgramacao,
         .posicao = 2,
         .codec = ECodec::Lista,
         .widget = EWidget::Combo,
         .itens = kItensTestePeriodico,
         .regra = "testePeriodicoLK70"},
        Numero(kPrimeiroTeste, 3, 1, 255, "1"),
        Numero(kIntervalo, 4, 1, 255, "1"),
        Par(kSenhaMestre, kProgramacao, 5, "9375"),
        Par(kSenhaUsuario, kProgramacao, 7, "7469"),
        Lista(kFormato, i.formato, kFormatos),
        Lista(kModoDiscagem, i.modoDiscagem, kModosDiscagem),
        Numero(kTempoPGM, i.tempoPGM, 1, 255, "2"),
        Numero(kTempoAC, i.tempoAC, 1, 255, "1"),
        {.nome = kFone,
         .pagina = kProgramacao,
         .posicao = i.fone,
         .codec = ECodec::FoneLK70,
         .largura = 16,
         .filtro = EFiltro::Fone},
        Banco(kNome, "CAD_NOME_CLIENTE", 40, EFiltro::Livre),
        Banco(kFoneDiscar, "CAD_FONE_DISCAR_PAINEL", 16, EFiltro::Digitos),
        Banco(kTempoEngana, "TEMP_ENGANA_SECRETARIA", 3, EFiltro::Digitos),
        Par(kSenhaAtivacao, kProgramacao, 9, "5893"),
    }};
}

// Static tables, so the spans handed out stay valid for the whole run.
constexpr auto kLinhasPadrao = Linhas(kIndicesLK70Padrao);
constexpr auto kLinhasKesli = Linhas(kIndicesLK70Kesli);

}  // namespace

const TIndicesLK70& IndicesLK70(bool kesli) { return kesli ? kIndicesLK70Kesli : kIndicesLK70Padrao; }

// The activation password's two bytes, the same shift that separates the two index sets: the phone
// starts at 15 or at 17.
int BytesExtrasLK70(bool kesli) { return kesli ? 2 : 0; }

int TamanhoLK70(bool kesli) { return kesli ? campos::kTamanhoLK70Kesli : campos::kTamanhoLK70; }

std::span<const TCampo> TabelaLK70(bool kesli) {
    // Dropping the last row gives 16 of the 17; a row added after the activation password would be
    // dropped in its place.
    return kesli ? std::span<const TCampo>(kLinhasKesli)
                 : std::span<const TCampo>(kLinhasPadrao).first(kLinhasPadrao.size() - 1);
}

// Thirteen bytes of settings, two of account and eight of phone make the standard model's 23; 1E
// is the adjustment's 30 in hexadecimal.
QByteArray ImagemNovaLK70() {
    // Rings 5, adjustment 30, test disabled, first test and interval 1, the
    // master and user passwords' defaults, "Contact ID", tone dialling, PGM 2,
    // AC 1; the account's digits are its bytes.
    QByteArray imagem = QByteArray::fromHex("051E0001019375746900010201") + QByteArray::fromHex(kContaPadraoLK70);
    // Eight FF bytes fill the phone's place, 15 to 22, and mark it as empty.
    imagem.append(8, char(0xFF));
    return imagem;
}

}  // namespace programador
