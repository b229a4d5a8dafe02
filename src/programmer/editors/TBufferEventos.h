#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <span>

namespace dados {
class TAcessoBD;
}

namespace programador {

// A column of the events grid: caption and database column.
struct TColunaBuffer {
    const char* titulo;
    const char* coluna;
};

// The events page shared by the panel editors: the statement that lists one
// panel's downloaded events in the order of a clicked column title, and the
// deletion of selected events of that panel.
class TBufferEventos {
public:
    // The grid's columns, in order ("Nº do Evento", "Evento", ...).
    static std::span<const TColunaBuffer> Colunas();

    // The statement for one panel (its one parameter: ID_PAINEL).
    QString sql() const;
    // A click on a column title: descending when the ordering is ascending,
    // ascending otherwise. A column that is not the grid's is ignored.
    bool ordenaPor(const QString& coluna);
    QString colunaOrdem() const { return m_coluna; }
    bool ascendente() const { return m_ascendente; }

    // The identifiers cut into the groups one statement deletes: a group takes
    // one identifier after another while its comma-joined text is shorter
    // than 1400 characters.
    static QList<QList<int>> Lotes(const QList<int>& ids);
    // Deletes the events among `ids` that belong to `idPainel`, one statement
    // and commit per group; gives how many were deleted.
    static int Apaga(dados::TAcessoBD& acesso, int idPainel, const QList<int>& ids);

    // "Tem certeza que quer apagar este evento?" or "... estes n eventos?".
    static QString Pergunta(int quantidade);

private:
    QString m_coluna;
    bool m_ascendente = false;
};

}  // namespace programador
