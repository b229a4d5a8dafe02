#pragma once

#include <QString>
#include <optional>

namespace programador {

enum class ETipoMensagem { Aviso, Erro };

// What the storage and the password check of a 147-block editor need from
// its window: balloons, messages, questions, dialogs and a few facts about
// what shows. Controls are named by their field names.
class IDialogosEditor147 {
public:
    virtual ~IDialogosEditor147() = default;

    // A balloon on the control for `ms` milliseconds.
    virtual void Balao(const QString& campo, const QString& texto, int ms) = 0;
    virtual void Mensagem(const QString& texto, ETipoMensagem tipo) = 0;
    // Yes/No with No the default: true for Yes.
    virtual bool Pergunta(const QString& texto) = 0;
    // Shows a page; on the users page `folha` picks the sheet ("Usuários" or
    // "Temporários").
    virtual void MostraPagina(int pagina, const QString& folha = {}) = 0;
    // Scrolls the control into view.
    virtual void RolaAte(const QString& campo) = 0;
    // Focuses the control and selects its text.
    virtual void Foca(const QString& campo) = 0;
    virtual void Bipe() = 0;
    // The open and save dialogs in `pasta`: the chosen path, empty when
    // cancelled.
    virtual QString ArquivoParaAbrir(const QString& pasta, const QString& filtro) = 0;
    virtual QString ArquivoParaSalvar(const QString& pasta, const QString& nome, const QString& filtro) = 0;
    // Takes the focus away, so the edit being typed stores its value.
    virtual void ConfirmaEdicao() = 0;
    // The text the field's edit shows (none when the field has no edit).
    virtual std::optional<QString> TextoMostrado(const QString& campo) const = 0;
    // The data module's balloon hint is showing (a save waits for it).
    virtual bool BalaoVisivel() const = 0;
    // The progress window shows (a transfer is applying the panel's programming).
    virtual bool ProgressoVisivel() const = 0;
    virtual bool PaginaVisivel(int pagina) const = 0;
    // The digit-count label: "4 dígitos" or "6 dígitos", in blue.
    virtual void MostraDigitos(const QString& texto) = 0;
};

}  // namespace programador
