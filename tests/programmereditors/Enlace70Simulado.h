#pragma once

#include <QList>
#include <memory>

#include "TransporteFalso.h"
#include "link/OnLine.h"
#include "platform/ManualClock.h"
#include "programmer/editors/TEditor70.h"
#include "sim/SimPainelProgramacao.h"

// A 70-block editor's transfers linked by cable to a simulated panel of a
// product and version; the link runs on a manual clock.
struct Enlace70Simulado {
    Enlace70Simulado(int produto, quint8 versao) : painel(sim::SimPainelProgramacao::Modo::ComTag, produto, versao) {
        estado.Produto = produto;
        estado.VersaoParametro = versao;
        estado.VersaoPainel = versao;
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
    programador::TEditor70 editor{estado};
};
