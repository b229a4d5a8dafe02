#pragma once

#include <QString>

#include "console/IEtapasConsole.h"
#include "console/IMensagens.h"

namespace console {

// The console's start-up, logins and exit, in their order. A second console
// shows "Esse software já está sendo executado" and touches nothing else.
// The other programs are muted before the database is upgraded, closed and
// started again at the first login only, and closed whenever the console ends
// (a cancelled login included). The maintenance cycle runs only on a server
// whose version starts with the expected one.
class TInicioConsole {
public:
    static constexpr const char* kVersaoEsperadaPadrao = "3.0";
    static const QString MensagemOutraInstancia;
    static const QString MensagemSemManutencao;
    static const QString PerguntaSair;

    enum class Resultado { Executando, Encerrado };

    TInicioConsole(IEtapasConsole& etapas, IMensagens& mensagens, QString versaoEsperada = kVersaoEsperadaPadrao)
        : m_etapas(etapas), m_mensagens(mensagens), m_versaoEsperada(std::move(versaoEsperada)) {}

    // Executando: the main window is up and the event loop should run.
    Resultado Inicia();
    // Hides the main window and logs in again; Encerrado when nobody did.
    Resultado Logoff();
    // Asks first unless sem_pergunta; Encerrado when the console ended.
    Resultado Sair(bool semPergunta = false);

    static bool VersaoCompativel(const QString& versaoServidor, const QString& esperada);

private:
    bool executaLogin();
    void verificaVersao();
    Resultado encerra();

    IEtapasConsole& m_etapas;
    IMensagens& m_mensagens;
    QString m_versaoEsperada;
    bool m_hubCriado = false;
};

}  // namespace console
