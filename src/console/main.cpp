// Veltracom: the operator console.
#include <QApplication>
#include <QLocale>

#include "console/TInicioConsole.h"
#include "console/gui/TEtapasPrograma.h"
#include "console/gui/TMensagensCaixa.h"
#include "platform/VersaoPrograma.h"

using namespace console;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Veltracom");
    app.setApplicationDisplayName("Veltra Com 2.0");
    app.setApplicationVersion(QLatin1String(platform::kVersaoArquivo));
    app.setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    TMensagensCaixa mensagens;
    TInicioConsole* inicio = nullptr;
    const auto seEncerrado = [&](TInicioConsole::Resultado resultado) {
        if (resultado == TInicioConsole::Resultado::Encerrado) app.quit();
    };
    TEtapasPrograma etapas(
        mensagens, [&] { seEncerrado(inicio->Sair()); }, [&] { seEncerrado(inicio->Logoff()); },
        [&] { seEncerrado(inicio->Sair(true)); });
    TInicioConsole sequencia(etapas, mensagens, TEtapasPrograma::VersaoFirebirdEsperada());
    inicio = &sequencia;
    if (sequencia.Inicia() != TInicioConsole::Resultado::Executando) return 0;
    return app.exec();
}
