#pragma once

#include <QHeaderView>

namespace widgets {

// The column titles of the themed grid, drawn as the style's header items:
// the title under the mouse lights up (HotColumn), the one clicked looks
// pressed (PressedColumn) until the button is released, wherever that is. A
// press on a column border starts a resize and presses no title. The ordered
// column's title is left-aligned beside its sort arrow, the others centred.
class TCabecalhoGrade : public QHeaderView {
    Q_OBJECT
public:
    explicit TCabecalhoGrade(QWidget* parent = nullptr);

    // Titles that behave as buttons: lit under the mouse, pressed while
    // clicked (the themed look); off, the standard grid's plain titles.
    void DefineTitulosBotoes(bool botoes);
    bool TitulosBotoes() const { return m_titulosBotoes; }

    int HotColumn() const { return m_hot; }
    int PressedColumn() const { return m_pressed; }
    bool TitlePressed() const { return m_pressed >= 0; }
    bool Sizing() const { return m_sizing; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool naBorda(int x) const;
    void redesenha();

    int m_hot = -1;
    int m_pressed = -1;
    bool m_sizing = false;
    bool m_titulosBotoes = true;
};

}  // namespace widgets
