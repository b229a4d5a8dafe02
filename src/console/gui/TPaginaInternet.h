#pragma once

#include <QWidget>
#include <optional>

#include "console/TCadastroUrls.h"
#include "console/TIpPublico.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace console {

class TBotoesCadastro;

// The settings page "Internet": the sites the internet watch tests (read
// again by the watch at the console's next start), with "Novo", "Editar",
// "Apagar", "Gravar" and "Cancelar", and the machine's public address behind
// "Atualizar".
class TPaginaInternet : public QWidget {
    Q_OBJECT

public:
    TPaginaInternet(TCadastroUrls& cadastro, TIpPublico& ip, QWidget* parent = nullptr);

    void Recarrega();
    void btnNovoClick();
    void btnEditarClick();
    void btnApagarClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnAtualizarClick();

private:
    void editando(bool sim);
    void mostraSelecionado();
    std::optional<int> idSelecionado() const;

    TCadastroUrls& m_cadastro;
    TIpPublico& m_ipPublico;
    QTableWidget* m_grade;
    QLabel* m_rotuloUrl;
    QLineEdit* m_url;
    TBotoesCadastro* m_botoes;
    QLabel* m_ip;
    std::optional<int> m_idOriginal;  // none while a new row is typed
};

}  // namespace console
