// ProgramadorT520: reads, edits, saves and writes the configuration of a T520
// GPRS module, over a serial cable or, started by the console for one device,
// through the receiver's programmer port.

#include <QApplication>

#include "moduleprogrammer/LinhaDeComando.h"
#include "moduleprogrammer/gui/TfrmMainProgramadorT520.h"
#include "platform/MessageBus.h"
#include "platform/MessageWindow.h"
#include "platform/Programs.h"
#include "platform/QtTranslations.h"
#include "platform/SingleInstance.h"
#include "platform/TAvisosQtNoLog.h"
#include "platform/TLogProgramador.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::loadQtTranslations();
    // Qt's warnings go to LOGS/ProgramadorT520<date>.txt, not the terminal.
    platform::TLogProgramador log(platform::pastaDoPrograma(), QStringLiteral("ProgramadorT520"));
    platform::TAvisosQtNoLog avisosQt(log);
    const QString janelaPrincipal = QStringLiteral("TfrmMainProgramadorT520");

    // One programmer at a time: while the panel programmer runs this ends at
    // once; a second start of this program brings the first to the front.
    platform::SingleInstance instancia(platform::kLockProgramadores);
    if (!instancia.tryLock()) {
        platform::trazerJanelaParaFrente(janelaPrincipal);
        return 0;
    }

    app.setApplicationDisplayName(t520::TfrmMainProgramadorT520::kTituloAplicacao);
    t520::TfrmMainProgramadorT520 janela(t520::leLinhaDeComando(app.arguments().mid(1)), platform::pastaDoPrograma());

    // The console looks this window up by its class before it starts a programmer.
    platform::MessageWindow barramento(janelaPrincipal);
    barramento.onTrazerParaFrente([&janela] {
        janela.showNormal();
        janela.raise();
        janela.activateWindow();
    });
    if (!barramento.listen()) log.Registra("message bus: " + barramento.errorString());

    janela.show();
    return app.exec();
}
