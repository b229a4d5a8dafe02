#pragma once

#include <QDialog>

class QHeaderView;
class QListWidget;

namespace console {

// "Escolha as colunas": every column of the device grid in a check list,
// ticked when shown. Ticking or unticking shows or hides the column at once
// and saves the layout (salvar).
class TfrmColunas : public QDialog {
    Q_OBJECT

public:
    TfrmColunas(QHeaderView& titulos, std::function<void()> salvar, QWidget* parent = nullptr);

private:
    QHeaderView& m_titulos;
    std::function<void()> m_salvar;
    QListWidget* m_lista;
};

}  // namespace console
