#pragma once

#include <QObject>
#include <QSet>
#include <QStringList>

class QTableView;

namespace console {

// Sizes the columns of a grid over TModeloDados to their contents and
// titles, each between LarguraMinima and LarguraMaxima pixels, whenever its
// rows are read again: a column grows with wider contents and never cuts
// them below its limit. A column the operator has sized keeps its width
// until the grid gets other columns. New columns are measured on the rows
// around those shown (LinhasMedidas); a new read of the same columns, which
// may come every second, only on the rows in view, and not at all while the
// grid is hidden, so that tens of thousands of rows cost the window's thread
// no more than a screenful.
class TAjusteColunas : public QObject {
    Q_OBJECT

public:
    static constexpr int LarguraMinima = 48;
    static constexpr int LarguraMaxima = 420;
    static constexpr int LinhasMedidas = 200;

    explicit TAjusteColunas(QTableView& grade);
    void Ajusta();

private:
    QTableView& m_grade;
    QStringList m_campos;        // the columns sized last
    QSet<QString> m_doOperador;  // the columns the operator sized
    bool m_ajustando = false;
};

}  // namespace console
