#pragma once

#include <QList>
#include <memory>

#include "TransporteFalso.h"
#include "link/OnLine.h"
#include "platform/ManualClock.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TEditor147.h"
#include "programmer/editors/TEditorZentra32.h"
#include "sim/SimPainelProgramacao.h"

// A Zentra 32 editor (its frame, engine and rules) linked by cable to a simulated panel (product 160):
// the link runs on a manual clock and the panel's answers are delivered
// between its deadlines.
struct EnlaceSimulado {
    explicit EnlaceSimulado(quint8 versao = 0x35) : painel(sim::SimPainelProgramacao::Modo::ComTag, 160, versao) {
        estado.Produto = 160;
        estado.VersaoParametro = versao;
        conecta();
    }

    void conecta() {
        online = std::make_unique<enlace::OnLine>(clock, tempos, estado, transporte,
                                                  enlace::TModoEnlace{.cabo = true, .conectado = true});
        editor.defineEnlace(online.get());
        editor.Flags = {.Conectado = true, .ModoCabo = true};
    }
    void desconecta() {
        editor.desconectou();
        online.reset();
    }

    // Runs the link until the command ends.
    void roda() { RodaEnlace(*online, transporte, clock); }

    // The blocks of the frames of `comando` sent since the last call.
    QList<int> blocos(quint8 comando) {
        QList<int> lista;
        for (const QByteArray& q : std::exchange(transporte.enviados, {}))
            if (q.size() > 2 && quint8(q[1]) == comando) lista << quint8(q[2]);
        return lista;
    }

    platform::ManualClock clock;
    enlace::TTemposEnlace tempos;
    enlace::TEstadoProgramacao estado;
    sim::SimPainelProgramacao painel;
    TransporteFalso transporte{&painel};
    std::unique_ptr<enlace::OnLine> online;
    programador::TEditorZentra32 modelo{estado};
    programador::TEditor147& editor = modelo.quadro();
};
