#pragma once

#include <QObject>
#include <QString>

#include "programmer/editors/TCadastroPainel147.h"
#include "programmer/editors/gui/TDialogosEditor147.h"

class QBoxLayout;
class QPushButton;

namespace programador {

// A 147-block editor window's storage: the client-name edit and the buttons
// "Abrir", "Programação Padrão", "Salvar" and "Sair" in a bar of the window, the load when the window
// first shows, the question when it closes, the password check when a
// password edit is left, the six-digit option on the options page and the
// password lock of users who may not see client passwords.
class TCadastroNaJanela147 : public QObject {
    Q_OBJECT
public:
    struct TJanela {
        TDialogosEditor147::TJanela dialogos;
        QBoxLayout* barra;  // where the buttons go
    };
    TCadastroNaJanela147(TJanela janela, enlace::TDM& dm, TEditorArmazenado editor, const TArmazenamento147& membro,
                         const QString& pastaPrograma);

    TCadastroPainel147& cadastro() { return m_cadastro; }
    QPushButton* salvar() const { return m_salvar; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static constexpr int kLarguraNome = 40;  // CAD_NOME_CLIENTE's width

    QPushButton* botao(const char* nome, const QString& texto);
    void ligaNome();
    void ligaSenhas();
    void ligaSeisDigitos();
    void abre();
    void travaSenhas();

    TJanela m_janela;
    TDialogosEditor147 m_dialogos;
    campos::TMotorCampos& m_motor;
    TCadastroPainel147 m_cadastro;
    const TArmazenamento147& m_membro;
    QPushButton* m_salvar = nullptr;
    bool m_aberta = false;
};

}  // namespace programador
