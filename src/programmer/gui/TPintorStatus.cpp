/*
 * Paints a monitor window from a map of control names to optional states. The constructor adds the
 * hidden marks and panels; Aplica then finds each named control and changes just what its state
 * sets. Pictures come from the :/status resources through one index shared by all painters. The
 * name last applied is kept as a property on the control itself, so the painter holds nothing but
 * the window, which must outlive it.
 */
#include "programmer/gui/TPintorStatus.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QDir>
#include <QHash>
#include <QLabel>

#include "programmer/gui/TMedidorBateria.h"

namespace programador {

namespace {

const char kPropriedadeFigura[] = "figuraStatus";

// Resource names by their lower-case form.
const QHash<QString, QString>& figuras() {
    // Built at the first call and then kept. The key is the part before the first dot, so
    // "Abc.png" is found as "abc"; of two files with the same key the one listed later wins.
    static const QHash<QString, QString> mapa = [] {
        QHash<QString, QString> m;
        for (const QString& arquivo : QDir(":/status").entryList(QDir::Files))
            m.insert(arquivo.section('.', 0, 0).toLower(), ":/status/" + arquivo);
        return m;
    }();
    return mapa;
}

QLabel* copiaDe(QWidget& janela, const char* nome) { return janela.findChild<QLabel*>(QLatin1String(nome)); }

}  // namespace

TPintorStatus::TPintorStatus(QWidget& janela) : m_janela(janela) {
    criaMarcas();
    criaPaineis();
}

QPixmap TPintorStatus::Figura(const QString& nome) {
    const QString caminho = figuras().value(nome.toLower());
    return caminho.isEmpty() ? QPixmap() : QPixmap(caminho);
}

QString TPintorStatus::FiguraDe(const QWidget& controle) { return controle.property(kPropriedadeFigura).toString(); }

void TPintorStatus::criaMarcas() {
    const QLabel* modelo = copiaDe(m_janela, "imgProibidoInibir");
    for (QCheckBox* caixa : m_janela.findChildren<QCheckBox*>()) {
        if (!caixa->objectName().startsWith("ChkBoxInbZona")) continue;
        // Same parent as the box, so that the box's own coordinates place the mark.
        auto* marca = new QLabel(caixa->parentWidget());
        marca->setObjectName("img" + caixa->objectName());
        marca->move(caixa->x() - 1, caixa->y() + 1);
        if (modelo) {
            marca->setPixmap(modelo->pixmap());
            marca->setToolTip(modelo->toolTip());
            marca->resize(modelo->size());
        }
        marca->hide();
    }
}

void TPintorStatus::criaPaineis() {
    const QLabel* modelo = copiaDe(m_janela, "pnlZonaDesabilitada");
    // The list is taken before the loop adds children. The panels' own names contain "imgzona"
    // too, so a second run would cover the panels as well.
    for (QWidget* figura : m_janela.findChildren<QWidget*>()) {
        if (!figura->objectName().contains("imgzona", Qt::CaseInsensitive)) continue;
        auto* painel = new QLabel(QStringLiteral("Zona Desabilitada"), &m_janela);
        painel->setObjectName("pnl" + figura->objectName());
        // The picture may sit inside containers while the panel is a child of the window, hence
        // the mapping. It is done once: the panel does not follow a later move or resize.
        painel->setGeometry(QRect(figura->mapTo(&m_janela, QPoint(0, 0)), figura->size()));
        painel->setAlignment(Qt::AlignCenter);
        if (modelo) {
            painel->setToolTip(modelo->toolTip());
            painel->setPalette(modelo->palette());
            painel->setAutoFillBackground(modelo->autoFillBackground());
        }
        painel->hide();
    }
}

void TPintorStatus::Aplica(const TEstadoJanela& estado) {
    for (auto it = estado.cbegin(); it != estado.cend(); ++it)
        if (QWidget* controle = m_janela.findChild<QWidget*>(it.key())) aplica(*controle, it.value());
}

void TPintorStatus::aplica(QWidget& controle, const TEstadoControle& e) {
    // The name is recorded even when no picture has it; the label is then emptied by the null
    // pixmap.
    if (e.figura && FiguraDe(controle).compare(*e.figura, Qt::CaseInsensitive) != 0) {
        if (auto* rotulo = qobject_cast<QLabel*>(&controle)) rotulo->setPixmap(Figura(*e.figura));
        controle.setProperty(kPropriedadeFigura, *e.figura);
    }
    if (e.texto) {
        if (auto* rotulo = qobject_cast<QLabel*>(&controle))
            rotulo->setText(*e.texto);
        else if (auto* botao = qobject_cast<QAbstractButton*>(&controle))
            botao->setText(*e.texto);
    }
    if (e.altura)
        if (auto* medidor = qobject_cast<TMedidorBateria*>(&controle)) medidor->defineAltura(*e.altura);
    if (e.minimo)
        if (auto* barra = qobject_cast<QAbstractSlider*>(&controle)) barra->setMinimum(*e.minimo);
    if (e.habilitado) controle.setEnabled(*e.habilitado);
    // Last, so that a control that appears already carries its new contents.
    if (e.visivel) controle.setVisible(*e.visivel);
}

}  // namespace programador
