#pragma once

#include <QByteArray>
#include <QList>
#include <QTimer>
#include <functional>

namespace sim {

// Writes pieces one after another with a pause between them, so that a
// reader gets each in a read of its own.
class EscritaEspacada {
public:
    EscritaEspacada(std::function<void(const QByteArray&)> escreve, int pausaMs);

    void envia(const QList<QByteArray>& pedacos);
    bool vazia() const { return m_fila.isEmpty(); }

private:
    void proximo();

    std::function<void(const QByteArray&)> m_escreve;
    QList<QByteArray> m_fila;
    QTimer m_pausa;
};

}  // namespace sim
