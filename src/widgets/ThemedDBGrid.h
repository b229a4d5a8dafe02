#pragma once

#include <QColor>
#include <QTableView>

namespace widgets {

class TCabecalhoGrade;

// The programs' data grid: whole rows selected, titles drawn by
// TCabecalhoGrade (hot and pressed looks, the sort arrow), rows alternating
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
    // The colour a row is drawn on when it is not the current one.
    static QColor CorDaLinha(int linha) { return linha % 2 == 0 ? kCinzaClaro : QColor(Qt::white); }

private:
    TCabecalhoGrade* m_cabecalho;
};

}  // namespace widgets
