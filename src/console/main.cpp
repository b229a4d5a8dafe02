// Veltracom: the operator console.
#include <QApplication>
#include <QLocale>

#include "console/TInicioConsole.h"
#include "console/gui/TEtapasPrograma.h"
#include "console/gui/TMensagensCaixa.h"

using namespace console;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Veltracom");
    app.setApplicationDisplayName("Veltra Com 2.0");
    app.setApplicationVersion(VELTRACOM_VERSAO);
    app.setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    TMensagensCaixa mensagens;
    TInicioConsole* inicio = nullptr;
    TEtapasPrograma etapas(mensagens, [&] {
        if (inicio->Sair() == TInicioConsole::Resultado::Encerrado) app.quit();
    });
    TInicioConsole sequencia(etapas, mensagens);
    inicio = &sequencia;
    if (sequencia.Inicia() != TInicioConsole::Resultado::Executando) return 0;
    return app.exec();
}
