/*
 * Paints grid cells in place of Qt's default drawing, choosing for each one a lamp, signal bars or
 * text. paint fills the background, finds the column's field name through the model's header, and
 * lets the rules in RegrasCelula decide from field and text. sizeHint measures with the same font
 * weight and margin as paint, so the two must change together.
 */
#include "console/gui/TPintorCelula.h"

#include <QPainter>

#include "console/RegrasCelula.h"
#include "console/TModeloDados.h"

namespace console {

namespace {

const QColor FundoImpar(0xF0, 0xF3, 0xF8);
const QColor FundoAtual(0xA6, 0xCA, 0xF0);
constexpr int MargemTexto = 4;

// Nenhum gives an invalid colour, but paint does not ask for a lamp in that case.
QColor CorDoIcone(TIcone icone) {
    switch (icone) {
        case TIcone::OnLine:
        case TIcone::Ok: return QColor(0x2E, 0xA0, 0x43);
        case TIcone::OffLine:
        case TIcone::NaoOk: return QColor(0xD0, 0x2A, 0x2A);
        case TIcone::Nenhum: break;
    }
    return {};
}

// A round lamp for the flag column.
void PintaIcone(QPainter* p, const QRect& celula, TIcone icone) {
    // The lamp shrinks with low rows and stops growing at 14: a row 16 high gives 12, one 24 high
    // gives 14.
    const int lado = qMin(celula.height() - 4, 14);
    const QRect r(celula.center().x() - lado / 2, celula.center().y() - lado / 2, lado, lado);
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::darkGray);
    p->setBrush(CorDoIcone(icone));
    p->drawEllipse(r);
}

// Four bars, as many filled as the level.
void PintaNivel(QPainter* p, const QRect& celula, int nivel) {
    // In a cell 22 high, altura is 16 and the bars are 4, 8, 12 and 16 high on one base line. The
    // group is 4*4 + 3*2 = 22 wide, so it starts 11 left of the centre. Level 2 fills the first
    // two.
    const int largura = 4, espaco = 2, altura = celula.height() - 6;
    int x = celula.center().x() - (4 * largura + 3 * espaco) / 2;
    for (int barra = 1; barra <= 4; ++barra, x += largura + espaco) {
        const int h = altura * barra / 4;
        const QRect r(x, celula.bottom() - 3 - h, largura, h);
        p->fillRect(r, barra <= nivel ? QColor(0x2E, 0x6F, 0xC0) : QColor(0xC8, 0xC8, 0xC8));
    }
}

}  // namespace

TPintorCelula::TPintorCelula(QString campoFlag, std::function<bool()> emManutencao, QObject* parent)
    : QStyledItemDelegate(parent), m_campoFlag(std::move(campoFlag)), m_emManutencao(std::move(emManutencao)) {}

void TPintorCelula::paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    // Comes before any data is asked of the model and before save(), so the painter's state stays
    // balanced. An empty function counts as no maintenance.
    if (m_emManutencao && m_emManutencao()) return;
    const bool atual = opcao.state.testFlag(QStyle::State_Selected);
    // The view uses one painter for many cells; without save and restore, the pen, font and
    // antialiasing would carry over to the next.
    p->save();
    p->fillRect(opcao.rect, atual ? FundoAtual : (indice.row() % 2 ? FundoImpar : QColor(Qt::white)));

    const QString campo =
        indice.model()->headerData(indice.column(), Qt::Horizontal, TModeloDados::PapelCampo).toString();
    const QString texto = indice.data().toString();
    const TIcone icone = IconeDaCelula(campo, m_campoFlag, texto);
    if (icone != TIcone::Nenhum) {
        PintaIcone(p, opcao.rect, icone);
    } else if (campo == ColunaNivelSinal) {
        // A text that gives no level leaves just the background.
        if (const auto nivel = NivelSinal(texto)) PintaNivel(p, opcao.rect, *nivel);
    } else {
        QFont fonte = opcao.font;
        // Set before the metrics are read below, so that the cut is worked out for bold text too.
        // The colour is judged on the stored text, while the drawn text goes through TextoExibido.
        fonte.setBold(atual);
        p->setFont(fonte);
        p->setPen(TextoVermelho(texto) ? QColor(Qt::red) : (atual ? QColor(Qt::darkBlue) : QColor(Qt::black)));
        // From the left, cut at the right only, as a reader expects.
        const QRect area = opcao.rect.adjusted(MargemTexto, 0, -MargemTexto, 0);
        p->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(TextoExibido(texto), Qt::ElideRight, area.width()));
    }
    p->restore();
}

QSize TPintorCelula::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const {
    QFont negrito = opcao.font;
    negrito.setBold(true);
    // Measuring in bold keeps a column from cutting its text once the row is selected. A text 50
    // wide asks for 50 + 8 + 2 = 60, and paint then has 52 to draw in.
    const int largura = QFontMetrics(negrito).horizontalAdvance(TextoExibido(indice.data().toString()));
    return {largura + 2 * MargemTexto + 2, QStyledItemDelegate::sizeHint(opcao, indice).height()};
}

}  // namespace console
