#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "data/TDispositivo.h"

namespace rx {

// Rows of CLIENTE read ahead by key, many in one read, for the
// identifications of the batch about to be handled: each identification
// takes the rows of its keys (which then leave the table: a second
// identification of the same device in the batch reads its row again), and
// knows without a statement of its own whether its device exists. A key that
// was not read ahead tells nothing.
class TDispositivosLidos {
public:
    enum class TAchado { NaoLido, Existe, NaoExiste };

    TDispositivosLidos() = default;
    // chaves: the keys read; linhas: the rows found, by key.
    TDispositivosLidos(const QStringList& chaves, QHash<QString, dados::TDispositivo> linhas);

    // Adds another read's keys and rows.
    void Junta(const TDispositivosLidos& outra);
    void Limpa();
    bool Vazia() const { return m_lidas.isEmpty(); }

    // The row of chave, else of derivada (the key a new device of the
    // identification would get), into linha; NaoLido unless both were read.
    TAchado Toma(const QString& chave, const QString& derivada, dados::TDispositivo& linha);

private:
    QSet<QString> m_lidas;
    QHash<QString, dados::TDispositivo> m_linhas;
};

}  // namespace rx
