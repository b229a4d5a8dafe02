/*
 * Makes a button for each text, adds them to the layout and enables or disables them by that text,
 * which is also their key.
 */
#include "console/gui/TBotoesCadastro.h"

#include <QBoxLayout>
#include <QPushButton>

namespace console {

TBotoesCadastro::TBotoesCadastro(const QStringList& textos, QBoxLayout& layout, QWidget* pai) : QObject(pai) {
    for (const QString& texto : textos) {
        auto* botao = new QPushButton(texto, pai);
        layout.addWidget(botao);
        m_botoes.insert(texto, botao);
    }
    layout.addStretch();
    Editando(false);
}

void TBotoesCadastro::Editando(bool editando, bool comLinha) {
    // While editing, "Novo" gives false == true and is disabled; "Gravar" is enabled whatever
    // comLinha says.
    for (auto b = m_botoes.cbegin(); b != m_botoes.cend(); ++b)
        b.value()->setEnabled(DaEdicao.contains(b.key()) == editando && (comLinha || !DaLinha.contains(b.key())));
}

}  // namespace console
