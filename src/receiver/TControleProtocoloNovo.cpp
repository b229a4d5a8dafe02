#include "receiver/TControleProtocoloNovo.h"

#include <cxxabi.h>

#include "data/TAcessoBD.h"
#include "data/TmtCheck.h"
#include "platform/TPersistencia.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TBlocoStatus.h"
#include "receiver/TComando.h"
#include "receiver/TControleGravacao.h"
#include "receiver/TControleIdentificacao.h"
#include "receiver/TControleKeepAlive.h"
#include "receiver/TDicionarioEventos.h"
#include "receiver/TRespostasDispositivo.h"
#include "receiver/TextosReceptor.h"

namespace rx {

using namespace dados;

namespace {

constexpr int TamanhoMinimoQuadro = 5;  // '{', LEN, SEQ, CMD, XOR

QString LinhaHex(const QByteArray& dados) { return QString::fromLatin1(platform::TPersistencia::linhaHex(dados)); }

QString NomeDaClasse(const std::exception& e) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado);
    const QString texto = QString::fromLatin1(estado == 0 && nome ? nome : typeid(e).name());
    std::free(nome);
    return texto;
}

}  // namespace

TControleProtocoloNovo::TControleProtocoloNovo(IContextoMotor& contexto, TControleGravacao& gravacao,
                                               TControleKeepAlive& keepAlive, TDicionarioEventos& textos,
                                               TControleIdentificacao& identificacao)
    : m_contexto(contexto),
      m_gravacao(gravacao),
      m_keepAlive(keepAlive),
      m_textos(textos),
      m_identificacao(identificacao),
      m_eventos(contexto.Acesso()) {}

// One frame of the new protocol.
QByteArray TControleProtocoloNovo::processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>& slot,
                                                                 const QByteArray& quadro, QByteArray& textoSoftware) {
    textoSoftware.clear();
    if (quadro.size() < TamanhoMinimoQuadro) return {};
    const char cmd = quadro[3];
    if (cmd == '!' || cmd == '*') {
        textoSoftware = "{";
        return m_identificacao.CreateNewDeviceProtocoloNovo(slot, quadro);
    }
    if (!slot) {
        m_contexto.registrarLogErro("Quadro de conexão não identificada descartado: " + LinhaHex(quadro));
        return {};
    }
    m_keepAlive.RestauraKeepAlive(slot);
    switch (cmd) {
        case TComando::CmdEvento: return ProcessarEventoNovoProtocolo(slot, quadro);
        case TComando::CmdKeepAlive: return ProcessarKeepAliveNovoProtocolo(*slot, quadro);
        case TComando::CmdStatus:
            if (ProcessarStatusNovoProtocolo(*slot, quadro)) textoSoftware = "{";
            return {};
        default:  // a device's answer to a command, for the software clients
            textoSoftware = quadro;
            return {};
    }
}

// An event frame: stored once, acknowledged once stored (the acknowledgement
// leaves with the batch's commit). A repeat of the last stored number is
// acknowledged and dropped; an event that can never be stored is logged and
// acknowledged as a repeat would be; one whose store failed is not
// acknowledged, so the device sends it again.
QByteArray TControleProtocoloNovo::ProcessarEventoNovoProtocolo(const std::shared_ptr<TDispositivo>& d,
                                                                const QByteArray& quadro) {
    const std::optional<TQuadroEvento> quadroEvento = TQuadroEvento::Ler(quadro);
    if (!quadroEvento) {
        m_contexto.registrarLogErro("Quadro de evento de tamanho inválido descartado: " + LinhaHex(quadro));
        return {};
    }
    if (!d->IsOnline()) d->setStatus(TDispositivo::ON_LINE);
    const QString numero = quadroEvento->Numero();
    const QByteArray confirmacao = TComando::montarComandoRespostaEvento(quadro);
    std::optional<TEvento> evento;
    try {
        if (m_gravacao.UltimoEventoGravado(*d) == numero) {
            m_contexto.registrarLogErro("Repetição de evento, evento foi descartado [" + numero + "]");
            m_gravacao.RepeticaoDe(*d);
            return confirmacao;
        }
        evento = EventoNovoProtocolo(*d, *quadroEvento);
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro("Exception class name = " + NomeDaClasse(e) + " " +
                                    "Exception message = " + QString::fromLocal8Bit(e.what()));
        RegistraEstadoDoEvento(*d, *quadroEvento);
        return {};
    }
    const bool confirmar = !evento || GravaEventoNovoProtocolo(d, *evento, numero);
    RegistraEstadoDoEvento(*d, *quadroEvento);
    return confirmar ? confirmacao : QByteArray();
}

