#pragma once

#include <QDialog>

#include "console/TManutencaoBanco.h"

class QProgressBar;

namespace console {

// The modal window over the database maintenance: its text and a bar from 0
// to 6, no window buttons (the operator cannot close it). It starts the cycle
// once shown and closes when the cycle ends.
class TfrmBkpRestBD : public QDialog {
    Q_OBJECT

public:
    static const QString Titulo;
    static const QString Texto;

    TfrmBkpRestBD(TManutencaoBanco& ciclo, bool reabreServicos, QWidget* parent = nullptr);

    // Shows the window modally over a whole cycle; true when the files were
    // swapped.
    static bool IniciarBackup(TManutencaoBanco& ciclo, bool reabreServicos, QWidget* parent = nullptr);

    int Progresso() const;

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override {}  // Escape does not close it

private:
    TManutencaoBanco& m_ciclo;
    bool m_reabreServicos;
    bool m_iniciado = false;
    QProgressBar* m_progresso;
};

}  // namespace console
