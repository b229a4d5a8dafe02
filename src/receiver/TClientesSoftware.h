#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "data/TDispositivo.h"
#include "data/TDispositivoDao.h"
#include "platform/TPersistencia.h"
#include "receiver/TArmazenador.h"
#include "receiver/TConexao.h"
#include "receiver/TEnderecosSoftware.h"

namespace rx {

class TComando;
class TConexoes;
class TLoteMensagens;
class TSupervisao;
struct TComandoSoftware;

// Software clients: who may command devices, the console's commands, the
// programmers' commands and on-line query, the relay frames of the outside
// programmer and the app, and the passing of the devices' messages on to
// the software connections.
//
// Commands arrive while a batch of messages is being handled. What they change
// in memory is undone should the batch not commit; sends wait for the commit;
// the commands that act on another connection (send to a device, disconnect
// it) are queued on the main thread once the batch has committed, each with
// its own copy of its target and payload.
class TClientesSoftware {
public:
    // acesso: the connection the devices' rows are read and written on.
    TClientesSoftware(dados::TAcessoBD& acesso, TConexoes& conexoes, TSupervisao& supervisao, TLoteMensagens& lote,
                      TComando& comando, platform::TPersistencia& persistencia)
        : m_dispositivos(acesso),
          m_conexoes(conexoes),
          m_supervisao(supervisao),
          m_lote(lote),
          m_comando(comando),
          m_persistencia(persistencia) {}

    // Reads devices' rows by key away from this connection; lido gets them
    // (none when they could not be read) on this thread, later.
    using Leitura = std::function<void(const QStringList& chaves,
                                       std::function<void(const std::optional<TLinhasPorChave>& linhas)> lido)>;
    // The console's settings notice reads the rows with leitura from now on,
    // and applies them when they come; without one it reads them itself.
    void setLeitura(Leitura leitura) { m_leitura = std::move(leitura); }

    // The addresses that may command devices (ENDERECOS_SOFTWARE of config.ini).
    void setEnderecosSoftware(TEnderecosSoftware enderecos) { m_enderecosSoftware = std::move(enderecos); }

    // The console and the replica client command devices: their announcements
    // count only on the device port and from the addresses of the setting. A
    // refused one gets no device and no reply; it is logged once per address.
    bool anuncioPermitido(const TConexao& conexao, const QByteArray& dados);
    // A software command (0xA9, 0xAE, 0xB3), taken only from a connection
    // that announced itself as a software client.
    void TratarComandoSoftware(TConexao& conexao, const QByteArray& dados);
    // A console command frame (0xAE) or a relay frame (0xAF); dispositivo is
    // the connection's device slot, which a relay frame fills with its relay
    // client when empty. Answers the reply.
    QByteArray ProcessarQuadroSoftware(std::shared_ptr<dados::TDispositivo>& dispositivo, const QByteArray& quadro,
                                       TConexao& conexao);

    // A device's state or report goes to the software clients of the
    // programmer port, and, for the panels and the T520 modules, to those of
    // the device port. A T520 module's goes to a module programmer only when
    // that programmer's last on-line query or relay frame named this module.
    void repassaStatus(const dados::TDispositivo& origem, const QByteArray& status);
    // A device's new-protocol frame, or the bare "{" that an identification
    // or a state frame leaves, to the software clients that get it.
    void repassaTextoSoftware(const QByteArray& texto);
    // Whether a software client on the port gets such a text.
    static bool RepassaAoSoftware(const dados::TDispositivo& cliente, TPortaReceptor porta, const QByteArray& texto);

private:
    struct TComandoDispositivo {
        QString id;
        QByteArray carga;
    };
    void ComandoConsole(TConexao& conexao, const TComandoSoftware& comando);
    QByteArray ConsultaOnLine(const QString& id);
    bool softwarePermitido(const TConexao& conexao, QSet<QString>& recusados, const QString& oQue);
    bool comandoConsolePermitido(const TConexao& conexao);
    void recusaComando(const TConexao& conexao, const QString& motivo, const QByteArray& dados);
    QByteArray ProcessarComandoVeltracom(const QByteArray& quadro, TConexao& conexao);
    void ProcessarComandoProgramador(std::shared_ptr<dados::TDispositivo>& dispositivo, const TConexao& conexao,
                                     const QByteArray& quadro);
    void EnviaComando(const TComandoDispositivo& comando);
    void EnviaComandoParaDispositivo(const TComandoDispositivo& comando);
    void PedeDesconexao(const QString& id, const TConexao& solicitante);
    void DesconectaParaSoftware(const QString& id, quint64 solicitante);
    void AtualizaKeepAliveDispositivos();
    void AplicaAjustesKeepAlive(const TLinhasPorChave& linhas);
    void BloqueiaDispositivo(const QString& id);
    template <class Filtro>
    void enviaAosSoftwares(TPortaReceptor porta, const QByteArray& texto, Filtro aceita);
    void lembraModulo(const TConexao& conexao, const QString& id);

    dados::TDispositivoAction m_dispositivos;
    TConexoes& m_conexoes;
    TSupervisao& m_supervisao;
    TLoteMensagens& m_lote;
    TComando& m_comando;
    platform::TPersistencia& m_persistencia;
    TEnderecosSoftware m_enderecosSoftware;
    Leitura m_leitura;
    QSet<QString> m_anunciosRecusados;                   // peers whose refused announcement was logged
    QSet<QString> m_comandosRecusados;                   // peers whose refused console command was logged
    std::optional<TComandoDispositivo> m_ultimoComando;  // the last send to a device, which 0xA9 repeats
    QHash<quint64, QString> m_moduloDoProgramador;       // by connection: the module a module programmer works on
};

}  // namespace rx
