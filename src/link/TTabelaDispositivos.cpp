/*
 * Keeps device rows in memory, checking column names and cutting texts before a row is stored.
 */
#include "link/TTabelaDispositivos.h"

#include <stdexcept>

namespace enlace {

TTabelaDispositivos::TTabelaDispositivos(QStringList colunas) : m_colunas(std::move(colunas)) {}

void TTabelaDispositivos::Grava(const QVariantMap& linha) {
    QVariantMap nova;
    for (auto it = linha.begin(); it != linha.end(); ++it) {
        if (!m_colunas.contains(it.key())) throw std::invalid_argument("no column " + it.key().toStdString());
        const bool texto = it.value().typeId() == QMetaType::QString;
        nova.insert(it.key(), texto ? QVariant(it.value().toString().left(kLarguraTexto)) : it.value());
    }
    // A current row of -1, as after Esvazia, or one past the end makes the write append even in
    // edit mode. An edit replaces the whole row, so columns left out of `linha` are lost.
    const bool edita = EditarAtual && m_atual >= 0 && m_atual < m_linhas.size();
    if (edita)
        m_linhas[m_atual] = nova;
    else
        m_linhas.append(nova);
    m_atual = 0;
}

void TTabelaDispositivos::Esvazia() {
    m_linhas.clear();
    m_atual = -1;
}

}  // namespace enlace
