#pragma once

#include <QString>

#include "data/TConfigArquivoIni.h"
#include "data/TConfiguracoes.h"
#include "data/TEventoDao.h"
#include "data/TEventosInternos.h"
#include "receiver/IMotorMensagens.h"
#include "receiver/TControleGravacao.h"
#include "receiver/TControleIdentificacao.h"
#include "receiver/TControleKeepAlive.h"
#include "receiver/TControleProtocoloAntigo.h"
#include "receiver/TControleProtocoloNovo.h"
#include "receiver/TDicionarioEventos.h"

namespace rx {

class IContextoMotor;

// The receiver's message engine: the settings and the internal-event
// settings, and the handling of every message a device or a software client
// sends, by its collaborators: identification, the old and the new protocol,
// the keep-alive restorations, the dictionary of event texts and the stores.
//
// Messages are handled inside the data module's transaction of their batch:
// what is stored is committed together and the replies wait for that commit.
// A step whose failure must undo what the message stored before it leaves by
// an exception, which rolls the batch back (it then runs message by message).
class TControle : public IMotorMensagens {
public:
    // Reads the settings and fills the dictionary of event texts, on the
    // context's access object. Database failures reach the caller.
    explicit TControle(IContextoMotor& contexto);
    // Sets every device off line again, once reception has started.
    ~TControle() override;

    // Stores the start-up internal event and sets every device off line; once.
    void IniciaRecepcao() override;

    void AtualizaIPOrigem(const QString& endereco) override { FIPOrigem = endereco; }
    QByteArray CreateNewDevice(std::shared_ptr<dados::TDispositivo>& dispositivo, const QByteArray& mensagem,
                               QByteArray& status) override {
        return m_identificacao.CreateNewDevice(dispositivo, mensagem, status);
    }
    QByteArray processaMensagem(std::shared_ptr<dados::TDispositivo>& dispositivo, const QByteArray& mensagem,
                                QByteArray& status) override {
        return m_protocoloAntigo.processaMensagem(dispositivo, mensagem, status);
    }
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<dados::TDispositivo>& dispositivo,
                                             const QByteArray& quadro, QByteArray& textoSoftware) override {
        return m_protocoloNovo.processaMensagemNovoProtocolo(dispositivo, quadro, textoSoftware);
    }
    QByteArray RespostaBloqueado(const dados::TDispositivo& dispositivo, const QByteArray& quadro) override;

    quint16 PortaDispositivos() const override;
    quint16 PortaProgramador() const override;
    void RecarregaConfiguracoes() override;
    // The rows of EVENTOS_EXTERNOS are read again at the next event.
    void EventosExternosMudaram() override { m_textos.EventosExternosMudaram(); }
    void EsqueceUltimosEventos() override { m_gravacao.EsqueceUltimosEventos(); }

    void SetObserverDispositivo(dados::IDispositivoListener* observador) override {
        m_keepAlive.SetObserverDispositivo(observador);
    }

    bool GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI = {}, const QString& MAC = {},
                            const QString& Nome = {}, const QString& Conta = {}) override {
        return m_gravacao.GerarEventoInterno(tipo, IMEI, MAC, Nome, Conta);
    }
    void MarcaOnLine(dados::TDispositivo& d) override { m_gravacao.MarcaOnLine(d); }
    // A replica client took the event with this id over (TControleGravacao).
    void ConfirmaReplicacao(const dados::TDispositivo& dispositivo, const QString& ID) {
        m_gravacao.ConfirmaReplicacao(dispositivo, ID);
    }

private:
    IContextoMotor& m_contexto;
    dados::TConfiguracoesAction m_configuracoes;
    dados::TEventoAction m_eventos;
    dados::TConfigArquivoIni FConfigArqIni;
    dados::TConfiguracoes FConfig;
    dados::TEventosInternos FEventosInternos;
    QString FIPOrigem;
    bool m_recebendo = false;  // IniciaRecepcao has run

    TControleGravacao m_gravacao;
    TDicionarioEventos m_textos;
    TControleKeepAlive m_keepAlive;
    TControleIdentificacao m_identificacao;
    TControleProtocoloAntigo m_protocoloAntigo;
    TControleProtocoloNovo m_protocoloNovo;
};

}  // namespace rx
