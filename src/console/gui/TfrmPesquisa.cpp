/*
 * Lays out one edit and one button; Texto() reads the edit itself, even after a cancel, so only
 * the dialog's result tells whether the text was taken.
 */
#include "console/gui/TfrmPesquisa.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace console {

TfrmPesquisa::TfrmPesquisa(const QString& texto, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Pesquisar contas e nomes");
    auto* linha = new QHBoxLayout(this);
    m_texto = new QLineEdit(texto, this);
    m_texto->setMaxLength(50);
    m_texto->setMinimumWidth(260);
    m_texto->setCursorPosition(int(texto.size()));
    auto* pesquisar = new QPushButton("Pesquisar", this);
    // As the dialog's default button it also gets Enter pressed in the edit.
    pesquisar->setDefault(true);
    linha->addWidget(m_texto);
    linha->addWidget(pesquisar);
    connect(pesquisar, &QPushButton::clicked, this, &QDialog::accept);
}

QString TfrmPesquisa::Texto() const { return m_texto->text(); }

}  // namespace console
