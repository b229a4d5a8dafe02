/*
 * Works directly on the data module's qryTelaInicial and keeps no rows of its own, so the current
 * row and the order are shared with other users of that query. Sorting rewrites the query text, of
 * which only the first line is kept, and reads the old direction back from it. The current client
 * is then found again by its ID_PAINEL.
 */
#include "programmer/TListaClientes.h"

#include "link/TDM.h"

namespace programador {

namespace {

// The position in this table is the column number that sorting and the grid model use.
const TColunaLista kColunas[] = {
    {"ID_PAINEL", "N do Cliente"},
    {"ID_GRUPO", ""},
    {"CAD_NOME_CLIENTE", "Nome do Cliente"},
    {"COM_CONTA_PARTICAO_A", "Conta Partição A"},
    {"COM_CONTA_PARTICAO_B", "Conta Partição B"},
    {"COM_CONTA_PARTICAO_C", "Conta Partição C"},
    {"COM_CONTA_PARTICAO_D", "Conta Partição D"},
    {"PRODUTO", "Tipo do Produto"},
    {"CAD_FONE_DISCAR_PAINEL", "Fone do Produto"},
};

// The rows that hang on a client, deleted before it.
const char* const kDependentes[] = {"KRV_USE_COM", "KRV_ENDERECO", "BUFFER_EVENTOS", "SENSOR"};

const QString kOrdem = "order by ";

}  // namespace

std::span<const TColunaLista> ColunasLista() { return kColunas; }

int ColunaDoCampo(const QString& campo) {
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        if (campo.compare(QLatin1String(kColunas[i].campo), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TListaClientes::TListaClientes(enlace::TDM& dm) : m_dm(dm) {}

void TListaClientes::Abre() { m_dm.AbreTelaInicial(); }

const enlace::TConsulta& TListaClientes::Consulta() const { return m_dm.qryTelaInicial; }

bool TListaClientes::Vazia() const { return m_dm.qryTelaInicial.RecordCount() == 0; }

int TListaClientes::IdPainelAtual() const { return m_dm.qryTelaInicial.Valor("ID_PAINEL").toInt(); }

void TListaClientes::setLinhaAtual(int linha) { m_dm.qryTelaInicial.setAtual(linha); }

bool TListaClientes::Ascendente() const {
    return m_dm.qryTelaInicial.SQL().section('\n', 0, 0).toUpper().endsWith(" ASC");
}

void TListaClientes::OrdenaPorColuna(int coluna) {
    if (coluna < 0 || coluna >= int(std::size(kColunas))) return;
    // Taken before the reopening, after which the old row position may belong to another client.
    const int idPainel = IdPainelAtual();
    const QString antigo = m_dm.qryTelaInicial.SQL().section('\n', 0, 0);
    const qsizetype posicao = antigo.indexOf(kOrdem, 0, Qt::CaseInsensitive);
    const QString ordem = posicao < 0 ? QString() : antigo.mid(posicao + kOrdem.size());
    QString sql = posicao < 0 ? antigo + " " + kOrdem : antigo.left(posicao + kOrdem.size());
    // A text ending in "order by ID_PAINEL asc", sorted by column 2, ends in "order by
    // CAD_NOME_CLIENTE desc". Without an order, or without a direction, the result is ascending.
    sql += QLatin1String(kColunas[coluna].campo) + (ordem.endsWith(" asc") ? " desc" : " asc");
    m_dm.qryTelaInicial.setSQL(sql);
    m_dm.ReabreDataSet(m_dm.qryTelaInicial);
    voltaAoCliente(idPainel);
    m_colunaOrdenada = coluna;
}

void TListaClientes::ApagaCliente(int idPainel) {
    dados::TAcessoBD& acesso = m_dm.Acesso();
    // A table name cannot be a bound parameter, so it is put into the text from the fixed list,
    // while the ID is bound. An exception leaving the transaction skips the reopening below.
    acesso.EmTransacao([&] {
        for (const char* tabela : kDependentes)
            acesso.ExecutaSQL(QString("delete from %1 where ID_PAINEL = ?").arg(QLatin1String(tabela)), {idPainel});
        acesso.ExecutaSQL("delete from KRV_PAINEL where ID_PAINEL = ?", {idPainel});
    });
    m_dm.ReabreDataSet(m_dm.qryTelaInicial);
    m_dm.ContaPaineisGrupo(2);
}

void TListaClientes::voltaAoCliente(int idPainel) {
    const dados::TClientDataSet& linhas = m_dm.qryTelaInicial.Dados();
    // When the client is no longer listed, the row set by the reopening stays current.
    for (int i = 0; i < linhas.RecordCount(); ++i)
        if (linhas.Inteiro(i, "ID_PAINEL") == idPainel) return m_dm.qryTelaInicial.setAtual(i);
}

}  // namespace programador
