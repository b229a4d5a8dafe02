#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace programador {

// The LK70 editor's wait window: the text, a waiting bar and "Fechar" (also
// Esc), which is disabled while the end exchange runs. It stays on top,
// without border icons; closing it is the editor's to handle (fechar).
class TfrmStatusLK70 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStatusLK70(QWidget* pai = nullptr);

    void mostra(const QString& texto);
    QString texto() const;
    QPushButton* btnFechar() const { return m_fechar; }

signals:
    // "Fechar" or Esc.
    void fechar();

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    QLabel* m_texto;
    QPushButton* m_fechar;
};

}  // namespace programador
