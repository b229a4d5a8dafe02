#include "programmer/gui/ConexaoTelefone.h"

#include "link/ConectaPorTelefone.h"
#include "link/PassosDiscagem.h"
#include "link/TDM.h"
#include "link/TPortaSerial.h"
#include "link/gui/TfrmConectaAlarme.h"
#include "programmer/TDiscagemAlarme.h"
#include "widgets/CaixaMensagem.h"

namespace programador {

bool ConectaPorTelefone(TDiscagemAlarme& discagem, enlace::TDadosDiscagem dados, const QString& legendaBotao,
                        bool editorPainel, QWidget* pai) {
    if (const auto falha = discagem.AbrePortaModem(editorPainel)) {
        const QString texto = falha->legenda.isEmpty() ? falha->texto : falha->legenda + '\n' + falha->texto;
        widgets::CaixaMensagem(QMessageBox::Warning, QString(texto).replace('\r', '\n'), QMessageBox::Ok,
                               QMessageBox::Ok, pai);
        return false;
    }
    dados.callback = enlace::BotaoCallback(legendaBotao);
    const enlace::TPassosDiscagem passos =
        enlace::PassosDiscagem(discagem.Porta(), dados.telefone, dados.enganaSecretaria,
                               enlace::TempoEnganaDefinido(dados.tempoEnganaSecretaria), dados.callback);
    enlace::ConectaAlarme* alarme = discagem.IniciaConectaAlarme(discagem.CompletaDados(std::move(dados)));
    if (!alarme) return false;
    enlace::TfrmConectaAlarme janela(*alarme, passos, enlace::TDM::TituloPrograma(), pai);
    janela.exec();
    return true;
}

}  // namespace programador
