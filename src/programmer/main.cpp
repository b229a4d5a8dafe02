// ProgramadorZen20: the panel programmer. Lists the client panels of its own
// database KRV2.fdb and opens the editor of a panel's product; started by the
// console with -IKRV for one device, it opens that device's editor or monitor.

#include <QApplication>

#include "platform/MessageBus.h"
#include "platform/Programs.h"
#include "platform/QtTranslations.h"
#include "platform/SingleInstance.h"
#include "programmer/FormatosProgramador.h"
#include "programmer/gui/TProgramaZen20.h"
#include "programmer/gui/TfrmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::loadQtTranslations();
    programador::AplicaFormatos();

    // One programmer at a time: while the module programmer runs this ends at
    // once; a second start of this program brings the first to the front.
    platform::SingleInstance instancia(platform::kLockProgramadores);
    if (!instancia.tryLock()) {
        platform::trazerJanelaParaFrente(programador::TfrmMain::kClasse);
        return 0;
    }

    programador::TProgramaZen20 programa(platform::pastaDoPrograma());
    return programa.Executa(app.arguments().mid(1));
}
