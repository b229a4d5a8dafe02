#include "programmer/gui/TJanelasProgramador.h"

#include "programmer/TStatusPainel.h"
#include "programmer/gui/TfrmMain.h"

namespace programador {

void TJanelasProgramador::MostraLixeira(bool cheia) {
    if (m_principal) m_principal->MostraLixeira(cheia);
}

void TJanelasProgramador::DecodificaStatus147(const QByteArray& resposta) {
    if (m_status) m_status->DecodificaStatus147(resposta);
}

void TJanelasProgramador::DecodificaStatus70(const QByteArray& resposta) {
    if (m_status) m_status->DecodificaStatus70(resposta);
}

QString TJanelasProgramador::MarcaTamanhoSenha() const { return m_status ? m_status->MarcaTamanhoSenha() : QString(); }

void TJanelasProgramador::ReiniciaStatus() {
    if (m_status) m_status->Reinicia();
}

}  // namespace programador
