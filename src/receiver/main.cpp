// ServicoVeltracomRX2: the receiver of the panels' and modules' events.
#include <QApplication>
#include <QLocale>
#include <QScopeGuard>
#include <cstdio>
#include <memory>

#include "data/KRVUtils.h"
#include "platform/EnvironmentVariables.h"
#include "platform/LimiteDeArquivos.h"
#include "platform/QtTranslations.h"
#include "platform/SingleInstance.h"
#include "platform/TThreadEpoll.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "receiver/gui/TfrmMainRx.h"

using namespace rx;

int main(int argc, char** argv) {
    platform::ElevaLimiteDeArquivos();  // thousands of devices stay connected at once
    // Qt's own event dispatcher rather than glib's for the window's thread and
    // the store's: glib's walks every registered notifier whenever one is
    // switched on or off.
    qputenv("QT_NO_GLIB", "1");
    // The system's time zone named once: with TZ unset, every reading of the
    // local time (several for each message, in the logs and the events)
    // looks at /etc/localtime again. A change of the system's zone then takes
    // a restart, as it does for most services.
    if (!platform::env::kTz.isSet()) qputenv(platform::env::kTz.name, ":/etc/localtime");
    QApplication app(argc, argv);
    platform::loadQtTranslations();
    app.setApplicationName("ServicoVeltracomRX2");
    app.setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // One receiver for a folder, and one on the window-message bus: a second
    // one ends here, before it touches the database or a port.
    platform::SingleInstance instancia =
        platform::SingleInstance::forProgram(dados::krv::PathDoEXE(), app.applicationName());

    // The connections are read, cut and answered on a thread of their own,
    // whose loop waits on epoll: Qt's own loop polls every socket at each
    // turn, which with thousands of devices held cost most of the receiver's
    // time. The data module is created, started and destroyed there; the
    // window talks to it with queued calls.
    platform::TThreadEpoll conexoes("conexoes");
    std::unique_ptr<TdmLocal> dm;
    conexoes.executa([&] {
        dm = std::make_unique<TdmLocal>(TdmLocal::Tempos::doAmbiente(),
                                        [](IContextoMotor& c) { return std::make_unique<TControle>(c); });
    });
    const auto encerraDm = qScopeGuard([&] { conexoes.executa([&] { dm.reset(); }); });
    const auto registraErro = [&](const QString& mensagem) {
        conexoes.executa([&] { dm->persistencia().registrarLogErro(mensagem); });
    };
    TfrmMainRx janela(*dm);
    if (!instancia.tryLock() || !janela.escutaMensagens()) {
        const QString mensagem = QStringLiteral("Outro receptor já está em execução.");
        std::fprintf(stderr, "%s\n", qPrintable(mensagem));
        registraErro(mensagem);
        return 1;
    }
    try {
        conexoes.executa([&] { dm->inicia(); });
    } catch (const std::exception& e) {
        const QString mensagem = QString("Falha ao conectar o banco de dados: %1").arg(e.what());
        registraErro(mensagem);
        qCritical("%s", qPrintable(mensagem));
        return 1;
    }
    janela.showMinimized();
    return app.exec();
}
