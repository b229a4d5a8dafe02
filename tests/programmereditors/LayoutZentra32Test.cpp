#include <gtest/gtest.h>

#include <QMap>
#include <QString>

#include "programmer/editors/LayoutZentra32.h"
#include "programmer/editors/TabelaZentra32.h"

using namespace programador;
using campos::EWidget;
using campos::TCampo;

namespace {

const TCampo* Linha(const char* nome) {
    for (const TCampo& c : TabelaZentra32())
        if (QString(c.nome) == nome) return &c;
    return nullptr;
}

// The row of one item of a repeated row ("edtPIN1").
const TCampo* LinhaDoItem(const char* nome) {
    for (const TCampo& c : TabelaZentra32())
        for (int n = c.primeiro; c.repetido() && n <= c.ultimo; ++n)
            if (QString::asprintf(c.nome, n) == nome) return &c;
    return nullptr;
}

}  // namespace

// Every field of the table that has a widget shows exactly once, on its own
// page, and every item of the layout is a row of the table.
TEST(LayoutZentra32, MostraCadaCampoUmaVezNaSuaPagina) {
    const TLayoutEditor& layout = LayoutZentra32();
    EXPECT_EQ(layout.paginas.size(), 10u);
    QMap<QString, int> vezes;
    for (const TSubPaginaLayout& sub : layout.subPaginas) {
        for (const TItemLayout& item : sub.itens) {
            if (const TCampo* item1 = LinhaDoItem(item.campo)) {
                EXPECT_EQ(item1->pagina, sub.pagina) << item.campo;
                ++vezes[item.campo];
                continue;
            }
            const TCampo* linha = Linha(item.campo);
            ASSERT_TRUE(linha) << item.campo;
            EXPECT_EQ(linha->pagina, sub.pagina) << item.campo;
            for (int n = linha->primeiro; n < linha->primeiro + linha->quantidade(); ++n)
                ++vezes[linha->repetido() ? QString::asprintf(item.campo, n) : QString(item.campo)];
        }
        for (const TItemLayout& item : sub.painel) {
            const TCampo* linha = Linha(item.campo);
            ASSERT_TRUE(linha) << item.campo;
            EXPECT_EQ(linha->pagina, sub.pagina) << item.campo;
            for (int n = sub.primeiro; n <= sub.ultimo; ++n) {
                EXPECT_TRUE(n >= linha->primeiro && n <= linha->ultimo) << item.campo << " " << n;
                ++vezes[QString::asprintf(item.campo, n)];
            }
        }
    }
    for (const TCampo& c : TabelaZentra32()) {
        if (c.widget == EWidget::SomenteBanco) continue;
        for (int n = c.primeiro; n < c.primeiro + c.quantidade(); ++n) {
            const QString nome = c.repetido() ? QString::asprintf(c.nome, n) : QString(c.nome);
            EXPECT_EQ(vezes.value(nome), 1) << nome.toStdString();
        }
    }
}
