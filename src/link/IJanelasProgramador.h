#pragma once

#include <QString>
#include <QStringList>

#include "link/ModelosDispositivos.h"

namespace enlace {

// What the data module calls in the programmer's windows (main window,
// editors, saved-programmings window). Each call does nothing when the window
// it concerns does not exist. The windows implement it; the tests fake it.
class IJanelasProgramador {
public:
    virtual ~IJanelasProgramador() = default;

    // Main window: makes its message handler the application's.
    virtual void InstalaTratadorMensagens() = 0;
    // Main window: the group list, one line per group ("name (count)").
    virtual void MostraGrupos(const QStringList& linhas) = 0;
    // Main window: the delete button shows the full or the empty trash.
    virtual void MostraLixeira(bool cheia) = 0;

    // The open editor of the product: the events-buffer buttons and count.
    virtual void MostraContagemBuffer(int produto, int quantidade) = 0;
    // Saved-programmings window: "Definir como padrão" enabled or not.
    virtual void HabilitaDefinirPadrao(bool habilitado) = 0;

    // Whether a 147-block editor exists.
    virtual bool ExisteEditor147() const = 0;
    // 70-block editor: sets its zone-name edits for the version and product.
    virtual void AjustaNomesZonas(quint8 versao, int produto) = 0;
    // 70-block editor: the tag address of its general-options group.
    virtual void DefineTagOpcoesGerais(int tag) = 0;

    // Zentra 32 editor: the text of a named control ("edtIdentificacao05",
    // "edtNomeMestre", "edtNomeUsuario12").
    virtual QString TextoControle(const QString& nome) const = 0;
    // Zentra 32 editor: refreshes the grid of a device kind.
    virtual void AtualizaGradeDispositivos(TTipoDispositivo tipo) = 0;
    // Zentra 32 editor: takes the focus and shows a failure message.
    virtual void MostraErroDispositivos(const QString& mensagem) = 0;

    // Monitors: the status decoders of the 147-block panels (products 160 to
    // 163) and of the 70-block ones, and the password-length mark the latter
    // leaves ("P", either case, for 6-digit passwords).
    virtual void DecodificaStatus147(const QByteArray& resposta) = 0;
    virtual void DecodificaStatus70(const QByteArray& resposta) = 0;
    virtual QString MarcaTamanhoSenha() const = 0;

    // The open 147-block editor (3.0, else Ethernet 3.0, else Zentra 32)
    // runs its "Receber Página" button.
    virtual void RecebePrimeiraPagina() = 0;
};

}  // namespace enlace
