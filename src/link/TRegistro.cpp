/*
 * Keeps one table row in memory and turns it into an insert or an update. Localiza or Insere has
 * to come before a value is set, and Grava picks the statement by the state they left. Table and
 * column names are joined into the SQL text, while values are bound.
 */
#include "link/TRegistro.h"

#include <QStringList>
#include <stdexcept>

#include "data/KRVUtils.h"

namespace enlace {

using namespace dados;

TRegistro::TRegistro(TDefinicaoTabela definicao) : m_definicao(std::move(definicao)) {}

bool TRegistro::Localiza(TAcessoBD& acesso, const QString& coluna, const QVariant& valor) {
    Fecha();
    const TClientDataSet linhas = acesso.ExecutaLeitura(
        "select first 1 * from " + m_definicao.tabela + " where " + coluna + " = ? order by " + m_definicao.chave,
        {valor});
    if (linhas.IsEmpty()) return false;
    // Goes straight to m_valores instead of through setValor, so columns just read do not count as
    // changed.
    for (const QString& campo : linhas.Campos()) m_valores.insert(campo.toUpper(), linhas.Valor(0, campo));
    m_estado = TEstado::Editando;
    return true;
}

void TRegistro::Insere() {
    Fecha();
    m_estado = TEstado::Inserindo;
}

void TRegistro::Fecha() {
    m_estado = TEstado::Fechado;
    m_valores.clear();
    m_alterados.clear();
}

void TRegistro::setValor(const QString& coluna, const QVariant& valor) {
    if (m_estado == TEstado::Fechado) throw std::logic_error("no row to set " + coluna.toStdString() + " in");
    m_valores.insert(coluna.toUpper(), valor);
    // A column counts as changed once set, even to the value it already had.
    m_alterados.insert(coluna.toUpper());
}

void TRegistro::setValores(const QVariantMap& valores) {
    for (auto it = valores.begin(); it != valores.end(); ++it) setValor(it.key(), it.value());
}

void TRegistro::Grava(TAcessoBD& acesso) {
    const QString chave = m_definicao.chave.toUpper();
    if (m_estado == TEstado::Inserindo) {
        if (Valor(chave).isNull()) {
            const TClientDataSet gerado =
                acesso.ExecutaLeitura("select gen_id(" + m_definicao.gerador + ", 1) as ID from rdb$database");
            // Set before the column list is taken, so that the new key is part of the insert.
            setValor(chave, gerado.Valor(0, "ID"));
        }
        // QVariantMap gives keys and values in the same ascending order, which pairs each marker
        // with its column.
        const QStringList colunas = m_valores.keys();
        acesso.ExecutaSQL(krv::InsertInto(m_definicao.tabela, colunas.join(", "), krv::Marcadores(colunas.size())),
                          m_valores.values());
    } else if (m_estado == TEstado::Editando) {
        QStringList atribuicoes;
        QVariantList valores;
        // The set has no fixed order, but both lists grow in the same pass and stay paired: with A
        // and B changed, the markers take their two values and then the key for the where clause.
        for (const QString& coluna : m_alterados) {
            if (coluna == chave) continue;
            atribuicoes << coluna + " = ?";
            valores << m_valores.value(coluna);
        }
        if (atribuicoes.isEmpty()) return;
        valores << Valor(chave);
        acesso.ExecutaSQL(krv::UpdateSQL(m_definicao.tabela, atribuicoes.join(", "), chave + " = ?"), valores);
    } else {
        throw std::logic_error("no row of " + m_definicao.tabela.toStdString() + " to post");
    }
    // Reached only when the statement did not throw; otherwise the state and the changes stay for
    // another Grava.
    m_estado = TEstado::Editando;
    m_alterados.clear();
}

}  // namespace enlace
