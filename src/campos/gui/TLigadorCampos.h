#pragma once

#include <QComboBox>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QGroupBox;

namespace campos {

class TMotorCampos;

// Binds widgets to the fields of an engine. A widget placed by a form (its
// object name is the field's name) is bound with `liga`; `cria` makes the
// widget a field's row calls for. Behaviour comes from the row: the edit's
// filter (typed and pasted text alike), the width in force, the list's present
// items, the group's present boxes, visibility by the field's gate. A change
// in a widget goes to the engine; a value the engine shows goes to the widget.
class TLigadorCampos : public QObject {
    Q_OBJECT
public:
    explicit TLigadorCampos(TMotorCampos& motor, QObject* parent = nullptr);

    // The widget kind must match the row (QLineEdit, QComboBox, QGroupBox of
    // check boxes, a QCheckBox for a whole byte, QTimeEdit, QLabel, a QWidget for a chart); throws
    // std::invalid_argument otherwise.
    void liga(const QString& nome, QWidget* widget);
    QWidget* cria(const QString& nome, QWidget* pai);
    QWidget* widget(const QString& nome) const { return m_widgets.value(nome); }
    // The unit list of a two-unit time field (the larger unit first).
    void ligaUnidade(const QString& nome, QComboBox* combo);

    // The mark-all (marcar true) and unmark-all buttons of a bit group (a row
    // with marcarTodos gets the pair): only boxes that are enabled and
    // visible change, each through its own handler.
    void marcaTodos(const QString& nomeGrupo, bool marcar);

private:
    void ligaEdit(const QString& nome, QLineEdit* edit);
    void alteraTempo(const QString& nome);
    void ligaCombo(const QString& nome, QComboBox* combo);
    void ligaGrupo(const QString& nome, QGroupBox* grupo);
    void ligaBotoesMarcar(const QString& nome, QGroupBox* grupo);
    void mostraValor(const QString& nome);
    // The channel-quality chart: one bar (0-255) per channel, numbered from 1.
    void mostraBarras(QWidget* grafico, const QList<int>& valores);
    void aplicaPortoes();
    void aplicaPortoes(const QString& nome);

    TMotorCampos& m_motor;
    QHash<QString, QPointer<QWidget>> m_widgets;
    QHash<QString, QPointer<QComboBox>> m_unidades;
    bool m_mostrando = false;
};

}  // namespace campos
