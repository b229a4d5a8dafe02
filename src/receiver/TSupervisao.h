#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/TDispositivo.h"
#include "data/TDispositivoDao.h"
#include "platform/TPersistencia.h"
#include "receiver/IMotorMensagens.h"
#include "receiver/TConexao.h"

namespace rx {

class TConexoes;
class TLoteMensagens;

// The supervision of the devices: keep-alive faults and their events, the
// disconnection list of the devices whose connection closed and whose
// disconnection time has not passed yet, silent connections that the
// receiver closes, forced disconnections, the older connections of a device
// that connects again, and the hand-over of the software clients' commands to
// the main thread.
class TSupervisao : public QObject {
public:
    // Stores an internal event about the device (its account, name, MAC and
    // IMEI); false when that failed.
    using GeraEvento = std::function<bool(TDescricaoEventosInternos tipo, const dados::TDispositivo& dispositivo)>;
    using RegistroDeErro = std::function<void(const QString& mensagem)>;

    // supervisaoMs: the period of the supervision pass; porFatia: the
    // devices whose writes are queued together; acesso: the connection the
    // devices' rows are saved on; lote: where the pass's writes are queued,
    // to go with a batch of messages to its store.
    TSupervisao(int supervisaoMs, int porFatia, dados::TAcessoBD& acesso, TConexoes& conexoes, TLoteMensagens& lote,
                platform::TPersistencia& persistencia, GeraEvento geraEvento, RegistroDeErro registraErro);

    // The supervision pass runs from now on; Para stops it.
    void Inicia() { Timer.start(); }
    void Para() { Timer.stop(); }

    // A device whose connection reported a disconnection, with its key as it
    // was then: a device off its connection no longer changes.
    struct TPedidoDeDesconexao {
        QString chave;
        std::shared_ptr<dados::TDispositivo> dispositivo;
    };
    // The devices whose connection reported a disconnection, in the order of
    // the reports, each object once. Software clients, which supervision never
    // tests, are not kept.
    const std::vector<TPedidoDeDesconexao>& ListaPedidoDeDesconexao() const { return FListaPedidoDeDesconexao; }
    // Removes every entry of the device (same key) from the disconnection list.
    void ApagaLista(const dados::TDispositivo& dispositivo);
    // A connection with a device has closed: the device waits on the
    // disconnection list for its disconnection time.
    void ConexaoEncerrada(const std::shared_ptr<dados::TDispositivo>& dispositivo);
    // A connection has just got its device: the device's other connections
    // on the device port are released once this handling is committed.
    void EncerraConexoesAntigas(const TConexao& conexao);

    // A connected device's check found a keep-alive fault: its internal event
    // is stored (released and on-line devices) and a restoration becomes due.
    void HasFaultKeepAlive(dados::TDispositivo& dispositivo);
    // A disconnected panel whose disconnection time has passed: off line, a
    // restoration due, the client-disconnected event, and off the list.
    void MarcaOffLine(std::shared_ptr<dados::TDispositivo> dispositivo);
    // Takes the connection's panel off line and closes the connection; false
    // when it is no panel or it could not be stored.
    bool ForceDisconnectDevice(TConexao& conexao);
    // Runs rotina on the main thread once the handler that asked for it has
    // returned and its handling is committed (the software clients' commands
    // 4 and 6).
    void ExecutaComando(std::function<void()> rotina);
    // Command 4: disconnects the connected panel whose key is idProduto and
    // answers "L" to the connection that asked (its order of acceptance).
    void ExecutaMudancaDeDispositivo(const QString& idProduto, quint64 solicitante);

    // The panels: supervision, and the console's device commands, leave the
    // software clients and the outside programmer alone.
    static bool Supervisionado(const dados::TDispositivo& d) { return !d.IsSoftware() && !d.IsProgZentra100(); }

    // The exchange-summary log line of a device: the text and its key.
    void GeraEventoDeLog(const dados::TDispositivo& dispositivo, const QString& mensagemDeLog);

private:
    // A device's row to save in the supervision pass, with its internal
    // event when it gets one, and what follows once they are stored.
    struct TGravacao {
        std::shared_ptr<const dados::TDispositivo> dispositivo;
        std::optional<TDescricaoEventosInternos> evento;
        std::function<void()> aposGravar;
        bool saiDaLista = false;  // once stored, its key leaves the disconnection list
    };

    void TimerTimer();
    void EnfileiraFatia();
    // Counts a slice in m_fatiasPorConfirmar, or no longer, once.
    void ContaFatia(bool& contada, bool contar);
    void VarreListaPedidoDeDesconexao();
    void RegistraFalhaKeepAlive(dados::TDispositivo& dispositivo);
    bool DesconectaSeLiberado(TConexao& conexao);
    // Saves the row and stores the event, then runs aposGravar: at once, or
    // with the rest of the pass when one is running.
    bool Grava(TGravacao gravacao);
    bool GravaComEvento(const dados::TDispositivo& dispositivo, std::optional<TDescricaoEventosInternos> evento);
    void GravaPasse(std::vector<TGravacao> gravacoes);
    // concluida: the slice is committed, or written one by one.
    void GravaJuntas(const std::vector<TGravacao>& gravacoes, const std::function<void()>& concluida);
    bool SaiNestePasse(const QString& chave) const;
    // Removes every entry of these keys from the disconnection list, in one
    // walk of it.
    void ApagaLista(const QSet<QString>& chaves);
    // Takes the entries of these keys, already off the count, out of the list.
    void Retira(const QSet<QString>& chaves);
    bool NaLista(const dados::TDispositivo& dispositivo) const { return m_naLista.contains(&dispositivo); }

    dados::TAcessoBD& m_acesso;
    dados::TDispositivoAction m_dispositivos;
    TConexoes& m_conexoes;
    TLoteMensagens& m_lote;
    platform::TPersistencia& m_persistencia;
    GeraEvento m_geraEvento;
    RegistroDeErro m_registraErro;
    QTimer Timer;
    // The pass's writes go to the queue a slice at a time, the next once the
    // one before has been handled: building the rows and events of thousands
    // of devices in one turn of the event loop held every reply up meanwhile.
    size_t m_porFatia;
    std::deque<std::shared_ptr<const std::vector<TGravacao>>> m_fatias;
    // The slices of the last pass queued or being written and not yet
    // committed (or written one by one): until they are, the devices it took
    // off line are still on the list and their connections open, and a pass
    // run meanwhile (the store slower than a pass period) would take them off
    // line, with their events, again. A slice whose batch is undone (and so
    // dropped, should the store's connection be lost) no longer counts until
    // it runs again.
    int m_fatiasPorConfirmar = 0;
    QTimer m_proximaFatia;
    std::vector<TPedidoDeDesconexao> FListaPedidoDeDesconexao;
    // How many entries of that list each key has: most messages come from
    // devices that are not on it, and they need no look at it.
    QHash<QString, int> m_pedidosPorChave;
    // The device objects on that list: a closed connection's device, or one
    // the pass visits, is looked up without a walk of it.
    QSet<const dados::TDispositivo*> m_naLista;
    // During a pass: the writes it gathered, queued at its end (in slices), and
    // the keys that leave the disconnection list once they are.
    std::optional<std::vector<TGravacao>> m_passe;
    QSet<QString> m_saemNestePasse;
    // Connected devices taken off line whose row and event are being stored,
    // until their connection is released once they are: should the device
    // close the connection meanwhile, its leaving is already being written
    // and it is not listed for a second one. A write that fails lets it go:
    // a close after that lists it as usual.
    std::set<std::shared_ptr<const dados::TDispositivo>> m_saindo;
};

}  // namespace rx
