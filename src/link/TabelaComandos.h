#pragma once

#include <QtGlobal>

namespace enlace {

// How a command frame is filled after its parameters.
enum class TPreenchimento {
    Zeros,     // 0x00 up to the command's length
    Aprender,  // a learn text, appended as it stands, never filled
    Fixo,      // parameters that fill the frame themselves (0x74)
};

// One row per command: L (the frame's length before the check byte), its
// fill, and the reply lengths, tagged ("KRV" included) and on the direct TCP
// link (without the tag); 0 where that route has no reply. The status
// command's reply length depends on the product (TamanhoRespostaStatus).
struct TComando {
    quint8 comando;
    int tamanho;
    TPreenchimento preenchimento;
    int resposta;
    int direto;
};

// The row of a command; nullptr for a byte that is not a command.
const TComando* ComandoDaTabela(quint8 comando);

// The status command and its reply.
inline constexpr quint8 kComandoStatus = 0x36;
// From this version byte on, the status reply of products 160, 161 and 163
// carries the fence bytes and is two bytes longer.
inline constexpr quint8 kVersaoStatusLongo = 0x35;
// Tagged length of a status reply: 33 for the 70-block panels; 69 for products
// 160, 161 and 163 from kVersaoStatusLongo on, else 67; 67 for product 162;
// 0 for any other product.
int TamanhoRespostaStatus(int produto, quint8 versao);
// The status reply's other length for products 160, 161 and 163 (67 where the
// rule gives 69 and the reverse), which a reply whose check byte fails at the
// rule's length may have; 0 for the other products.
int TamanhoAlternativoStatus(int produto, quint8 versao);

// The special replies: refused, busy, acknowledged (five bytes tagged).
inline constexpr quint8 kRespostaRecusada = 0x99;
inline constexpr quint8 kRespostaOcupado = 0xAA;
inline constexpr quint8 kRespostaConfirmada = 0xC7;

// Tagged length of a reply by its reply byte (the commands' replies, the
// special replies and the other replies the receive handlers delimit); 0 when
// the byte has no known length. Direct: the length on the direct TCP link
// (without the tag), 0 where that link does not take the reply.
int TamanhoResposta(quint8 respostaByte, int produto, quint8 versao);
int TamanhoRespostaDireta(quint8 respostaByte, int produto, quint8 versao);

}  // namespace enlace
