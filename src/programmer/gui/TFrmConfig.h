#pragma once

#include <QDialog>

#include "link/TPerfisModem.h"
#include "platform/SerialPorts.h"

class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace programador {

class TCadastroUsuarios;

// The panel programmer's settings ("Configurações"): a list on the left
// chooses one of three pages, each hosting a window of its own: the modem
// settings, the report header and the users. "Fechar" (also Esc) closes it;
// while the users page edits a user, neither does.
class TFrmConfig : public QDialog {
    Q_OBJECT
public:
    TFrmConfig(dados::TAcessoBD& acesso, TCadastroUsuarios& usuarios, const platform::MapaDePortas& portas,
               QWidget* parent = nullptr);

    // The hosted window of a page (0 "Modem", 1 "Cabeçalho relatório", 2 "Usuários").
    QWidget* Pagina(int linha) const;
    int PaginaAtual() const;

    QTableWidget* lstOpcoes;
    QStackedWidget* pgcPaginas;
    QPushButton* btnFechar;

public slots:
    void reject() override;

private:
    void hospeda(QWidget* janela, const QString& texto);

    enlace::TPerfisModem m_perfis;
};

}  // namespace programador
