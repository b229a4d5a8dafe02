#pragma once

#include <QString>

#include "link/TEstadoProgramacao.h"
#include "programmer/editors/TModeloEditor147.h"

namespace programador {

// The Zentra 20 and Zentra 8 Orvel 3.0 editor without widgets (products 161
// and 162, the product the data module edits): the shared 147-block model on
// this member's description and table, with its own rules: the
// answering-machine box and its seconds, and the communication codes, which
// "Alterar códigos de comunicação" unlocks.
class TEditorZentrasV3 : public TModeloEditor147 {
    Q_OBJECT
public:
    static constexpr const char* kEnganaSecretaria = "DBchkEngSecret";
    static constexpr const char* kTempoEngana = "edtTempEngSecretaria";

    TEditorZentrasV3(enlace::TEstadoProgramacao& estado, int produto, QObject* parent = nullptr);

    // The seconds show only with the answering-machine box ticked.
    bool tempoEnganaVisivel() const;
    // "Alterar códigos de comunicação": the code edits are enabled while ticked.
    bool alterarCodigos() const { return m_alterarCodigos; }
    void defineAlterarCodigos(bool marcado);

private:
    bool m_alterarCodigos = false;
};

}  // namespace programador
