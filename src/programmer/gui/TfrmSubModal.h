#pragma once

#include <QWidget>

class QLabel;

namespace programador {

// The wait backdrop: a borderless black window at 100 of 255 opacity over the
// screen's available area, with the label "Aguarde ..." (hidden in this use)
// placed 56 pixels below the centre picture's top.
class TfrmSubModal : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSubModal(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_figura;
    QLabel* m_rotulo;
};

}  // namespace programador
