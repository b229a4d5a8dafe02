#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace console {

// The buttons of a page that lists rows and edits one at a time: while a row
// is being made or edited only the buttons that end or complete the edit are
// enabled ("Salvar" or "Gravar", "Cancelar", "Acessos"), otherwise only the
// others, and those that act on a row only while one is selected.
class TBotoesCadastro : public QObject {
    Q_OBJECT

public:
    static inline const QStringList DaEdicao{"Salvar", "Gravar", "Cancelar", "Acessos"};
    // Those that act on the row selected in the list.
    static inline const QStringList DaLinha{"Editar", "Apagar", "Alterar senha"};

    TBotoesCadastro(const QStringList& textos, QBoxLayout& layout, QWidget* pai);

    QPushButton* operator[](const QString& texto) const { return m_botoes.value(texto); }
    // comLinha: a row of the list is selected.
    void Editando(bool editando, bool comLinha = true);

private:
    QHash<QString, QPushButton*> m_botoes;
};

}  // namespace console
