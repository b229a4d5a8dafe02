/*
 * Runs an editor's phone connection from the opening of the port to the closing of the window.
 * AbrePortaModem must succeed first; its failure goes to MostraFalhaPorta and ends the attempt.
 * The dial data then feeds both the steps to display and the alarm object, and the modal window is
 * built on those two.
 */
#include "programmer/gui/ConexaoTelefone.h"

#include "link/ConectaPorTelefone.h"
#include "link/PassosDiscagem.h"
#include "link/TDM.h"
#include "link/TPortaSerial.h"
#include "link/gui/TfrmConectaAlarme.h"
#include "programmer/TDiscagemAlarme.h"
#include "programmer/modules/TPortaCabo.h"
#include "programmer/modules/gui/TfrmDialogSerial.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

namespace {

// A panel editor's failure shows in the port chooser turned into a notice
// (red caption, its text, no port list); the LK70's as a message.
void MostraFalhaPorta(TDiscagemAlarme& discagem, const enlace::TFalhaPortaModem& falha, QWidget* pai) {
    // An empty caption selects the plain message box, where carriage returns become line feeds so
    // that the text breaks into lines.
    if (falha.legenda.isEmpty()) {
        widgets::CaixaMensagem(QMessageBox::Warning, QString(falha.texto).replace('\r', '\n'), QMessageBox::Ok,
                               QMessageBox::Ok, pai);
        return;
    }
    TPortaCabo porta(discagem.DM());
    TfrmDialogSerial aviso(porta, discagem.DM().VelocidadeCabo, {}, pai);
    aviso.mostraAviso(falha.legenda, falha.texto);
    aviso.exec();
}

}  // namespace

bool ConectaPorTelefone(TDiscagemAlarme& discagem, enlace::TDadosDiscagem dados, const QString& legendaBotao,
                        bool editorPainel, QWidget* pai) {
    if (const auto falha = discagem.AbrePortaModem(editorPainel)) {
        MostraFalhaPorta(discagem, *falha, pai);
        return false;
    }
    // The caption decides the callback flag first, because the steps and CompletaDados both
    // receive it; the steps are built before dados is moved away.
    dados.callback = enlace::BotaoCallback(legendaBotao);
    const enlace::TPassosDiscagem passos =
        enlace::PassosDiscagem(discagem.Porta(), dados.telefone, dados.enganaSecretaria,
                               enlace::TempoEnganaDefinido(dados.tempoEnganaSecretaria), dados.callback);
    enlace::ConectaAlarme* alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(std::move(dados)));
    // Having no alarm object also gives false, and no dial-up window opens.
    if (!alarme) return false;
    enlace::TfrmConectaAlarme janela(*alarme, passos, enlace::TDM::TituloPrograma(), pai);
    janela.exec();
    return true;
}

}  // namespace programador
