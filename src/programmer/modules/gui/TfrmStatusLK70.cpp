/*
 * Shows a status text over an endless progress bar and turns both the button and Esc into the
 * fechar signal. The window does not hide itself on either; whoever receives the signal decides.
 * Each call of mostra sets the text, and from it whether closing is allowed.
 */
#include "programmer/modules/gui/TfrmStatusLK70.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "programmer/modules/TEnlaceCaboLK70.h"

namespace programador {

TfrmStatusLK70::TfrmStatusLK70(QWidget* pai)
    : QDialog(pai, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("TfrmStatusLK70"));
    setWindowTitle(QApplication::applicationDisplayName());
    m_texto = new QLabel(this);
    m_texto->setObjectName(QStringLiteral("lblStatus"));
    m_texto->setAlignment(Qt::AlignCenter);
    auto* barra = new QProgressBar(this);
    barra->setRange(0, 0);  // waiting, no steps
    barra->setTextVisible(false);
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("btnFechar"));
    // Keeps Enter from pressing the button, which a dialog's push buttons otherwise allow.
    m_fechar->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_texto);
    layout->addWidget(barra);
    layout->addWidget(m_fechar, 0, Qt::AlignRight);
    setMinimumWidth(320);
    connect(m_fechar, &QPushButton::clicked, this, &TfrmStatusLK70::fechar);
}

void TfrmStatusLK70::mostra(const QString& texto) {
    m_texto->setText(texto);
    // Worked out again on each call, so any text other than kFinalizando enables the button again.
    m_fechar->setEnabled(texto != TEnlaceCaboLK70::kFinalizando);
    show();
    raise();
}

QString TfrmStatusLK70::texto() const { return m_texto->text(); }

// Esc returns before reaching QDialog, whose default handling would reject the dialog and hide it
// without emitting fechar.
void TfrmStatusLK70::keyPressEvent(QKeyEvent* evento) {
    // Esc acts as "Fechar", and not while it is disabled.
    if (evento->key() == Qt::Key_Escape) {
        if (m_fechar->isEnabled()) emit fechar();
        return;
    }
    QDialog::keyPressEvent(evento);
}

}  // namespace programador
