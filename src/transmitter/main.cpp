// ServicoVeltracomTX2: forwards the events stored in the shared database to
// the monitoring software over a serial line. A tray program; it also runs
// without a desktop (QT_QPA_PLATFORM=offscreen).

#include <QApplication>
#include <cstdio>

#include "data/KRVUtils.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/QtTranslations.h"
#include "platform/SingleInstance.h"
#include "transmitter/TDataModuleLocal.h"
#include "transmitter/TLogTx.h"
#include "transmitter/gui/TFrmMainTx.h"

using namespace dados;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::loadQtTranslations();
    app.setApplicationName("ServicoVeltracomTX2");
    app.setQuitOnLastWindowClosed(false);  // the window hides; the program goes on

    // One transmitter for a folder, and one on the window-message bus: a
    // second one ends here, before it touches the database or the serial port.
    platform::SingleInstance instancia = platform::SingleInstance::forProgram(krv::PathDoEXE(), app.applicationName());
    platform::MessageWindow janela(platform::kJanelaTransmissor);
    if (!instancia.tryLock() || !janela.listen()) {
        const QString mensagem = QStringLiteral("Outro transmissor já está em execução.");
        std::fprintf(stderr, "%s\n", qPrintable(mensagem));
        tx::TLogTx(krv::PathDoEXE()).registrarLogErro(mensagem);
        return 1;
    }

    tx::TFrmMainTx frmMainTx;
    frmMainTx.showMinimized();

    tx::TDataModuleLocal dataModule(krv::PathDoEXE(), tx::TOpcoesTx::doAmbiente());
    QObject::connect(&dataModule, &tx::TDataModuleLocal::aviso, &frmMainTx, &tx::TFrmMainTx::mostraAviso);
    QObject::connect(&frmMainTx, &tx::TFrmMainTx::enviarEventos, &dataModule, &tx::TDataModuleLocal::EnviaEvento);

    // The console finds this window by its class and sends it these messages.
    janela.onMessage(platform::CMD_FECHAR_TX_EVENTOS, [](qint64, qint64) {
        QCoreApplication::quit();
        return qint64(1);
    });
    janela.onMessage(platform::CMD_PARAR_ENVIAR_EVENTO, [&](qint64, qint64) {
        dataModule.PararEnvio();
        return qint64(1);
    });
    janela.onMessage(platform::CMD_REINICIAR_ENVIAR_EVENTO, [&](qint64, qint64) {
        dataModule.LiberaEnvio();
        return qint64(1);
    });

    dataModule.DataModuleCreate();
    return app.exec();
}
