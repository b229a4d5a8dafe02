#pragma once

#include "link/IJanelasProgramador.h"
#include "link/RegistrosLidos.h"
#include "link/TTabelaDispositivos.h"

namespace enlace {

// The Zentra 32 panel's wireless devices as the link reads them (or a file
// gives them): one in-memory table per kind and the writer of each. A device
// whose texts cannot be converted adds no row; the editor shows why.
class TDispositivosSemFio {
public:
    explicit TDispositivosSemFio(IJanelasProgramador& janelas);

    TTabelaDispositivos virtualTableSensor;
    TTabelaDispositivos virtualTableTeclado;
    TTabelaDispositivos virtualTableControle;

    // Each writes one device of the panel `idPainel`.
    void GravaSensor(const TDadosSensor& d, const QVariant& idPainel);
    void GravaTeclado(const TDadosTeclado& d, const QVariant& idPainel);
    void GravaControle(const TDadosControle& d, const QVariant& idPainel);

private:
    template <class Linha>
    void grava(TTipoDispositivo tipo, TTabelaDispositivos& tabela, const QString& erro, Linha linha);

    IJanelasProgramador& m_janelas;
};

}  // namespace enlace
