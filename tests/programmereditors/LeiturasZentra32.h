#pragma once

#include <QList>

#include "sim/SimPainelProgramacao.h"

// The blocks each Zentra 32 page reads, by page (every flagged block brings
// the next); the events page reads none.
inline const QList<QList<int>> kLeiturasZentra32 = {
    {25, 30, 62},
    {64, 66, 68, 70, 80, 82, 84, 86, 88, 90},
    {32, 34, 36, 38, 48, 50, 52, 54, 56, 58},
    {18},
    {20, 22},
    {14, 15, 17},
    {2, 4, 6, 8, 10, 12, 26, 46, 62, 76, 78, 100, 102},
    {60},
    {23, 28, 44},
};

// The frames a simulated panel took: the blocks of those of one command
// since the last look.
class QuadrosRecebidos {
public:
    QList<int> blocos(const sim::SimPainelProgramacao& painel, quint8 comando) {
        QList<int> lista;
        for (const QByteArray& q : painel.quadrosRecebidos.mid(m_vistos))
            if (q.size() > 2 && quint8(q[1]) == comando) lista << quint8(q[2]);
        m_vistos = painel.quadrosRecebidos.size();
        return lista;
    }

private:
    qsizetype m_vistos = 0;
};
