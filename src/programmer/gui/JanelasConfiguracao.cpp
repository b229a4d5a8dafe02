/*
 * Gives the window factory two creation functions that run later, when a window is made. They keep
 * references to the data module and the user store and a plain pointer to the relay, so those
 * objects must outlive the factory's use of them.
 */
#include "programmer/gui/JanelasConfiguracao.h"

#include <QDir>

#include "link/TDM.h"
#include "link/TTransporteRelay.h"
#include "platform/IniFile.h"
#include "platform/PortasSeriaisIni.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TFrmConfig.h"
#include "programmer/gui/TfrmListaImei.h"
#include "programmer/gui/TfrmMain.h"

namespace programador {

void RegistraJanelasConfiguracao(TFabricaJanelas& fabrica, enlace::TDM& dm, TCadastroUsuarios& usuarios,
                                 enlace::TTransporteRelay* relay, const QString& pastaPrograma) {
    // Read once, at registration, and copied into the function: a later edit of config.ini does
    // not reach windows made afterwards.
    const platform::MapaDePortas portas =
        platform::leMapaDePortas(platform::IniFile(QDir(pastaPrograma).filePath(QStringLiteral("config.ini"))));
    fabrica.Registra("TFrmConfig", [&dm, &usuarios, portas](QWidget* pai) -> QWidget* {
        return new TFrmConfig(dm.Acesso(), usuarios, portas, pai);
    });
    fabrica.Registra("TfrmListaImei", [&dm, relay](QWidget* pai) -> QWidget* {
        auto* janela = new TfrmListaImei(dm.Acesso(), pai);
        // A parent that is not the main window leaves CriarNovo unconnected.
        if (auto* principal = qobject_cast<TfrmMain*>(pai))
            QObject::connect(janela, &TfrmListaImei::CriarNovo, principal, &TfrmMain::AbreNovoCliente);
        // With janela as the context, Qt ends the connection when the window is destroyed, so the
        // captured pointer is not used after that.
        if (relay)
            QObject::connect(
                relay, &enlace::TTransporteRelay::ListaDispositivos, janela,
                [janela](const QByteArray& resposta) { janela->PreencheLista(QString::fromLatin1(resposta)); });
        return janela;
    });
}

}  // namespace programador
