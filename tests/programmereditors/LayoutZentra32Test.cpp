#include <gtest/gtest.h>

#include <QMap>
#include <QString>

#include "campos/Enderecos.h"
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

// The caption a field's item shows beside it, with the zone or user panel's
// own caption before it ("Zona 05 Nome:"); empty when the layout has none.
QString Rotulo(const QString& controle) {
    for (const TSubPaginaLayout& sub : LayoutZentra32().subPaginas) {
        for (const TItemLayout& item : sub.itens) {
            if (controle == item.campo) return item.rotulo;
            for (int n = 1; n <= 32; ++n)
                if (controle == QString::asprintf(item.campo, n)) return QString::asprintf(item.rotulo, n);
        }
        for (const TItemLayout& item : sub.painel)
            for (int n = sub.primeiro; n <= sub.ultimo; ++n)
                if (controle == QString::asprintf(item.campo, n))
                    return QString::asprintf(sub.rotuloPainel, n) + " " + item.rotulo;
    }
    return {};
}

// The byte index of a field's item in the image.
int Lugar(const QString& controle) {
    for (const TCampo& c : TabelaZentra32())
        for (int n = c.primeiro; n < c.primeiro + c.quantidade(); ++n)
            if (controle == (c.repetido() ? QString::asprintf(c.nome, n) : QString(c.nome))) return c.posicaoDe(n);
    return -1;
}

}  // namespace

// The caption an installer reads names the place the typed value is written
// to: accounts, names and identity fields of the panel's own table.
TEST(LayoutZentra32, LegendaNomeiaOLugarDoCampo) {
    struct Caso {
        const char* rotulo;
        const char* controle;
        int bloco;
        int offset;
    };
    const Caso casos[] = {
        {"Conta partição A:", "edtConta1", 25, 0},
        {"Conta partição B:", "edtConta2", 25, 3},
        {"Conta partição C:", "edtConta4", 25, 6},
        {"Conta partição D:", "edtConta3", 25, 9},
        {"Nome da partição 1:", "edtNomeParticao1", 30, 0},
        {"Nome da partição 2:", "edtNomeParticao2", 30, 9},
        {"Nome da partição 3:", "edtNomeParticao3", 30, 18},
        {"Nome da partição 4:", "edtNomeParticao4", 31, 3},
        {"IMEI:", "dbtxtIMEI", 62, 2},
        {"Número de série:", "lblSERIAL", 62, 20},
        {"MAC:", "lblMAC", 63, 0},
        {"Zona 01 Nome:", "edtIdentificacao01", 80, 0},
        {"Zona 32 Nome:", "edtIdentificacao32", 91, 15},
        {"Nome do mestre:", "edtNomeMestre", 48, 0},
        {"Usuário 01 Nome:", "edtNomeUsuario01", 48, 9},
        {"Usuário 31 Nome:", "edtNomeUsuario31", 59, 15},
        {"Senha do mestre:", "edtSenhaComumMestre", 32, 0},
        {"Usuário 31 Senha:", "edtSenhaUsuarioComum31", 35, 21},
        {"Senha do instalador:", "edtSenhaComumInstalador", 36, 0},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(Rotulo(caso.controle), QString(caso.rotulo)) << caso.controle;
        EXPECT_EQ(Lugar(caso.controle), campos::Posicao(caso.bloco, caso.offset)) << caso.controle;
    }
}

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
