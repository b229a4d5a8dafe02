#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "data/Configuracoes.h"
#include "data/ConfigArquivoIni.h"
#include "data/DispositivoListener.h"
#include "data/Evento.h"
#include "data/EventoDao.h"
#include "data/EventosExternos.h"
#include "data/EventosInternos.h"
#include "receiver/IMotorMensagens.h"
#include "receiver/TIdentificacao.h"
#include "receiver/TMensagemAntiga.h"
#include "receiver/TQuadroEvento.h"

class IContextoMotor;

// The receiver's message engine: the settings, the internal-event settings,
// the dictionary of event texts, and the handling of every message a device
// or a software client sends.
//
// Messages are handled inside the data module's transaction of their batch:
// what is stored is committed together and the replies wait for that commit.
// A step whose failure must undo what the message stored before it leaves by
// an exception, which rolls the batch back (it then runs message by message).
class TControle : public IMotorMensagens {
public:
    // Reads the settings, stores the start-up internal event, sets every
    // device off line and fills the dictionary of event texts. Database
    // failures reach the caller.
    explicit TControle(IContextoMotor& contexto);
    // Sets every device off line again.
    ~TControle() override;

    void AtualizaIPOrigem(const QString& endereco) override { FIPOrigem = endereco; }
    QByteArray CreateNewDevice(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& mensagem,
                               QByteArray& status) override;
    QByteArray processaMensagem(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& mensagem,
                                QByteArray& status) override;
    QByteArray processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro,
                                             QByteArray& textoSoftware) override;
    QByteArray RespostaBloqueado(const TDispositivo& dispositivo, const QByteArray& quadro) override;

    // A new-protocol identification frame ('!' panel, '*' module) on any
    // connection: finds or creates the device when the connection has none,
    // applies the frame and answers the keep-alive reply with the release
    // flag (nothing for a pending device). A frame that cannot be applied
    // leaves the connection's device as it was and answers nothing.
    QByteArray CreateNewDeviceProtocoloNovo(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro);

    quint16 PortaDispositivos() const override;
    quint16 PortaProgramador() const override;
    void RecarregaConfiguracoes() override;
    // The rows of EVENTOS_EXTERNOS are read again at the next event.
    void EventosExternosMudaram() override { m_eventosExternos.reset(); }

    void SetObserverDispositivo(IDispositivoListener* observador) override { FObserverDispositivo = observador; }

    // The text of an event code: EVENTOS_EXTERNOS's where it has the code,
    // else the built-in one; empty for an unknown code.
    QString DescricaoEvento(const QString& codigo) const { return Dictionary_Eventos.value(codigo); }

    bool GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI = {}, const QString& MAC = {},
                            const QString& Nome = {}, const QString& Conta = {}) override;
    // Stores a device's event unless its raw text repeats the device's
    // previous one (EventoAnterior; an empty or different text is stored); a
    // repeat still uses up an id. The device's previous text changes once the
    // event is committed. With ultimo, the device's ULTIMO_EVENTO becomes it
    // in the same transaction, stored or not. False when storing failed
    // (logged).
    bool GravaEventoDispositivo(const std::shared_ptr<TDispositivo>& dispositivo, TEvento& evento,
                                const std::optional<QString>& ultimo = std::nullopt);
    // Stores an event with a new id. False when storing failed (logged).
    bool GravaEvento(TEvento& evento);
    // A replica client took the event with this id over: the event's mark of
    // the client's quota becomes "T". A missing event changes nothing; so does
    // a quota without a mark (outside 1..20) or an id that is no number, which
    // are logged.
    void ConfirmaReplicacao(const TDispositivo& dispositivo, const QString& ID);

    const TConfiguracoes& Config() const { return FConfig; }
    const TEventosInternos& EventosInternos() const { return FEventosInternos; }
    const QString& IPOrigem() const { return FIPOrigem; }

private:
    void PreencheVetorDescricaoEvento();
    bool armazena(TEvento& evento, bool gravar, const std::optional<TEventoDao::TMarcaUltimoEvento>& marca);
    void registraErro(const QString& mensagem);
    // Inside a catch: a deadlock of the batch's transaction goes on up, so
    // that the whole batch runs again.
    void repassaDeadlock();

    // Identification (both protocols).
    QByteArray RegistraDispositivoAntigo(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio);
    QByteArray RegistraDispositivoSimples(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio);
    QByteArray IdentificaReplica(std::shared_ptr<TDispositivo>& slot, const TAnuncio& anuncio, QByteArray& status);
    std::shared_ptr<TDispositivo> RegistraDispositivo(const QString& chave, TDispositivo novo,
                                                      const TIdentificacaoAntiga* identificacao);
    std::shared_ptr<TDispositivo> LocalizaOuCria(const QString& chave, TDispositivo novo);
    void MarcaContato(TDispositivo& d);
    void GeraRestauracaoDevida(const std::shared_ptr<TDispositivo>& d);
    void SalvaSeNaoBloqueado(const TDispositivo& d);

    // New protocol.
    void RestauraKeepAlive(const std::shared_ptr<TDispositivo>& d);
    QByteArray ProcessarEventoNovoProtocolo(const std::shared_ptr<TDispositivo>& d, const QByteArray& quadro);
    std::optional<TEvento> EventoNovoProtocolo(const TDispositivo& d, const TQuadroEvento& quadro);
    bool GravaEventoNovoProtocolo(const std::shared_ptr<TDispositivo>& d, TEvento& evento, const QString& numero);
    void RegistraEstadoDoEvento(TDispositivo& d, const TQuadroEvento& evento);
    QByteArray ProcessarKeepAliveNovoProtocolo(TDispositivo& d, const QByteArray& quadro);
    bool ProcessarStatusNovoProtocolo(TDispositivo& d, const QByteArray& quadro);
    void Salva(const TDispositivo& d, bool soEstado = false);

    // Old protocol.
    QByteArray TrataMensagemAntiga(const std::shared_ptr<TDispositivo>& d, const QByteArray& m, QByteArray& status);
    QByteArray ProcessarEventosAntigos(const std::shared_ptr<TDispositivo>& d, const QByteArray& m);
    QByteArray ProcessarBlocoAntigo(const std::shared_ptr<TDispositivo>& d, const QByteArray& m,
                                    const TMensagemAntiga::TBloco& bloco);
    void GravaBlocoAntigo(const std::shared_ptr<TDispositivo>& d, TEvento& evento, const TMensagemAntiga::TBloco& bloco);

    IContextoMotor& m_contexto;
    QString FIPOrigem;
    TConfiguracoes FConfig;
    TEventosInternos FEventosInternos;
    TConfigArquivoIni FConfigArqIni;
    IDispositivoListener* FObserverDispositivo = nullptr;
    QHash<QString, QString> Dictionary_Eventos;

    // Reads of the database that every event frame needs, kept in memory.
    //
    // EVENTOS_EXTERNOS by code, read whole at the first event and again after
    // the database reports a change of the table.
    std::optional<TEventosExternos> EventoExterno(const QString& codigo);
    std::optional<QHash<QString, TEventosExternos>> m_eventosExternos;
    // CLIENTE.ULTIMO_EVENTO by device key. Only this program writes that
    // column, so the value in memory is the row's own: taken from the row
    // read at each identification (in case the row was replaced meanwhile),
    // set as it is written, inside the batch's transaction, and put back
    // when that transaction is undone.
    QString UltimoEventoGravado(const TDispositivo& d);
    void GravaUltimoEvento(const TDispositivo& d, const QString& valor);
    void LembraUltimoEvento(const QString& chave, const QString& valor);
    QHash<QString, QString> m_ultimoEvento;
};
