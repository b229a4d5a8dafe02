/*
 * Drives the data module's shared events query for one client, keeping only the sort order and the
 * ordered column itself. Opening and sorting both set the statement again through reabreNaOrdem,
 * while rows are handled by their event id whenever the order may change.
 */
#include "programmer/editors/TListaBufferEventos.h"

#include "link/TDM.h"

namespace programador {

namespace {

const QString kId = QStringLiteral("ID_BUFFER_EVENTOS");

}  // namespace

TListaBufferEventos::TListaBufferEventos(enlace::TDM& dm) : m_dm(dm) {}

const enlace::TConsulta& TListaBufferEventos::Consulta() const { return m_dm.qryBuffer; }

int TListaBufferEventos::idPainel() const { return m_dm.DtSetPainel.Valor("ID_PAINEL").toInt(); }

int TListaBufferEventos::idEvento(int linha) const { return m_dm.qryBuffer.Dados().Inteiro(linha, kId); }

// The statement always names this client: the data module's query may still
// hold another client's from an earlier editor.
void TListaBufferEventos::reabreNaOrdem() {
    m_dm.qryBuffer.setSQL(m_ordem.sql(), {idPainel()});
    m_dm.qryBuffer.Abre(m_dm.Acesso());
}

void TListaBufferEventos::Abre() {
    reabreNaOrdem();
    m_dm.qryBuffer.Ultimo();
}

void TListaBufferEventos::Fecha() { m_dm.qryBuffer.Fecha(); }

void TListaBufferEventos::setLinhaAtual(int linha) { m_dm.qryBuffer.setAtual(linha); }

void TListaBufferEventos::OrdenaPorColuna(int coluna) {
    const auto colunas = TBufferEventos::Colunas();
    if (coluna < 0 || coluna >= int(colunas.size())) return;
    // Row numbers change with the new order, so the current event is remembered by id and looked
    // up after reopening; -1 stands for no current row.
    const int atual = m_dm.qryBuffer.Atual() < 0 ? -1 : idEvento(m_dm.qryBuffer.Atual());
    m_ordem.ordenaPor(QLatin1String(colunas[coluna].coluna));
    reabreNaOrdem();
    for (int i = 0; i < m_dm.qryBuffer.RecordCount(); ++i)
        if (idEvento(i) == atual) m_dm.qryBuffer.setAtual(i);
    m_colunaOrdenada = coluna;
}

int TListaBufferEventos::Apaga(const QList<int>& linhas) {
    QList<int> ids;
    // Rows become ids before anything is deleted. The list is not reopened here, so the caller
    // follows with Reabre.
    for (int linha : linhas) ids << idEvento(linha);
    return TBufferEventos::Apaga(m_dm.Acesso(), idPainel(), ids);
}

void TListaBufferEventos::Reabre() { m_dm.ReabreDataSet(m_dm.qryBuffer); }

}  // namespace programador
