#pragma once

// Where a grid's view goes when its rows are read again.
namespace console {

// The first visible row after the rows were read again: when the selected
// row was among the visible rows and is still there, it keeps its place
// among them (the view follows it); otherwise the view stays where it was.
// Rows count from 0; -1 means no selected row.
int PrimeiraVisivelAposRecarga(int primeiraAntes, int visiveis, int selecionadaAntes, int selecionadaDepois);

}  // namespace console
