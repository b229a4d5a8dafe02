#pragma once

#include <QDialog>
#include <memory>

#include "console/TLayoutRelatorio.h"
#include "console/TModeloDados.h"

class QPushButton;
class QTableView;

namespace console {

class IMensagens;
class TProgressoTarefa;

// The report's preview ("Consulta"): the events found in a grid, and the
// buttons that print them, save them as PDF, HTML or RTF, and close.
// Printing and saving run on a worker thread while the window shows their
// progress.
class TUTFConsulta : public QDialog {
    Q_OBJECT

public:
    TUTFConsulta(const dados::TClientDataSet& eventos, std::shared_ptr<const TLayoutRelatorio> layout,
                 IMensagens& mensagens, QWidget* parent = nullptr);

    QTableView* Grade() const { return m_grade; }
    TProgressoTarefa* Progresso() const { return m_progresso; }
    void Imprimir();
    // Starts writing the report to the file, in the form its suffix names
    // (.pdf, .html, .rtf); false (shown) when the suffix names none or other
    // writing is under way. A file that cannot be written is shown at the end.
    bool Salvar(const QString& arquivo);
    // Not while printing or saving: the window waits for the end.
    void reject() override;

private:
    TModeloDados m_modelo;
    std::shared_ptr<const TLayoutRelatorio> m_layout;
    IMensagens& m_mensagens;
    QTableView* m_grade;
    TProgressoTarefa* m_progresso;
};

}  // namespace console
