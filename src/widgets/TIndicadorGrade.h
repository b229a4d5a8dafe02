#pragma once

#include <QHeaderView>

namespace widgets {

class ThemedDBGrid;

// What a row's indicator cell shows.
enum class TMarcaIndicador { Nenhuma, Seta, Edicao, Insercao, Selecao };

// The grid's row indicator: a narrow column of header cells before the data.
// The current row shows an arrow while the data is browsed (white, then black
// one pixel to the left, as a raised mark), a text-cursor mark while its
// record is edited, an asterisk while one is inserted; in a grid that selects
// several rows, the other selected rows show a dot.
class TIndicadorGrade : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int Largura = 12;
    static constexpr int TamanhoSeta = 5;

    explicit TIndicadorGrade(ThemedDBGrid& grade);

    TMarcaIndicador Marca(int linha) const;
    bool MostraSeta(int linha) const { return Marca(linha) == TMarcaIndicador::Seta; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void currentChanged(const QModelIndex& atual, const QModelIndex& anterior) override;
    void selectionChanged(const QItemSelection& selecionados, const QItemSelection& desmarcados) override;

private:
    const ThemedDBGrid& m_grade;
};

}  // namespace widgets
