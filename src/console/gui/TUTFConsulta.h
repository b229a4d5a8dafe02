#pragma once

#include <QDialog>

#include "console/TLayoutRelatorio.h"
#include "console/TModeloDados.h"

class QTableView;

namespace console {

class IMensagens;

// The report's preview ("Consulta"): the events found in a grid, and the
// buttons that print them, save them as PDF, HTML or RTF, and close.
class TUTFConsulta : public QDialog {
    Q_OBJECT

public:
    TUTFConsulta(const dados::TClientDataSet& eventos, const TCabecalhoRelatorio& cabecalho, IMensagens& mensagens,
                 QWidget* parent = nullptr);

    QTableView* Grade() const { return m_grade; }
    void Imprimir();
    // Writes the report to the file, in the form its suffix names (.pdf,
    // .html, .rtf); false (shown) when it cannot.
    bool Salvar(const QString& arquivo);

private:
    TModeloDados m_modelo;
    TLayoutRelatorio m_layout;
    IMensagens& m_mensagens;
    QTableView* m_grade;
};

}  // namespace console
