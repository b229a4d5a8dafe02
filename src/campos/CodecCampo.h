#pragma once

#include <QList>
#include <QVariant>
#include <vector>

#include "campos/TAreaImagem.h"
#include "campos/TCampo.h"

namespace campos {

// A field item as it stands after the gates: its place, the width in force
// and the list items and check boxes present.
struct TVistaCampo {
    const TCampo* campo = nullptr;
    int posicao = -1;
    int largura = 0;
    int produto = 0;
    std::vector<const TItem*> itens;
    std::vector<const TBit*> bits;
};

// The item of a row at `posicao` as the gates in `portoes` leave it.
TVistaCampo VistaDe(const TCampo& campo, int posicao, const TEstadoPortoes& portoes);

// The model value of each widget kind: QString for edits and labels, int for
// numbers, a list's stored code (an invalid QVariant: no item) and a bit
// group's mask of ticked bits; QTime for times, TTempoDuasUnidades for
// two-unit times, QList<int> for the channel qualities.

// Decodes the display image. Reading a time may zero its display bytes.
QVariant Decodifica(const TVistaCampo& vista, TAreaImagem& tela);
// Encodes a value into the working image and gives the value as it now
// stands (capped, cut to width). A value the field cannot store (a code its
// list does not hold now, an address that is not one, a serial too large) writes nothing and
// gives an invalid QVariant.
QVariant Codifica(const TVistaCampo& vista, TAreaImagem& trabalho, const QVariant& valor);
// Index of a list's code among the items present; -1 when none holds it.
int IndiceDoCodigo(const TVistaCampo& vista, const QVariant& codigo);
// Labels and charts: decoded, never written.
bool SomenteLeitura(ECodec codec);

// The bytes a field item covers, each with the bits it takes (0xFF: all).
struct TByteCoberto {
    int posicao;
    quint8 bits;
};
QList<TByteCoberto> Cobertura(const TVistaCampo& vista);

}  // namespace campos
