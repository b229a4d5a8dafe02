#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

#include "data/TDispositivo.h"
#include "data/TEvento.h"
#include "data/TEventoDao.h"
#include "receiver/TQuadroEvento.h"

namespace rx {

class IContextoMotor;
class TControleGravacao;
class TControleIdentificacao;
class TControleKeepAlive;
class TDicionarioEventos;

// The new protocol's frames: identifications (handed to the identification),
// events, keep-alives, status frames and the answers of devices to commands.
class TControleProtocoloNovo {
public:
    TControleProtocoloNovo(IContextoMotor& contexto, TControleGravacao& gravacao, TControleKeepAlive& keepAlive,
                           TDicionarioEventos& textos, TControleIdentificacao& identificacao);

    // One frame other than the software clients': the reply, and in
    // textoSoftware the text for the software clients ("{" after an
    // identification or a status frame, a device's answer unchanged).
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<dados::TDispositivo>& slot, const QByteArray& quadro,
                                             QByteArray& textoSoftware);

private:
    QByteArray ProcessarEventoNovoProtocolo(const std::shared_ptr<dados::TDispositivo>& d, const QByteArray& quadro);
    std::optional<dados::TEvento> EventoNovoProtocolo(const dados::TDispositivo& d, const TQuadroEvento& quadro);
    bool GravaEventoNovoProtocolo(const std::shared_ptr<dados::TDispositivo>& d, dados::TEvento& evento,
                                  const QString& numero);
    void RegistraEstadoDoEvento(dados::TDispositivo& d, const TQuadroEvento& evento);
    QByteArray ProcessarKeepAliveNovoProtocolo(dados::TDispositivo& d, const QByteArray& quadro);
    bool ProcessarStatusNovoProtocolo(dados::TDispositivo& d, const QByteArray& quadro);

    IContextoMotor& m_contexto;
    TControleGravacao& m_gravacao;
    TControleKeepAlive& m_keepAlive;
    TDicionarioEventos& m_textos;
    TControleIdentificacao& m_identificacao;
    dados::TEventoAction m_eventos;
};

}  // namespace rx
