/*
 * Stands in for an editor window in tests of the link side: commands just add a line to chamadas,
 * in call order, while the queries answer with values the test supplies.
 */
#pragma once

#include <QStringList>

#include "programmer/IEditorEnlace.h"

// An editor or monitor window as the program's link side sees it: every
// call recorded in order.
class EditorFalso : public programador::IEditorEnlace {
public:
    EditorFalso(enlace::TJanela janela, bool visivel) : visivel(visivel), m_janela(janela) {}

    enlace::TJanela Janela() const override { return m_janela; }
    bool Visivel() const override { return visivel; }
    enlace::OnLine* Enlace() const override { return enlace; }
    void IniciaEnlace() override { chamadas << "enlace"; }
    void IniciaStatus() override { chamadas << "status"; }
    void TerminaEnlace(bool e, bool s) override { chamadas << QStringLiteral("termina %1 %2").arg(e).arg(s); }
    void MarcaConectado(bool conectado) override { chamadas << (conectado ? "conectado" : "desconectado"); }
    void PressionaDesconectar() override { chamadas << "desconectar"; }
    void TrazParaFrente() override { chamadas << "frente"; }
    // Recorded in hexadecimal: 0x14 gives "versao 14".
    void AjustaVersao(quint8 versao) override { chamadas << QStringLiteral("versao %1").arg(versao, 0, 16); }
    void MostraVersao(const QString& texto) override { chamadas << "rotulo " + texto; }

    bool visivel;
    // Null until a test sets it, since IniciaEnlace does not fill it; this class never deletes it.
    enlace::OnLine* enlace = nullptr;
    QStringList chamadas;

private:
    enlace::TJanela m_janela;
};