// The event of a frame, with its text and forwarding from EVENTOS_EXTERNOS
// where the code is there; none, logged with the frame's bytes, when its
// fields fail the event's character checks.
std::optional<TEvento> TControleProtocoloNovo::EventoNovoProtocolo(const TDispositivo& d, const TQuadroEvento& quadro) {
    const QString codigo = quadro.Codigo();
    const std::optional<TEventosExternos> externo = m_textos.EventoExterno(codigo);
    const QString texto = externo ? externo->Descricao() : m_textos.Descricao(codigo);
    try {
        TEvento evento = quadro.Evento(d, texto);
        evento.setHab_Enviar(externo ? externo->Enviar() : true);
        return evento;
    } catch (const EmtCheckFailed& e) {
        m_contexto.registrarLogErro(QString("Evento inválido de %1 confirmado e descartado (%2): %3")
                                        .arg(d.ID_Produto(), e.message(), LinhaHex(quadro.quadro)));
        return std::nullopt;
    }
}

// Stores the event and the device's last event number together, in one
// statement of the batch's transaction: both or neither (an event stored
// without its number would be stored again on a resend). A failure is logged
// and answered false.
bool TControleProtocoloNovo::GravaEventoNovoProtocolo(const std::shared_ptr<TDispositivo>& d, TEvento& evento,
                                                      const QString& numero) {
    try {
        m_eventos->criarComNovoID(evento, TEventoDao::TMarcaUltimoEvento{d->ID_Produto(), numero});
    } catch (const std::exception& e) {
        RepassaDeadlock(m_contexto.Acesso());
        m_contexto.registrarLogErro(
            QString("Falha ao gravar o evento %1 [%2] de %3: %4")
                .arg(evento.CodEvento(), numero, d->ID_Produto(), QString::fromLocal8Bit(e.what())));
        return false;
    }
    m_gravacao.LembraUltimoEvento(d->ID_Produto(), numero);
    m_contexto.Acesso().AposConfirmar([d, numero] { d->setUltimoEvento(numero); });
    return true;
}

// The event's partition state applied; the device's state columns are
// written when they change, and a state out of the format is logged.
void TControleProtocoloNovo::RegistraEstadoDoEvento(TDispositivo& d, const TQuadroEvento& evento) {
    switch (evento.AplicaEstadoDoEvento(d)) {
        case TQuadroEvento::TEstadoDoEvento::Mudou: m_gravacao.Salva(d, true); break;
        case TQuadroEvento::TEstadoDoEvento::ForaDoFormato:
            m_contexto.registrarLogErro(
                QString("Estado de partição fora do formato ignorado (partição %1, estado %2) de %3")
                    .arg(BytesParaHex(evento.quadro.mid(12, 2)), BytesParaHex(ByteEm(evento.quadro, 22)),
                         d.ID_Produto()));
            break;
        case TQuadroEvento::TEstadoDoEvento::Igual:
        case TQuadroEvento::TEstadoDoEvento::SemParticao: break;
    }
}

QByteArray TControleProtocoloNovo::ProcessarKeepAliveNovoProtocolo(TDispositivo& d, const QByteArray& quadro) {
    if (!d.IsOnline() && !d.IsBlocked()) {
        d.setStatus(TDispositivo::ON_LINE);
        m_gravacao.Salva(d);
    }
    return TRespostasDispositivo::RespostaKeepAliveNovoProtocolo(d, quadro);
}

bool TControleProtocoloNovo::ProcessarStatusNovoProtocolo(TDispositivo& d, const QByteArray& quadro) {
    if (!TBlocoStatus::AplicaQuadroStatus(d, quadro)) {
        m_contexto.registrarLogErro(
            QString("Quadro de estado curto demais para %1 descartado: %2").arg(d.ID_Produto(), LinhaHex(quadro)));
        return false;
    }
    m_gravacao.Salva(d);
    return true;
}

}  // namespace rx
