#pragma once

#include "console/IMensagens.h"

namespace console {

// The operator's messages as the programs' message boxes (widgets/CaixaMensagem.h):
// captioned with the application's title; with VELTRACOM_DIALOGOS_PADRAO set
// to 1 no box opens and the default button answers ("Sim" for a question).
class TMensagensCaixa : public IMensagens {
public:
    void Erro(const QString& texto) override;
    bool Pergunta(const QString& texto) override;
    void Aviso(const QString& texto) override;

    // Whether dialogs answer by themselves (the variable above).
    static bool DialogosAutomaticos();
};

}  // namespace console
