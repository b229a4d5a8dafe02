/*
 * Shows the steps of a test as rows, one for each text given to the constructor. A call of mostra
 * rereads every line's state from the test and turns it into a mark, a colour and a font weight,
 * so nothing about the state is kept here.
 */
#include "moduleprogrammer/gui/TListaPassos.h"

namespace t520 {

namespace {

struct TAparencia {
    QString marca;
    QColor cor;
    bool negrito;
};

TAparencia aparencia(TTesteAutomatico::EstadoLinha estado) {
    switch (estado) {
        case TTesteAutomatico::EstadoLinha::Atual: return {QStringLiteral("▶ "), Qt::black, true};
        case TTesteAutomatico::EstadoLinha::Feita: return {QStringLiteral("✔ "), Qt::darkGreen, false};
        case TTesteAutomatico::EstadoLinha::Falhou: return {QStringLiteral("✖ "), Qt::red, true};
        case TTesteAutomatico::EstadoLinha::Limpa: break;
    }
    // Limpa leaves the switch by its break and ends here: spaces in place of a mark, grey, not
    // bold.
    return {QStringLiteral("   "), Qt::gray, false};
}

}  // namespace

TListaPassos::TListaPassos(const QStringList& linhas, QWidget* parent) : QListWidget(parent) {
    setObjectName("InstalLblStatus");
    setSelectionMode(QAbstractItemView::NoSelection);
    for (const QString& l : linhas) addItem(l);
}

// The row number serves as the index into the test's lines, so the list must be built from those
// same lines in the same order. The text is put together from linhas() and not from the item, or
// the marks would pile up with repeated calls.
void TListaPassos::mostra(const TTesteAutomatico& teste) {
    for (int i = 0; i < count(); ++i) {
        const TAparencia a = aparencia(teste.estado(i));
        QListWidgetItem* it = item(i);
        it->setText(a.marca + teste.linhas()[i]);
        it->setForeground(a.cor);
        QFont f = it->font();
        f.setBold(a.negrito);
        it->setFont(f);
    }
}

}  // namespace t520
