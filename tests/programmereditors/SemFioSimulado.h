#pragma once

#include <QCoreApplication>
#include <QStringList>

#include "EnlaceSimulado.h"
#include "JanelasFalsas.h"
#include "programmer/editors/IJanelaSemFio.h"
#include "programmer/editors/TSemFioZentra32.h"

// Runs the link and the queued steps of what it drives until nothing is due.
inline void RodaComEventos(EnlaceSimulado& e) {
    for (int i = 0; i < 100000; ++i) {
        e.transporte.entrega();
        QCoreApplication::processEvents();
        const auto ms = e.online->msAteProximo();
        if (!ms) break;
        e.clock.advanceMs(*ms);
        e.online->tick();
    }
}

// The wireless page's window as the logic sees it: questions answered from a
// setting, everything else recorded.
struct JanelaSemFioFalsa : programador::IJanelaSemFio {
    bool resposta = true;
    QStringList perguntas, mensagens;
    QList<enlace::TTipoDispositivo> abertos, fechados;
    std::optional<programador::TEntradaAprender> alterar;

    bool Pergunta(const QString& texto) override {
        perguntas << texto;
        return resposta;
    }
    void Mensagem(const QString& texto) override { mensagens << texto; }
    void AbreDialogo(enlace::TTipoDispositivo tipo, const std::optional<programador::TEntradaAprender>& a) override {
        abertos << tipo;
        alterar = a;
    }
    void FechaDialogo(enlace::TTipoDispositivo tipo) override { fechados << tipo; }
};

// The Zentra 32 editor's wireless page linked by cable to the simulated panel.
// The page follows the editor frame; the link's end disconnects the frame as
// the window does.
struct SemFioSimulado {
    explicit SemFioSimulado(quint8 versao = 0x35) : e(versao) {
        e.estado.VersaoPainel = versao;
        liga();
    }

    void liga() {
        semFio.acompanha(e.editor);
        QObject::connect(e.online.get(), &enlace::OnLine::FimOnLine, &semFio, [this] { e.editor.desconectou(); });
    }

    void roda() { RodaComEventos(e); }

    // The command bytes of the frames sent since the last call.
    QList<quint8> comandos() {
        QList<quint8> lista;
        for (const QByteArray& q : std::exchange(e.transporte.enviados, {}))
            if (q.size() > 2) lista << quint8(q[1]);
        return lista;
    }
    // The frames of one command sent since the last call, without 0xB3, the command and the check byte.
    QList<QByteArray> parametros(quint8 comando) {
        QList<QByteArray> lista;
        for (const QByteArray& q : std::exchange(e.transporte.enviados, {}))
            if (q.size() > 2 && quint8(q[1]) == comando) lista << q.mid(2, q.size() - 3);
        return lista;
    }

    EnlaceSimulado e;
    TJanelasFalsas janelas;
    enlace::TDispositivosSemFio dispositivos{janelas};
    JanelaSemFioFalsa janela;
    programador::TSemFioZentra32 semFio{e.estado, dispositivos, janela};
};
