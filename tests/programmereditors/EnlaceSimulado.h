#pragma once

#include <QList>
#include <memory>

#include "TransporteFalso.h"
#include "link/OnLine.h"
#include "platform/ManualClock.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TEditor147.h"
#include "programmer/editors/TEditorZentra32.h"
#include "programmer/editors/TEditorZentrasV3.h"
#include "sim/SimPainelProgramacao.h"

// A 147-block editor of `produto` (its frame, engine and rules: the Zentra 32
// for 160, the Zentra 20/8 3.0 for 161 and 162) linked by cable to a
// simulated panel of that product: the link runs on a manual clock and the
// panel's answers are delivered between its deadlines.
struct EnlaceSimulado {
    explicit EnlaceSimulado(quint8 versao = 0x35, int produto = 160)
        : painel(sim::SimPainelProgramacao::Modo::ComTag, produto, versao),
          modeloProprio(Modelo(estado, produto)),
          modelo(*modeloProprio) {
        estado.Produto = produto;
        estado.VersaoParametro = versao;
        conecta();
    }

    static std::unique_ptr<programador::TModeloEditor147> Modelo(enlace::TEstadoProgramacao& estado, int produto) {
        if (produto == 160) return std::make_unique<programador::TEditorZentra32>(estado);
        return std::make_unique<programador::TEditorZentrasV3>(estado, produto);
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
    std::unique_ptr<programador::TModeloEditor147> modeloProprio;
    programador::TModeloEditor147& modelo;
    programador::TEditor147& editor = modelo.quadro();
};
