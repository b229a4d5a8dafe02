#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "console/TModeloDados.h"
#include "console/gui/TPintorCelula.h"

using namespace console;

namespace {

// The first column, from the left, where the painter drew text in a cell of
// that width; -1 when it drew none.
int PrimeiraColunaEscrita(const QString& texto, int largura) {
    TModeloDados modelo;
    modelo.SetDados({{"DESCRICAO"}, {{texto}}});
    TPintorCelula pintor("ENVIADO", {});
    QImage imagem(largura, 24, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QStyleOptionViewItem opcao;
    opcao.rect = imagem.rect();
    opcao.font = QApplication::font();
    {
        QPainter p(&imagem);
        pintor.paint(&p, opcao, modelo.index(0, 0));
    }
    for (int x = 0; x < largura; ++x)
        for (int y = 0; y < imagem.height(); ++y)
            if (qGray(imagem.pixel(x, y)) < 128) return x;
    return -1;
}

}  // namespace

// Text starts at the cell's left margin, also when it is wider than the cell
// (cut at the right only, never at both ends).
TEST(TPintorCelula, TextStartsAtTheLeftAndIsCutAtTheRightOnly) {
    const QString longo = "DISPARO DE ALARME NA ZONA 12 DO DEPOSITO DOS FUNDOS";
    for (const auto& [texto, largura] : {std::pair{QString("ABC"), 300}, std::pair{longo, 80}}) {
        const int x = PrimeiraColunaEscrita(texto, largura);
        EXPECT_GE(x, 2) << texto.toStdString();
        EXPECT_LE(x, 8) << texto.toStdString();
    }
}
