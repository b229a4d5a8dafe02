#pragma once

#include <QtGlobal>

namespace sim {

// A device's sequence counter: incremented before use, so the first frame gets
// 1; after 255 comes 0.
class Sequencia {
public:
    quint8 proxima() { return ++m_valor; }
    quint8 atual() const { return m_valor; }

private:
    quint8 m_valor = 0;
};

}  // namespace sim
