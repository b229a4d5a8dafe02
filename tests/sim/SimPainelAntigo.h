#pragma once

#include <optional>

#include "sim/MensagensAntigas.h"
#include "sim/SimConexao.h"

namespace sim {

// An older panel (30-byte identification) or module (6-character identifier)
// on the receiver's device port.
class SimPainelAntigo : public SimConexao {
    Q_OBJECT

public:
    explicit SimPainelAntigo(const IdentificacaoPainelAntigo& identificacao = {}, QObject* parent = nullptr);
    SimPainelAntigo(TipoModuloAntigo tipo, const QByteArray& id6, QObject* parent = nullptr);

    bool isModulo() const { return m_modulo.has_value(); }
    bool isSelvura() const { return m_modulo == TipoModuloAntigo::Selvura; }
    // The device's key in the device table.
    QByteArray chave() const;
    const IdentificacaoPainelAntigo& identificacao() const { return m_identificacao; }

    // Each sends its message and answers the bytes sent.
    QByteArray identificar();
    // One "$" block (the SELVURA layout for a SELVURA module).
    QByteArray enviarEvento(const EventoAntigo& evento = {});
    // One "%" or 0xAC message carrying the blocks back to back.
    QByteArray enviarEventos(quint8 tipo, const QList<EventoAntigo>& eventos);
    QByteArray enviarKeepAlive();
    QByteArray pedirHora();
    // A module notice; a type announcement also changes the keep-alive reply
    // that the module gets from then on.
    QByteArray enviarAviso(AvisoModulo aviso);

    // Whether this device's keep-alive reply carries a byte after "@": panels,
    // and T520ORVEL and T520NOVO modules.
    bool keepAliveComByte() const { return m_keepAliveComByte; }
    // `resposta` acknowledges the event block `bloco` this device sent.
    bool isAckFor(const QByteArray& resposta, const QByteArray& bloco) const;

protected:
    Corte cortar(const QByteArray& dados, bool fimDosDados) const override;

private:
    QByteArray bloco(const EventoAntigo& evento) const;
    QByteArray enviarMensagem(const QByteArray& mensagem);

    IdentificacaoPainelAntigo m_identificacao;
    std::optional<TipoModuloAntigo> m_modulo;
    QByteArray m_id6;
    bool m_keepAliveComByte;
};

}  // namespace sim
