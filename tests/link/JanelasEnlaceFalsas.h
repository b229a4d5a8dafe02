/*
 * Stands in for the link's windows in tests by turning each call into one line of text in a shared
 * list, arguments included, so that a test can compare both the calls and their order.
 */
#pragma once

#include <QStringList>
#include <functional>

#include "link/IJanelasEnlace.h"

// The link's window side with every call recorded; `aoMostrar` runs while a
// message shows.
class JanelasEnlaceFalsas : public enlace::IJanelasEnlace {
public:
    void MostraMensagem(enlace::TCaixaErro caixa, const QString& texto) override {
        chamadas << QStringLiteral("mensagem %1: %2").arg(int(caixa)).arg(texto);
        // The message is recorded before the callback runs, so calls the callback causes come
        // after it in the list.
        if (aoMostrar) aoMostrar();
    }
    void CancelaProgresso() override { chamadas << "cancela progresso"; }
    void TerminaEnlaces147(bool enlaces, bool pollers) override {
        chamadas << QStringLiteral("termina 147 %1 %2").arg(enlaces).arg(pollers);
    }
    void DesconectaTodos(bool sem70) override { chamadas << QStringLiteral("desconecta todos %1").arg(sem70); }
    void TrazEditoresParaFrente() override { chamadas << "frente"; }
    void DesconectaEditores() override { chamadas << "desconecta editores"; }

    QStringList chamadas;
    std::function<void()> aoMostrar;
};
