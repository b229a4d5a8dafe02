#pragma once

#include <QPointer>
#include <functional>

#include "programmer/editors/IDialogosEditor147.h"

class QTabWidget;
class QWidget;

namespace programador {

// The storage's and the password check's questions on a 147-block editor
// window: balloons on the fields' widgets, the program's message boxes and
// file dialogs, pages and sheets.
class TDialogosEditor147 : public IDialogosEditor147 {
public:
    struct TJanela {
        QWidget* janela;
        QTabWidget* paginas;
        std::function<QWidget*(const QString& campo)> widget;
        // Shows a page without visiting it (no read).
        std::function<void(int pagina)> mostraPagina;
        // The progress window of a transfer shows; unset: any visible one.
        std::function<bool()> progressoVisivel = {};
    };
    explicit TDialogosEditor147(TJanela janela);

    void Balao(const QString& campo, const QString& texto, int ms) override;
    void Mensagem(const QString& texto, ETipoMensagem tipo) override;
    bool Pergunta(const QString& texto) override;
    void MostraPagina(int pagina, const QString& folha = {}) override;
    void RolaAte(const QString& campo) override;
    void Foca(const QString& campo) override;
    void Bipe() override;
    QString ArquivoParaAbrir(const QString& pasta, const QString& filtro) override;
    QString ArquivoParaSalvar(const QString& pasta, const QString& nome, const QString& filtro) override;
    void ConfirmaEdicao() override;
    std::optional<QString> TextoMostrado(const QString& campo) const override;
    bool BalaoVisivel() const override;
    bool ProgressoVisivel() const override;
    bool PaginaVisivel(int pagina) const override;
    void MostraDigitos(const QString& texto) override;

    // "Arquivo de texto (*.txt)|*.txt|" as a file dialog's filter.
    static QString FiltroQt(const QString& filtro);
    // The field's widget: the binder's, else the window's child of that name.
    QWidget* widget(const QString& campo) const;

private:
    TJanela m_janela;
};

}  // namespace programador
