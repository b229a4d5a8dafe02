/*
 * Sets up the shared 147-block model for the product the caller gives and adds two rules of its
 * own. One resets the answering-machine seconds when their box changes, and the other locks the
 * two communication codes until the user asks to alter them.
 */
#include "programmer/editors/TEditorZentrasV3.h"

#include "programmer/editors/ArmazenamentoZentrasV3.h"
#include "programmer/editors/MembroZentrasV3.h"
#include "programmer/editors/TabelaZentrasV3.h"

namespace programador {

namespace {

constexpr const char* kCodigos[] = {"edtCodPainel", "edtCodPC"};

}  // namespace

TEditorZentrasV3::TEditorZentrasV3(enlace::TEstadoProgramacao& estado, int produto, QObject* parent)
    : TModeloEditor147(MembroZentrasV3(), TabelaZentrasV3(), ArmazenamentoZentrasV3(produto), produto, estado, parent) {
    // Ticking or clearing the box starts its seconds again from 0.
    registraRegra("EnganaSecretaria", [this](const QString&) {
        motor().altera(kTempoEngana, 0);
        emit aparenciaMudou();
    });
    // The flag already starts false, but the edits themselves are disabled only through this call.
    defineAlterarCodigos(false);
}

bool TEditorZentrasV3::tempoEnganaVisivel() const { return motor().valor(kEnganaSecretaria).toInt() != 0; }

void TEditorZentrasV3::defineAlterarCodigos(bool marcado) {
    m_alterarCodigos = marcado;
    for (const char* codigo : kCodigos) desabilita(codigo, !marcado);
    emit aparenciaMudou();
}

}  // namespace programador
