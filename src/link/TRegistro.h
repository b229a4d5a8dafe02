#pragma once

#include <QSet>
#include <QString>
#include <QVariantMap>

#include "data/TAcessoBD.h"

namespace enlace {

// A table whose rows the data module edits one at a time, with the key column
// and the generator that gives a new row its key.
struct TDefinicaoTabela {
    QString tabela;
    QString chave;
    QString gerador;
};

// One row of a table being edited or inserted, by column name (names are
// matched without regard to case). Nothing reaches the database before Grava.
class TRegistro {
public:
    enum class TEstado { Fechado, Editando, Inserindo };

    explicit TRegistro(TDefinicaoTabela definicao);

    TEstado Estado() const { return m_estado; }
    const TDefinicaoTabela& Definicao() const { return m_definicao; }

    // Reads the first row whose `coluna` equals `valor` and edits it; false
    // (and closed) when there is none.
    bool Localiza(dados::TAcessoBD& acesso, const QString& coluna, const QVariant& valor);
    // A new row without values, to be inserted by Grava.
    void Insere();
    void Fecha();

    QVariant Valor(const QString& coluna) const { return m_valores.value(coluna.toUpper()); }
    QString Texto(const QString& coluna) const { return Valor(coluna).toString(); }
    void setValor(const QString& coluna, const QVariant& valor);
    void setValores(const QVariantMap& valores);

    // Posts the row and keeps editing it: a new row gets its key from the
    // generator (unless one was set) and all its values; an edited row writes
    // the columns changed since it was read, by its key.
    void Grava(dados::TAcessoBD& acesso);

private:
    TDefinicaoTabela m_definicao;
    TEstado m_estado = TEstado::Fechado;
    QVariantMap m_valores;
    QSet<QString> m_alterados;
};

}  // namespace enlace
