/*
 * Moves the keypad, sensor and remote-control lists between their tables and fixed areas of a
 * programming image. kLugares drives both directions, so writer and reader agree on places and
 * record lengths, and the zero fill done by the writer gives the reader its end mark.
 */
#include "programmer/editors/TabelasSemFio.h"

#include <algorithm>

#include "programmer/editors/RegistrosSemFio.h"
#include "programmer/editors/TiposSemFio.h"

namespace programador {

using enlace::TTipoDispositivo;

namespace {

// Where a kind's records lie: the first block, how many records, the record's length.
struct TLugar {
    TTipoDispositivo tipo;
    int bloco;
    int registros;
    int tamanho;
};
// The areas must not overlap. With 24-byte blocks, 32 sensors of 9 bytes fill 288 bytes, exactly
// blocks 104 to 115, so the controls start at 116; four keypads take 20 bytes of block 103.
constexpr TLugar kLugares[] = {
    {TTipoDispositivo::Teclado, 103, 4, 5},
    {TTipoDispositivo::Sensor, 104, 32, 9},
    {TTipoDispositivo::Controle, 116, 32, 9},
};
constexpr int kPrimeiroBloco = 103;
constexpr int kUltimoBloco = 127;

// The number byte: a keypad's address is its digit as a character.
quint8 ByteNumero(TTipoDispositivo tipo, int numero) {
    return quint8(tipo == TTipoDispositivo::Teclado ? '0' + numero : numero);
}
int NumeroDoByte(TTipoDispositivo tipo, quint8 byte) {
    if (tipo != TTipoDispositivo::Teclado) return byte;
    return byte >= '0' && byte <= '9' ? byte - '0' : 0;  // not a digit: no address
}

}  // namespace

void GravaTabelasSemFio(const enlace::TDispositivosSemFio& dispositivos, enlace::TImagem& imagem) {
    // Clearing first removes records left from a longer list, which the reader would otherwise
    // take as current.
    std::fill(imagem.begin() + enlace::Posicao(kPrimeiroBloco, 0),
              imagem.begin() + enlace::Posicao(kUltimoBloco, 0) + enlace::kBytesPorBloco, 0);
    for (const TLugar& lugar : kLugares) {
        const auto& tabela = TabelaSemFio(dispositivos, lugar.tipo);
        int posicao = enlace::Posicao(lugar.bloco, 0);
        // Counts records written, not rows visited, so a row that yields no device leaves no gap;
        // rows beyond the capacity are dropped.
        for (int i = 0, escritos = 0; i < tabela.Quantidade() && escritos < lugar.registros; ++i) {
            const auto d = DispositivoDaLinha(lugar.tipo, tabela.Linha(i));
            if (!d) continue;
            QByteArray registro = RegistroAprender(lugar.tipo, *d);
            registro[4] = char(ByteNumero(lugar.tipo, d->numero));
            // Pads or cuts to the exact length, keeping the next record aligned.
            registro = registro.leftJustified(lugar.tamanho, '\0', true);
            std::copy(registro.begin(), registro.end(), imagem.begin() + posicao);
            posicao += lugar.tamanho;
            ++escritos;
        }
    }
}

void LeTabelasSemFio(const enlace::TImagem& imagem, enlace::TDispositivosSemFio& dispositivos,
                     const QVariant& idPainel) {
    for (const TLugar& lugar : kLugares) {
        auto& tabela = TabelaSemFio(dispositivos, lugar.tipo);
        tabela.Esvazia();
        tabela.EditarAtual = false;
        for (int i = 0; i < lugar.registros; ++i) {
            const auto r = imagem.begin() + enlace::Posicao(lugar.bloco, 0) + i * lugar.tamanho;
            if (r[0] == 0) break;
            TDispositivoSemFio d;
            // The serial is stored high byte first: 12 34 56 78 in hex becomes 0x12345678.
            d.serie = quint32(r[0]) << 24 | quint32(r[1]) << 16 | quint32(r[2]) << 8 | r[3];
            d.numero = NumeroDoByte(lugar.tipo, r[4]);
            for (int k = 0; k < 4; ++k) d.teclas[k] = r[5 + k];
            GravaDispositivo(dispositivos, lugar.tipo, d, "1", idPainel);
        }
    }
}

}  // namespace programador
