#pragma once

#include "sim/EscritaEspacada.h"
#include "sim/SimConexao.h"
#include "sim/SimT520.h"

namespace sim {

// The simulated T520 on the receiver's device port: it identifies itself as
// a module of six characters and answers what the receiver passes on to it
// (the receiver's own replies, such as the release "+", mean nothing to it).
class SimT520Rede : public SimConexao {
    Q_OBJECT
public:
    SimT520Rede(SimT520& modulo, QByteArray id6, int pausaMs = 10, QObject* parent = nullptr);

    const QByteArray& chave() const { return m_id6; }
    // "!" and the six characters; answers the bytes sent.
    QByteArray identificar();

protected:
    Corte cortar(const QByteArray& dados, bool fimDosDados) const override;

private:
    SimT520& m_modulo;
    QByteArray m_id6;
    EscritaEspacada m_escrita;
};

}  // namespace sim
