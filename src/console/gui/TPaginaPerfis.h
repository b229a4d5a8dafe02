#pragma once

#include <QWidget>

#include "console/IMensagens.h"
#include "console/TPerfis.h"

class QLineEdit;
class QTableWidget;

namespace console {

class TBotoesCadastro;

// "Perfil": the profiles in a grid, and one edited at a time. "Novo" names a
// new profile, "Editar" changes an existing one's rights (a profile keeps its
// name), "Acessos" opens the rights editor and saves what it gives, "Salvar"
// saves, "Apagar" deletes a profile no user has. Every save is one short
// transaction; nothing is held while the operator types.
class TPaginaPerfis : public QWidget {
    Q_OBJECT

public:
    TPaginaPerfis(dados::TAcessoBD& acesso, IMensagens& mensagens, QWidget* parent = nullptr);

    void Recarrega();

    QTableWidget* Grade() const { return m_grade; }
    QLineEdit* edtNome;
    TBotoesCadastro& Botoes() const { return *m_botoes; }

    void Novo();
    void Editar();
    void Acessos();
    void Salvar();
    void Apagar();
    void Cancelar();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    enum class TModo { Lista, Novo, Edicao };
    void defineModo(TModo modo);
    std::optional<TPerfil> selecionado() const;

    TPerfis m_perfis;
    IMensagens& m_mensagens;
    QList<TPerfil> m_lista;
    TPerfil m_editado;
    TModo m_modo = TModo::Lista;
    QTableWidget* m_grade;
    TBotoesCadastro* m_botoes;
};

}  // namespace console
