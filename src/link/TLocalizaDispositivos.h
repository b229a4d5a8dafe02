#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <optional>

namespace enlace {

// A panel found on the local network.
struct TDispositivoRede {
    QString modelo;  // the displayed model name
    QString ip;
    QString porta;
    bool operator==(const TDispositivoRede&) const = default;
};

// The local IPv4 address and its mask.
struct TRedeLocal {
    QHostAddress endereco;
    QHostAddress mascara;
};

// The first interface that is up, not the loopback, with an IPv4 address.
std::optional<TRedeLocal> RedeLocal();
// (address AND mask) OR (NOT mask).
QHostAddress EnderecoBroadcast(const QHostAddress& endereco, const QHostAddress& mascara);
// One answer, in the fixed or the tagged form, from `remetente`; none when
// it is short, malformed or not of a known model.
std::optional<TDispositivoRede> LeRespostaDescoberta(const QByteArray& resposta, const QHostAddress& remetente);

// The UDP ports of the search; only tests change them.
struct TConfigDescoberta {
    quint16 portaPedido = 30303;  // where the request goes
    quint16 portaLocal = 30303;   // where it leaves from and the answers arrive
    int coletaMs = 5000;          // how long answers are collected
};

// LAN discovery: one request to the directed broadcast address of the local
// network, then the answers of the collection time, listed by known model.
class TLocalizaDispositivos : public QObject {
    Q_OBJECT
public:
    explicit TLocalizaDispositivos(TConfigDescoberta config = {}, QObject* parent = nullptr);

    // Searches the network of the first usable interface.
    void Pesquisa();
    // Searches the network of the given address and mask.
    void Pesquisa(const TRedeLocal& rede);
    bool Pesquisando() const { return m_coleta.isActive(); }

    static inline const QByteArray kPedido = "Discovery: Who is out there";

signals:
    void Concluida(const QList<TDispositivoRede>& dispositivos);
    // The search could not start; nothing was sent.
    void Erro(const QString& mensagem);

private:
    void le();
    void conclui();

    TConfigDescoberta m_config;
    QUdpSocket m_socket;
    QTimer m_coleta;
    QList<TDispositivoRede> m_encontrados;
};

}  // namespace enlace
