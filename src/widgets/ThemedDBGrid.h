#pragma once

#include <QColor>
#include <QTableView>

namespace widgets {

class TCabecalhoGrade;
class TIndicadorGrade;

// What the grid's data is doing, as the row indicator shows it on the current
// row: browsing (an arrow), a record being edited or being inserted.
enum class TEstadoDados { Navegando, Editando, Inserindo };

// How the current row's text stands out on its sky blue.
enum class TDestaqueAtual { Negrito, Italico };

// The programs' data grid: whole rows selected, titles drawn by
// TCabecalhoGrade (hot and pressed looks, the sort arrow), the row indicator
// (TIndicadorGrade: the current row's arrow or edit or insert mark, the
// selection mark of the other selected rows), rows alternating light grey
// (odd record numbers: the first, third, ...) and white, the current row sky
// blue with navy text (bold unless told otherwise), other selected rows of a
// grid that selects several navy with white text, every value centred.
class ThemedDBGrid : public QTableView {
    Q_OBJECT
public:
    static inline const QColor kCinzaClaro{233, 233, 233};
    static inline const QColor kAzulCeu{166, 202, 240};
    static inline const QColor kMarinho{0, 0, 128};

    explicit ThemedDBGrid(QWidget* parent = nullptr);

    TCabecalhoGrade& Cabecalho() const { return *m_cabecalho; }
    // The titles' themed look (lit under the mouse, pressed while clicked),
    // on unless the window keeps the standard grid's plain titles.
    void DefineTitulosBotoes(bool botoes);
    TIndicadorGrade& Indicador() const { return *m_indicador; }
    // The ordered column and its direction: the arrow on its title.
    void MostraOrdem(int coluna, Qt::SortOrder ordem);
    // Widens a column narrower than its title's text + 16 pixels to that
    // text + 26, so that the title and its sort arrow fit.
    void AlargaParaTitulo(int coluna);
    // The grey of the odd records and where values sit in their cells (a
    // grid that draws its rows in another grey, values at the top left).
    void DefineAparencia(QColor cinza, Qt::Alignment alinhamento);
    void DefineDestaqueAtual(TDestaqueAtual destaque);
    // The colour a row is drawn on when it is neither current nor selected.
    QColor CorDaLinha(int linha) const { return linha % 2 == 0 ? m_cinza : QColor(Qt::white); }
    Qt::Alignment Alinhamento() const { return m_alinhamento; }
    TDestaqueAtual DestaqueAtual() const { return m_destaque; }

    // The state of the data behind the grid, told by whoever edits it; a cell
    // editor open in the grid counts as editing too.
    void DefineEstado(TEstadoDados estado);
    TEstadoDados Estado() const;
    // The current row, -1 without one.
    int LinhaAtual() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
    bool SelecaoMultipla() const;

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    TCabecalhoGrade* m_cabecalho;
    TIndicadorGrade* m_indicador;
    QColor m_cinza = kCinzaClaro;
    Qt::Alignment m_alinhamento = Qt::AlignCenter;
    TDestaqueAtual m_destaque = TDestaqueAtual::Negrito;
    TEstadoDados m_estado = TEstadoDados::Navegando;
};

}  // namespace widgets
