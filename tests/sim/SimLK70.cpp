#include "sim/SimLK70.h"

namespace sim {

QList<QByteArray> SimLK70::recebe(const QByteArray& bytes) const {
    QList<QByteArray> saida;
    for (char c : bytes)
        if (quint8(c) == 0xBB) saida << QByteArray("KRV") + char(modelo) + senhaMestre;
    return saida;
}

}  // namespace sim
