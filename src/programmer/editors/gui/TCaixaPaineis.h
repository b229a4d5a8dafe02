#pragma once

#include <QList>
#include <QWidget>

namespace programador {

// The zone or user panels of a page, all of one size, in rows as wide as the
// box (OrganizaPaineis); the box grows to hold the last row.
class TCaixaPaineis : public QWidget {
    Q_OBJECT
public:
    explicit TCaixaPaineis(QWidget* pai = nullptr) : QWidget(pai) {}

    // The panel becomes the box's child; every panel takes the first one's size.
    void adiciona(QWidget* painel);
    QSize sizeHint() const override;
    // Lays the panels out again: only those not hidden take a place.
    void reorganiza() { organiza(); }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void organiza();
    QList<QWidget*> visiveis() const;

    QList<QWidget*> m_paineis;
    QSize m_tamanho;
};

}  // namespace programador
