#pragma once

#include <QColor>
#include <QTableView>

namespace widgets {

class TCabecalhoGrade;

// The programs' data grid: whole rows selected, titles drawn by
// TCabecalhoGrade (hot and pressed looks, the sort arrow), the row indicator
// (TIndicadorGrade: an arrow on the current row), rows alternating
// light grey (odd record numbers: the first, third, ...) and white, the
// current row sky blue with bold navy text, every value centred.
class ThemedDBGrid : public QTableView {
    Q_OBJECT
public:
    static inline const QColor kCinzaClaro{233, 233, 233};
    static inline const QColor kAzulCeu{166, 202, 240};
    static inline const QColor kMarinho{0, 0, 128};

    explicit ThemedDBGrid(QWidget* parent = nullptr);

    TCabecalhoGrade& Cabecalho() const { return *m_cabecalho; }
    // The ordered column and its direction: the arrow on its title.
    void MostraOrdem(int coluna, Qt::SortOrder ordem);
    // The grey of the odd records and where values sit in their cells (a
    // grid that draws its rows in another grey, values at the top left).
    void DefineAparencia(QColor cinza, Qt::Alignment alinhamento);
    // The colour a row is drawn on when it is not the current one.
    QColor CorDaLinha(int linha) const { return linha % 2 == 0 ? m_cinza : QColor(Qt::white); }
    Qt::Alignment Alinhamento() const { return m_alinhamento; }

private:
    TCabecalhoGrade* m_cabecalho;
    QColor m_cinza = kCinzaClaro;
    Qt::Alignment m_alinhamento = Qt::AlignCenter;
};

}  // namespace widgets
