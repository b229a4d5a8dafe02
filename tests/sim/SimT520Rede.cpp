/*
 * Puts the simulated module on the network: whatever each read brings goes uncut to the module,
 * and its answers leave through the spaced writer.
 */
#include "sim/SimT520Rede.h"

#include "sim/MensagensAntigas.h"

namespace sim {

SimT520Rede::SimT520Rede(SimT520& modulo, QByteArray id6, int pausaMs, QObject* parent)
    : SimConexao(parent),
      m_modulo(modulo),
      m_id6(std::move(id6)),
      m_escrita([this](const QByteArray& b) { enviar(b); }, pausaMs) {
    // The module is held by reference, so it must outlive this object.
    connect(this, &SimConexao::respostaRecebida, this,
            [this](const QByteArray& bytes) { m_escrita.envia(m_modulo.recebe(bytes)); });
}

QByteArray SimT520Rede::identificar() {
    const QByteArray id = montarIdentificacaoModulo(TipoModuloAntigo::Dorvex, m_id6);
    enviar(id);
    return id;
}

// Whatever arrives is the module's to read, as it arrives.
Corte SimT520Rede::cortar(const QByteArray& dados, bool) const { return {{dados}, dados.size()}; }

}  // namespace sim
