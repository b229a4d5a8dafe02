#pragma once

#include <QString>
#include <optional>

#include "link/IJanelasProgramador.h"

namespace enlace {
class OnLine;
}

namespace programador {

// What the program asks of an editor or monitor window about its link: the
// window implements it and registers with the program's window side
// (TEditoresEnlace) while it exists. Starting and ending the threads is the
// window's own, since it owns them.
class IEditorEnlace {
public:
    virtual ~IEditorEnlace() = default;

    // Which window it is.
    virtual enlace::TJanela Janela() const = 0;
    virtual bool Visivel() const = 0;
    // Its link thread; none while it has no link.
    virtual enlace::OnLine* Enlace() const = 0;
    // Starts its link thread, and its status thread (nothing for a window
    // without one); each does nothing while that thread runs. The link is
    // made on the data module's way out (enlace::TDM::Transporte) and hooked
    // with TDM::LigaOnLine, the status thread with TDM::LigaStatus.
    virtual void IniciaEnlace() = 0;
    virtual void IniciaStatus() = 0;
    // Ends its link thread, its status thread, or both.
    virtual void TerminaEnlace(bool enlace, bool status) = 0;
    // Its connect button in the linked ("Desconectar") or the unlinked state.
    virtual void MarcaConectado(bool conectado) = 0;
    // Its connect button, reading "Desconectar", is pressed: it disconnects.
    virtual void PressionaDesconectar() = 0;
    virtual void TrazParaFrente() = 0;
    // After a device read: the device's version for the window's version
    // set-up, then its text for the version label.
    virtual void AjustaVersao(quint8 versao) = 0;
    virtual void MostraVersao(const QString& texto) = 0;
    // Its answering-machine bypass box and time edit, for a dial-up; a
    // window without them answers unmarked.
    virtual bool EnganaSecretariaMarcada() const { return false; }
    // The text its field of that control name shows ("edtIdentificacao05");
    // empty for a window without it.
    virtual QString TextoControle(const QString& /*nome*/) const { return {}; }
    virtual QString TempoEnganaSecretaria() const { return {}; }
    // A module editor's block link (receiver, T520 Ethernet): its command (0
    // idle; none without a link), its stop by the progress window's close,
    // and whether its identity block (50) counts as received.
    virtual std::optional<quint8> ComandoModulo() const { return std::nullopt; }
    virtual void AbortaModulo() {}
    virtual bool IdentidadeModuloRecebida() const { return false; }
    // The 70-block editor: its zone names follow the version and product,
    // its general options lie at the tag given (the version-2 options at
    // 0x3100); nothing for the other windows.
    virtual void AjustaNomesZonas(quint8 /*versao*/, int /*produto*/) {}
    virtual void DefineTagOpcoesGerais(int /*tag*/) {}
};

}  // namespace programador
