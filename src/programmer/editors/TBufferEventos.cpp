/*
 * Builds the statement that lists a panel's events and deletes chosen events in groups. kColunas
 * serves both as the grid's headings and as the list of names that may enter the order clause.
 * ordenaPor stores column and direction, and sql() writes them out, so a new order shows only
 * after the list is reopened with a fresh sql().
 */
#include "programmer/editors/TBufferEventos.h"

#include <array>

#include "data/TAcessoBD.h"

namespace programador {

namespace {

constexpr std::array kColunas = {
    TColunaBuffer{"Nº do Evento", "CONTADOR_EVENTOS"},
    TColunaBuffer{"Evento", "COD_EVENTO"},
    TColunaBuffer{"Descrição", "EVENTO"},
    TColunaBuffer{"Zona/Usuário", "ZONA"},
    TColunaBuffer{"Data e Hora", "DATAHORA"},
    TColunaBuffer{"Partição", "PARTICAO"},
};

constexpr int kTamanhoLista = 1400;

}  // namespace

std::span<const TColunaBuffer> TBufferEventos::Colunas() { return kColunas; }

QString TBufferEventos::sql() const {
    QString sql = QStringLiteral("select * from BUFFER_EVENTOS where ID_PAINEL = ?");
    // A column name can't be a bound parameter, so it is put into the text; before the first
    // accepted click there is no order clause.
    if (!m_coluna.isEmpty()) sql += QStringLiteral(" order by %1 %2").arg(m_coluna, m_ascendente ? "asc" : "desc");
    return sql;
}

bool TBufferEventos::ordenaPor(const QString& coluna) {
    // Only a column of the grid's own list reaches the statement's text.
    const bool daGrade = std::ranges::any_of(kColunas, [&](const TColunaBuffer& c) { return coluna == c.coluna; });
    if (!daGrade) return false;
    // The direction flips even when the column changes: clicks on ZONA, ZONA and DATAHORA give
    // asc, desc, asc.
    m_ascendente = m_coluna.isEmpty() || !m_ascendente;
    m_coluna = coluna;
    return true;
}

QList<QList<int>> TBufferEventos::Lotes(const QList<int>& ids) {
    QList<QList<int>> lotes;
    QList<int> lote;
    qsizetype tamanho = 0;
    for (int id : ids) {
        lote << id;
        // Counts the digits and a comma. Five-digit identifiers count 6 each, so a group closes
        // with the 234th, at 1404.
        tamanho += QString::number(id).size() + 1;
        if (tamanho >= kTamanhoLista) {
            lotes << lote;
            lote.clear();
            tamanho = 0;
        }
    }
    // The last group is usually part full; an empty list yields no group, so Apaga runs no
    // statement and returns 0.
    if (!lote.isEmpty()) lotes << lote;
    return lotes;
}

int TBufferEventos::Apaga(dados::TAcessoBD& acesso, int idPainel, const QList<int>& ids) {
    int apagados = 0;
    for (const QList<int>& lote : Lotes(ids)) {
        QStringList marcas;
        // The panel's value comes first because its mark is first in the statement.
        QVariantList valores{idPainel};
        for (int id : lote) {
            marcas << QStringLiteral("?");
            valores << id;
        }
        apagados += acesso.ExecutaSQL(
            QStringLiteral("delete from BUFFER_EVENTOS where ID_PAINEL = ? and ID_BUFFER_EVENTOS in (%1)")
                .arg(marcas.join(',')),
            valores);
    }
    return apagados;
}

QString TBufferEventos::Pergunta(int quantidade) {
    return quantidade == 1 ? QStringLiteral("Tem certeza que quer apagar este evento?")
                           : QStringLiteral("Tem certeza que quer apagar estes %1 eventos?").arg(quantidade);
}

}  // namespace programador
