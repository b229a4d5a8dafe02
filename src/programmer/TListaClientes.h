#pragma once

#include <QString>
#include <span>

namespace enlace {
class TDM;
class TConsulta;
}  // namespace enlace

namespace programador {

// A column of the client list: the field of the main list query and its title
// (an empty title: a hidden column).
struct TColunaLista {
    const char* campo;
    const char* titulo;
};
std::span<const TColunaLista> ColunasLista();
int ColunaDoCampo(const QString& campo);  // -1 when the list has no such column

// The main window's client list over the data module's main list query:
// ordering by a column, and deleting a client with its dependent rows.
class TListaClientes {
public:
    explicit TListaClientes(enlace::TDM& dm);

    void Abre();
    const enlace::TConsulta& Consulta() const;
    bool Vazia() const;
    // The ID_PAINEL of the current row (0 without one).
    int IdPainelAtual() const;
    void setLinhaAtual(int linha);

    // Orders by a column of ColunasLista (its field name comes from that
    // table, never from the caller): each call flips the direction, whichever
    // column was ordered before. The current client stays current.
    void OrdenaPorColuna(int coluna);
    int ColunaOrdenada() const { return m_colunaOrdenada; }
    bool Ascendente() const;

    // Deletes the client and its users, address, events and wireless
    // devices in one transaction (all or nothing; throws
    // dados::EErroBancoDados with the database's text), then reopens the list
    // in its order and refreshes the trash mark.
    void ApagaCliente(int idPainel);

private:
    void voltaAoCliente(int idPainel);

    enlace::TDM& m_dm;
    int m_colunaOrdenada = 0;
};

}  // namespace programador
