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
// enabled ("Salvar", "Cancelar", "Acessos"), otherwise only the others.
class TBotoesCadastro : public QObject {
    Q_OBJECT

public:
    static inline const QStringList DaEdicao{"Salvar", "Cancelar", "Acessos"};

    TBotoesCadastro(const QStringList& textos, QBoxLayout& layout, QWidget* pai);

    QPushButton* operator[](const QString& texto) const { return m_botoes.value(texto); }
    void Editando(bool editando);

private:
    QHash<QString, QPushButton*> m_botoes;
};

}  // namespace console
