#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace enlace {

// An in-memory table of wireless devices (not stored in the database): rows
// by column name and a current row. While `EditarAtual` is set, a write
// changes the current row instead of appending one.
class TTabelaDispositivos {
public:
    static constexpr int kLarguraTexto = 20;  // every text column

    explicit TTabelaDispositivos(QStringList colunas);

    bool EditarAtual = false;

    // Writes a whole row at once (texts cut to their width) and makes the
    // first row current. A column the table lacks is refused before anything
    // changes.
    void Grava(const QVariantMap& linha);
    void Esvazia();

    int Quantidade() const { return static_cast<int>(m_linhas.size()); }
    const QVariantMap& Linha(int i) const { return m_linhas.at(i); }
    int Atual() const { return m_atual; }
    void setAtual(int linha) { m_atual = linha; }

private:
    QStringList m_colunas;
    QList<QVariantMap> m_linhas;
    int m_atual = -1;
};

}  // namespace enlace
