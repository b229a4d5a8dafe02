#pragma once

#include <QHash>
#include <QString>

#include "data/Configuracoes.h"
#include "data/ConfigArquivoIni.h"
#include "data/Evento.h"
#include "data/EventosInternos.h"
#include "receiver/IMotorMensagens.h"

class TdmLocal;

// The internal events the receiver raises, with the text each is stored under.
enum class TDescricaoEventosInternos {
    intCliente_Desconectado_Servidor,
    intReset_Sistema,
    intRestauracao_Keep_Alive,
    intFalha_Keep_Alive,
    intIMEI_Pendente,
};

// The receiver's message engine: the settings, the internal-event settings,
// the dictionary of event texts, and the handling of every message a device
// or a software client sends.
class TControle : public IMotorMensagens {
public:
    // Reads the settings, stores the start-up internal event, sets every
    // device off line and fills the dictionary of event texts. Database
    // failures reach the caller.
    explicit TControle(TdmLocal& dm);
    // Sets every device off line again.
    ~TControle() override;

    void AtualizaIPOrigem(const QString& endereco) override { FIPOrigem = endereco; }
    QByteArray CreateNewDevice(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& mensagem,
                               QByteArray& status) override;
    QByteArray processaMensagem(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& mensagem,
                                QByteArray& status) override;
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro,
                                             QByteArray& textoSoftware, TConexao& conexao) override;
    QByteArray RespostaBloqueado(const QByteArray& quadro) override;

    quint16 PortaDispositivos() const override;
    quint16 PortaProgramador() const override;
    void RecarregaConfiguracoes() override;

    // The text of an event code: EVENTOS_EXTERNOS's where it has the code,
    // else the built-in one; empty for an unknown code.
    QString DescricaoEvento(const QString& codigo) const { return Dictionary_Eventos.value(codigo); }

    // Builds and stores an internal event; the device's data go with the
    // kinds that concern a device. A failure is logged and answered false.
    bool GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI = {}, const QString& MAC = {},
                            const QString& Nome = {}, const QString& Conta = {});
    // Stores a device's event unless its raw text repeats the device's
    // previous one (EventoAnterior; an empty or different text is stored); a
    // repeat still uses up an id. The device's previous text changes once the
    // event is committed. False when storing failed (logged).
    bool GravaEventoDispositivo(const std::shared_ptr<TDispositivo>& dispositivo, TEvento& evento);
    // Stores an event with a new id. False when storing failed (logged).
    bool GravaEvento(TEvento& evento);

    const TConfiguracoes& Config() const { return FConfig; }
    const TEventosInternos& EventosInternos() const { return FEventosInternos; }
    const QString& IPOrigem() const { return FIPOrigem; }

private:
    void PreencheVetorDescricaoEvento();
    bool armazena(TEvento& evento, bool gravar);

    TdmLocal& m_dm;
    QString FIPOrigem;
    TConfiguracoes FConfig;
    TEventosInternos FEventosInternos;
    TConfigArquivoIni FConfigArqIni;
    QHash<QString, QString> Dictionary_Eventos;
};
