#pragma once

#include "sim/MensagensSoftware.h"
#include "sim/QuadrosNovos.h"
#include "sim/Sequencia.h"
#include "sim/SimConexao.h"

namespace sim {

// A client of the receiver's programmer port: the panel programmer, the module
// programmer, the outside new-protocol programmer or the smartphone app.
class SimProgramador : public SimConexao {
    Q_OBJECT

public:
    explicit SimProgramador(TipoProgramador tipo = TipoProgramador::Painel, QObject* parent = nullptr);

    TipoProgramador tipo() const { return m_tipo; }

    // Each sends its message and answers the bytes sent.
    // "RAPIX" or "PROGRA"; the outside programmer and the app send nothing.
    QByteArray saudar();
    // 0xCD for the module programmer, 0xCC for the others.
    QByteArray consultarOnLine(const QByteArray& id);
    // A frame for the device `id`: the panel programmer's form (0xB3, first byte
    // of the frame set to 0xB3) or the module programmer's (0xB4, unchanged).
    QByteArray enviarQuadroPara(const QByteArray& id, const QByteArray& quadro);
    QByteArray reenviar();  // 0xA9
    // A relay frame for the device `id` carrying an inner frame with the given
    // data: inner CMD "7" for the app, "C" for the others. Both frames take the
    // next number of this client's sequence counter.
    QByteArray enviarRelay(const QByteArray& id, const QByteArray& dadosInternos);
    QByteArray enviarKeepAlive();

protected:
    Corte cortar(const QByteArray& dados, bool fimDosDados) const override;

private:
    QByteArray enviarMensagem(const QByteArray& mensagem);

    TipoProgramador m_tipo;
    Sequencia m_sequencia;
};

}  // namespace sim
