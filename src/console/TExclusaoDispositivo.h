#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "console/IMensagens.h"
#include "console/TClienteReceptor.h"

namespace console {

// Deleting a device from the device list: after the operator confirms, the
// receiver is told to disconnect the device (when the disconnect of its
// protocol is enabled: an on-line device, a user with that right, no command
// waiting), and the row is deleted 500 ms later, so that the disconnect is
// handled first.
class TExclusaoDispositivo : public QObject {
    Q_OBJECT

public:
    static constexpr int AtrasoExclusaoMs = 500;
    static const QString Pergunta;  // "Deseja mesmo excluir esse registro?"

    using TApagar = std::function<bool(const QString& id)>;

    TExclusaoDispositivo(TClienteReceptor& cliente, IMensagens& mensagens, TApagar apagar,
                         int atrasoMs = AtrasoExclusaoMs, QObject* parent = nullptr);

    // status: the device's STATUS; acesso: the user's access string.
    void Apagar(const TDispositivoComandado& dispositivo, const QString& status, const QString& acesso);

private:
    TClienteReceptor& m_cliente;
    IMensagens& m_mensagens;
    TApagar m_apagar;
    int m_atrasoMs;
};

}  // namespace console
