#include "programmer/gui/TJanelasProgramador.h"

#include "programmer/gui/TfrmMain.h"

namespace programador {

void TJanelasProgramador::MostraLixeira(bool cheia) {
    if (m_principal) m_principal->MostraLixeira(cheia);
}

}  // namespace programador
