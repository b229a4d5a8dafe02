#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "link/ModelosDispositivos.h"

namespace enlace {

// The programmer's windows that the link and the data module ask about.
enum class TJanela {
    Editor70,          // the 70-block panels' editor
    EditorZentra32,    // product 160
    EditorV3,          // Zentra 20/8 3.0 (161, 162)
    EditorEthernetV3,  // Zentra 20 Ethernet 3.0 (163)
    EditorReceptora,   // the Zentra Vorta receiver's
    EditorT520Eth,     // the T520 Ethernet module's
    EditorLK70,
    MonitorZentra20,  // the 70-block panels' live monitor
    MonitorZentra32,
    MonitorZentra20V3,
    MonitorZentra8V3,
    DiagnosticoGPRS70,    // 0x93
    DiagnosticoGPRS147,   // 0x95
    DiagnosticoEthernet,  // 0xA4
};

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
    // The panel's clock in the last decoded status of a 147-block or a
    // 70-block panel ("dd/MM/yyyy HH:mm:ss"); empty before any.
    virtual QString DataHoraPainel(bool painel147) const = 0;

    // The open 147-block editor (3.0, else Ethernet 3.0, else Zentra 32)
    // runs its "Receber Página" button.
    virtual void RecebePrimeiraPagina() = 0;

    // Whether a window exists, and whether it is showing.
    virtual bool Existe(TJanela janela) const = 0;
    virtual bool Visivel(TJanela janela) const = 0;
    // The command of the window's link (its block link for the module
    // editors), 0 while idle; none when the window has no link.
    virtual std::optional<quint8> ComandoEnlace(TJanela janela) const = 0;
    // The window's link is about to write, or writes, the date and time.
    virtual bool EnviandoDataHora(TJanela janela) const = 0;
    // The window's answering-machine bypass box and its time edit.
    virtual bool EnganaSecretariaMarcada(TJanela janela) const = 0;
    virtual QString TempoEnganaSecretaria(TJanela janela) const = 0;
    // An editor's connect button, captioned "Desconectar", is pressed: it disconnects.
    virtual void PressionaDesconectar(TJanela janela) = 0;
    // The device came on line through the receiving program: an editor
    // without a link starts its link and status poll and visits its page; a
    // monitor starts whichever of the two it lacks.
    virtual void IniciaEnlace(TJanela janela) = 0;
    // A diagnosis window shows a 0x93, 0x95 or 0xA4 reply.
    virtual void MostraDiagnostico(TJanela janela, const QByteArray& resposta) = 0;
    // Back to the status records' start values (a link starts).
    virtual void ReiniciaStatus() = 0;

    // The progress window's gauge from 0 to `maximo`, the display marked running.
    virtual void IniciaProgresso(int maximo) = 0;
    // `passo` added to its gauge, when the window exists.
    virtual void AvancaProgresso(int passo) = 0;
    // Its gauge set to `posicao`.
    virtual void PosicionaProgresso(int posicao) = 0;
    // The display marked finished and the wait text updated, which closes it.
    virtual void EncerraAguarde() = 0;
};

}  // namespace enlace
