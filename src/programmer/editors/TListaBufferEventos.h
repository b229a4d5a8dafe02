#pragma once

#include <QList>

#include "programmer/editors/TBufferEventos.h"

namespace enlace {
class TDM;
class TConsulta;
}  // namespace enlace

namespace programador {

// The events page's list over the data module's events query: the edited
// client's downloaded events, ordered by a clicked column title, and the
// deletion of chosen rows. Only this client's rows are ever listed or deleted
// (its ID_PAINEL, 0 while the client is not saved).
class TListaBufferEventos {
public:
    explicit TListaBufferEventos(enlace::TDM& dm);

    const enlace::TConsulta& Consulta() const;

    // Opens the list for the client in its order, on its last row.
    void Abre();
    // The list is closed whenever its page is left.
    void Fecha();
    void setLinhaAtual(int linha);

    // A click on the title of a column of TBufferEventos::Colunas(): ascending,
    // then descending at each further click; the current event stays current
    // when it is still listed. Another number does nothing.
    void OrdenaPorColuna(int coluna);
    // The ordered column, -1 before the first click.
    int ColunaOrdenada() const { return m_colunaOrdenada; }
    bool Ascendente() const { return m_ordem.ascendente(); }

    // Deletes the events of the given rows (this client's only); gives how
    // many were deleted. Throws dados::EErroBancoDados with the database's
    // text (the groups deleted before the failing one stay deleted).
    int Apaga(const QList<int>& linhas);
    // Opens the list again in its order, on the same row while there is one.
    void Reabre();

private:
    int idPainel() const;
    int idEvento(int linha) const;
    void reabreNaOrdem();

    enlace::TDM& m_dm;
    TBufferEventos m_ordem;
    int m_colunaOrdenada = -1;
};

}  // namespace programador
