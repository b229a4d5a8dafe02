// Veltracom: the operator console.
#include <QApplication>
#include <QLocale>
#include <functional>

#include "console/TInicioConsole.h"
#include "console/gui/TEncerramentoPedido.h"
#include "console/gui/TEtapasPrograma.h"
#include "console/gui/TMensagensCaixa.h"
#include "platform/QtTranslations.h"
#include "platform/VersaoPrograma.h"

using namespace console;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::loadQtTranslations();
    app.setApplicationName("Veltracom");
    app.setApplicationDisplayName("Veltra Com 2.0");
    app.setApplicationVersion(QLatin1String(platform::kVersaoArquivo));
    // Closing the last window must not end the program, as at logoff; it ends through quit() in
    // passo.
    app.setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    TMensagensCaixa mensagens;
    // A pointer because the steps are built before the sequence that takes them; the lambdas read
    // it only when called, after it is set below.
    TInicioConsole* inicio = nullptr;
    bool ocupado = true;  // a step of the console's life runs (the start-up first)
    // Runs one step with ocupado set, which TEncerramentoPedido can query, and quits when the step
    // ends the console.
    const auto passo = [&](const std::function<TInicioConsole::Resultado()>& executa) {
        ocupado = true;
        const TInicioConsole::Resultado resultado = executa();
        ocupado = false;
        if (resultado == TInicioConsole::Resultado::Encerrado) app.quit();
    };
    TEtapasPrograma etapas(
        mensagens, [&] { passo([&] { return inicio->Sair(); }); }, [&] { passo([&] { return inicio->Logoff(); }); },
        [&] { passo([&] { return inicio->Sair(true); }); });
    TInicioConsole sequencia(etapas, mensagens, TEtapasPrograma::VersaoFirebirdEsperada());
    inicio = &sequencia;
    TEncerramentoPedido encerramento([&] { return ocupado; }, [&] { passo([&] { return inicio->Sair(true); }); });
    // The start-up runs before the event loop, where quit() would have no effect, so an ended
    // start returns directly.
    if (sequencia.Inicia() != TInicioConsole::Resultado::Executando) return 0;
    // The start-up did not go through passo, so the flag is cleared here.
    ocupado = false;
    return app.exec();
}
