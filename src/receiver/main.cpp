// ServicoVeltracomRX2: the receiver of the panels' and modules' events.
#include <QApplication>
#include <QLocale>
#include <cstdio>

#include "data/KRVUtils.h"
#include "platform/EnvironmentVariables.h"
#include "platform/LimiteDeArquivos.h"
#include "platform/SingleInstance.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "receiver/gui/TfrmMainRx.h"

using namespace rx;

int main(int argc, char** argv) {
    platform::ElevaLimiteDeArquivos();  // thousands of devices stay connected at once
    // Qt's own event dispatcher rather than glib's: a socket switches its
    // write notifier on and off for every reply it sends, and glib's walks
    // every registered notifier each time, which with 19,000 connections took
    // a third of the receiver's time.
    qputenv("QT_NO_GLIB", "1");
    // The system's time zone named once: with TZ unset, every reading of the
    // local time (several for each message, in the logs and the events)
    // looks at /etc/localtime again. A change of the system's zone then takes
    // a restart, as it does for most services.
    if (!platform::env::kTz.isSet()) qputenv(platform::env::kTz.name, ":/etc/localtime");
    QApplication app(argc, argv);
    app.setApplicationName("ServicoVeltracomRX2");
    app.setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // One receiver for a folder, and one on the window-message bus: a second
    // one ends here, before it touches the database or a port.
    platform::SingleInstance instancia =
        platform::SingleInstance::forProgram(dados::krv::PathDoEXE(), app.applicationName());
    TdmLocal dm(TdmLocal::Tempos::doAmbiente(), [](IContextoMotor& c) { return std::make_unique<TControle>(c); });
    TfrmMainRx janela(dm);
    if (!instancia.tryLock() || !janela.escutaMensagens()) {
        const QString mensagem = QStringLiteral("Outro receptor já está em execução.");
        std::fprintf(stderr, "%s\n", qPrintable(mensagem));
        dm.persistencia().registrarLogErro(mensagem);
        return 1;
    }
    try {
        dm.inicia();
    } catch (const std::exception& e) {
        const QString mensagem = QString("Falha ao conectar o banco de dados: %1").arg(e.what());
        dm.persistencia().registrarLogErro(mensagem);
        qCritical("%s", qPrintable(mensagem));
        return 1;
    }
    janela.showMinimized();
    return app.exec();
}
