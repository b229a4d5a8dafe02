/*
 * Maps the internal event settings to one row in which every event type has a code column and a
 * permission column. Loops over the types fill and read both groups, so the column constants and
 * the order in preencheParametros have to agree.
 */
#include "data/EventosInternos.h"

#include "data/AppConst.h"

namespace {

// With N types, the codes take positions 0 to N-1, the three single fields N to N+2, and the
// permissions start at N+3. Type 2 thus has its code at 2 and its permission at N+5.
constexpr int ColParticao = TEventosInternos::NumeroDeTipos;
constexpr int ColZona = ColParticao + 1;
constexpr int ColConta = ColParticao + 2;
constexpr int ColPrimeiraPermissao = ColParticao + 3;

TTipoEventoInterno Tipo(int k) { return static_cast<TTipoEventoInterno>(k); }

}  // namespace

TEventosInternosDAO::TEventosInternosDAO(PrivateCreate)
    : TEntidadeDao("EVENTOS_INTERNOS", CamposTabEventosInternos, true) {}

QVariantList TEventosInternosDAO::preencheParametros(const TEventosInternos& e) const {
    QVariantList valores;
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k) valores << e.Codigo(Tipo(k));
    valores << e.Particao() << e.Zona() << e.Conta();
    // The permissions need a loop of their own because they follow the three single fields in the
    // row.
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k)
        valores << QString(e.Permissao(Tipo(k)) ? "T" : "F");
    return valores;
}

void TEventosInternosDAO::carrega(const TClientDataSet& d, int linha, TEventosInternos& e) const {
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k) {
        e.setCodigo(Tipo(k), d.Texto(linha, ListaCampos[k]));
        e.setPermissao(Tipo(k), d.Flag(linha, ListaCampos[ColPrimeiraPermissao + k]));
    }
    e.setParticao(d.Texto(linha, ListaCampos[ColParticao]));
    e.setZona(d.Texto(linha, ListaCampos[ColZona]));
    e.setConta(d.Texto(linha, ListaCampos[ColConta]));
}
