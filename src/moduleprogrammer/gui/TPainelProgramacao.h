#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "moduleprogrammer/TabelaCampos.h"

namespace t520 {

class TModeloModulo;

// One side of the main window made from the field table: the editor ("Nova
// Programação") or the module panel ("Programação do módulo"), one group per
// panel of the table, each control named as the table names it (the editor's
// names, or the twins' on the module side). The widgets hand the user's
// actions to the model and follow its state in atualiza().
class TPainelProgramacao : public QWidget {
    Q_OBJECT
public:
    enum class Lado { Editor, Modulo };

    TPainelProgramacao(Lado lado, TModeloModulo& modelo, QWidget* parent = nullptr);

    // Shows the model's state: texts, selections, enabling, colours, markers.
    void atualiza();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString nomeDe(const TCampo& c) const;
    QWidget* criaControle(const TCampo& c);
    QWidget* criaGrupoDeOpcoes(Grupo grupo, QWidget* pai);
    void criaPainel(const TPainel& p, QWidget* conteudo);
    void atualizaControle(const TCampo& c, QWidget* w);

    Lado m_lado;
    TModeloModulo& m_modelo;
    QHash<QString, QWidget*> m_controles;             // by the table's name
    QHash<QWidget*, QList<QWidget*>> m_companheiros;  // labels and units that follow a control's enabling
    QHash<QString, QWidget*> m_marcadores;
};

}  // namespace t520
