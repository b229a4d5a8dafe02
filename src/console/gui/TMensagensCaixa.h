#pragma once

#include <QMessageBox>

#include "console/IMensagens.h"

namespace console {

// The operator's messages as message boxes, captioned with the application's
// title. With VELTRACOM_DIALOGOS_PADRAO set to 1 no box opens: the text goes
// to standard error and the default button answers ("Sim" for a question).
class TMensagensCaixa : public IMensagens {
public:
    TMensagensCaixa();

    void Erro(const QString& texto) override;
    bool Pergunta(const QString& texto) override;
    void Aviso(const QString& texto) override;

    // Whether dialogs answer by themselves (the variable above).
    static bool DialogosAutomaticos();

private:
    QMessageBox::StandardButton mostra(QMessageBox::Icon icone, const QString& texto,
                                       QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao);

    bool m_automatico;
};

}  // namespace console
