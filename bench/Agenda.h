#pragma once

#include <QtGlobal>
#include <functional>
#include <queue>
#include <vector>

// What a worker's devices have to do later (reconnect, send a keep-alive, give
// up waiting), in time order. Entries are never removed: a device checks on
// its turn that the entry is still the one it expects, and ignores it
// otherwise. One timer of the worker walks this list, so thousands of devices
// need no timer each.
namespace bench {

enum class TipoAgenda : quint8 { Reconectar, KeepAlive, Prazo };

class Agenda {
public:
    void agenda(qint64 quandoMs, quint32 indice, TipoAgenda tipo) { m_fila.push({quandoMs, indice, tipo}); }

    // Every entry due at agoraMs, oldest first.
    void vencidos(qint64 agoraMs, const std::function<void(quint32, TipoAgenda, qint64)>& trata) {
        while (!m_fila.empty() && m_fila.top().quando <= agoraMs) {
            const Entrada e = m_fila.top();
            m_fila.pop();
            trata(e.indice, e.tipo, e.quando);
        }
    }

private:
    struct Entrada {
        qint64 quando;
        quint32 indice;
        TipoAgenda tipo;
        bool operator>(const Entrada& outra) const { return quando > outra.quando; }
    };
    std::priority_queue<Entrada, std::vector<Entrada>, std::greater<>> m_fila;
};

}  // namespace bench
