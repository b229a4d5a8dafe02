/*
 * Carries out the editor logic's questions and messages on the real window, so that logic can name
 * fields by text and never touch a widget. Most calls resolve the name through widget() and then
 * act on what it finds, doing nothing or falling back to the window when there is none. The only
 * state is the bundle of window, pages and callbacks received at construction. Of the callbacks
 * only progressoVisivel may be left unset; the others are called unchecked.
 */
#include "programmer/editors/gui/TDialogosEditor147.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <algorithm>

#include "link/gui/TfrmStatus.h"
#include "widgets/CaixaMensagem.h"
#include "widgets/TBalao.h"

namespace programador {

TDialogosEditor147::TDialogosEditor147(TJanela janela) : m_janela(std::move(janela)) {}

QWidget* TDialogosEditor147::widget(const QString& campo) const {
    QWidget* w = m_janela.widget(campo);
    return w ? w : m_janela.janela->findChild<QWidget*>(campo);
}

void TDialogosEditor147::Balao(const QString& campo, const QString& texto, int ms) {
    QWidget* alvo = widget(campo);
    // A field without a widget still gets its message, pointed at the window.
    if (!alvo) alvo = m_janela.janela;
    widgets::TBalao::DaJanela(alvo).mostra(alvo, QApplication::applicationDisplayName(), texto, ms);
}

void TDialogosEditor147::Mensagem(const QString& texto, ETipoMensagem tipo) {
    if (tipo == ETipoMensagem::Erro)
        widgets::MensagemErro(texto, m_janela.janela);
    else
        widgets::MensagemAviso(texto, m_janela.janela);
}

bool TDialogosEditor147::Pergunta(const QString& texto) { return widgets::PerguntaSimNao(texto, m_janela.janela); }

void TDialogosEditor147::MostraPagina(int pagina, const QString& folha) {
    m_janela.mostraPagina(pagina);
    QWidget* conteudo = m_janela.paginas->widget(pagina);
    if (folha.isEmpty() || !conteudo) return;
    // The search is recursive: in each nested tab widget, a sheet with exactly this title becomes
    // current.
    for (QTabWidget* folhas : conteudo->findChildren<QTabWidget*>())
        for (int i = 0; i < folhas->count(); ++i)
            if (folhas->tabText(i) == folha) folhas->setCurrentIndex(i);
}

void TDialogosEditor147::RolaAte(const QString& campo) {
    QWidget* w = widget(campo);
    // Climbs from the field to its nearest scroll area and stops there; scroll areas further out
    // are not moved. A missing field skips the loop.
    for (QWidget* pai = w ? w->parentWidget() : nullptr; pai; pai = pai->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(pai)) {
            rolagem->ensureWidgetVisible(w);
            return;
        }
}

void TDialogosEditor147::Foca(const QString& campo) {
    QWidget* w = widget(campo);
    if (!w) return;
    w->setFocus();
    // With the old text selected, typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
}

void TDialogosEditor147::Bipe() { QApplication::beep(); }

QString TDialogosEditor147::FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split('|', Qt::SkipEmptyParts);
    QStringList filtros;
    // Parts come in pairs of description and pattern, and only descriptions are kept, as Qt reads
    // the pattern from their parentheses. "Texto (*.txt)|*.txt|Tudo (*.*)|*.*|" gives "Texto
    // (*.txt);;Tudo (*.*)". A last part without its pair is dropped.
    for (int i = 0; i + 1 < partes.size(); i += 2) filtros << partes[i];
    return filtros.join(QStringLiteral(";;"));
}

QString TDialogosEditor147::ArquivoParaAbrir(const QString& pasta, const QString& filtro) {
    // An empty name is also what the file dialog returns on cancel, so callers see automatic mode
    // as a cancelled choice.
    if (widgets::DialogosAutomaticos()) return {};
    return QFileDialog::getOpenFileName(m_janela.janela, {}, pasta, FiltroQt(filtro));
}

QString TDialogosEditor147::ArquivoParaSalvar(const QString& pasta, const QString& nome, const QString& filtro) {
    if (widgets::DialogosAutomaticos()) return {};
    return QFileDialog::getSaveFileName(m_janela.janela, {}, pasta + '/' + nome, FiltroQt(filtro));
}

void TDialogosEditor147::ConfirmaEdicao() {
    // Losing the focus makes a QLineEdit emit editingFinished, so work tied to leaving a field is
    // done before the caller goes on.
    if (QWidget* foco = m_janela.janela->focusWidget()) foco->clearFocus();
}

std::optional<QString> TDialogosEditor147::TextoMostrado(const QString& campo) const {
    if (auto* edit = qobject_cast<QLineEdit*>(widget(campo))) return edit->text();
    // No value means the field is not shown in a line edit, which differs from an edit that is
    // empty.
    return std::nullopt;
}

bool TDialogosEditor147::BalaoVisivel() const { return !widgets::TBalao::DaJanela(m_janela.janela).texto().isEmpty(); }

bool TDialogosEditor147::ProgressoVisivel() const {
    if (m_janela.progressoVisivel) return m_janela.progressoVisivel();
    const QWidgetList janelas = QApplication::topLevelWidgets();
    // Without the callback, a visible status window anywhere in the program counts, even one that
    // belongs to another editor.
    return std::ranges::any_of(janelas,
                               [](QWidget* w) { return qobject_cast<enlace::TfrmStatus*>(w) && w->isVisible(); });
}

bool TDialogosEditor147::PaginaVisivel(int pagina) const { return m_janela.paginas->currentIndex() == pagina; }

void TDialogosEditor147::MostraDigitos(const QString& texto) {
    auto* rotulo = m_janela.janela->findChild<QLabel*>(QStringLiteral("LblNumDigitosNoPainel"));
    if (!rotulo) return;
    rotulo->setText(texto);
    rotulo->setStyleSheet(QStringLiteral("color: blue"));
}

}  // namespace programador
