#pragma once

#include <QDialog>

class QLineEdit;

namespace console {

// "Pesquisar contas e nomes": the search text for the device grid, typed in
// a small modal dialog; "Pesquisar" or Enter takes it.
class TfrmPesquisa : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPesquisa(const QString& texto, QWidget* parent = nullptr);
    QString Texto() const;

private:
    QLineEdit* m_texto;
};

}  // namespace console
