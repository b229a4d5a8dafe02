/*
 * Finds panels on the local network with one UDP broadcast. Pesquisa binds the socket, sends
 * kPedido and starts m_coleta; le parses datagrams into m_encontrados as they arrive, and conclui
 * reports the list when the timer fires. The running timer is also the mark that a search is on,
 * so a search that fails to start leaves the way open for another.
 */
#include "link/TLocalizaDispositivos.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

namespace enlace {

namespace {

// The known Ethernet models: the name in the answer, the name shown.
struct TModeloRede {
    const char* resposta;
    const char* exibido;
};
constexpr TModeloRede kModelos[] = {
    {"ZENTRA-32", "Zentra 32 Zolt"},
    {"ZENTRA-20", "Zentra 20/Orvel"},
    {"ZENTRA-8", "Zentra 8 Orvel"},
    {"ZENTRA20E", "Zentra 20 Ethernet"},
};

// The fixed form: the model in bytes 1 to 15, the port in bytes 37 to 40.
constexpr int kTamanhoModelo = 15;
// Counted from zero, so byte 37 is index 36, and a fixed answer needs at least 36 + 4 = 40 bytes.
constexpr int kInicioPorta = 36;
constexpr int kTamanhoPorta = 4;
constexpr int kTamanhoFixo = kInicioPorta + kTamanhoPorta;

// The tagged form's line marks.
constexpr char kMarcaModelo = 0x01;
constexpr char kMarcaPorta = 0x03;
constexpr char kMarcaIP = 0x04;

// The match is exact and case-sensitive once the white space around the name is gone, so a name
// padded with blanks to 15 bytes still fits.
std::optional<QString> modeloExibido(const QByteArray& modelo) {
    const QByteArray m = modelo.trimmed();
    for (const TModeloRede& k : kModelos)
        if (m == k.resposta) return QString::fromUtf8(k.exibido);
    return std::nullopt;
}

bool portaValida(const QByteArray& porta) {
    bool ok = false;
    const int n = porta.toInt(&ok);
    // toInt accepts a sign, but the port is passed on as text, so a signed one is refused here.
    return ok && n > 0 && n <= 65535 && !porta.startsWith('+') && !porta.startsWith('-');
}

}  // namespace

std::optional<TRedeLocal> RedeLocal() {
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!f.testFlag(QNetworkInterface::IsUp) || f.testFlag(QNetworkInterface::IsLoopBack)) continue;
        // An interface without an IPv4 address is passed over and the search goes on to the next.
        for (const QNetworkAddressEntry& e : i.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol) return TRedeLocal{e.ip(), e.netmask()};
    }
    return std::nullopt;
}

QHostAddress EnderecoBroadcast(const QHostAddress& endereco, const QHostAddress& mascara) {
    const quint32 m = mascara.toIPv4Address();
    // Keeps the network bits and sets every host bit: with a mask byte of 0xF0, an address byte of
    // 0x14 gives 0x10 | 0x0F = 0x1F.
    return QHostAddress((endereco.toIPv4Address() & m) | ~m);
}

std::optional<TDispositivoRede> LeRespostaDescoberta(const QByteArray& resposta, const QHostAddress& remetente) {
    QByteArray modelo, porta, ip;
    // The first byte alone chooses the form; a tagged answer has no minimum size, but a missing
    // model or port fails the checks below.
    if (!resposta.startsWith(kMarcaModelo)) {
        if (resposta.size() < kTamanhoFixo) return std::nullopt;
        modelo = resposta.left(kTamanhoModelo);
        porta = resposta.mid(kInicioPorta, kTamanhoPorta);
    } else {
        // Splitting at both line ends accepts either one or the pair, which leaves an empty piece
        // to skip. When a mark is repeated, the last value stands.
        for (const QByteArray& linha : resposta.split('\n'))
            for (const QByteArray& parte : linha.split('\r')) {
                if (parte.isEmpty()) continue;
                const QByteArray valor = parte.mid(1);
                if (parte[0] == kMarcaModelo)
                    modelo = valor;
                else if (parte[0] == kMarcaPorta)
                    porta = valor.trimmed();
                else if (parte[0] == kMarcaIP)
                    ip = valor.trimmed();
            }
    }
    const auto exibido = modeloExibido(modelo);
    if (!exibido || !portaValida(porta)) return std::nullopt;
    // The sender's address is used unless the answer names its own; one that cannot be parsed
    // rejects the whole answer.
    QHostAddress endereco = remetente;
    if (!ip.isEmpty() && !endereco.setAddress(QString::fromLatin1(ip))) return std::nullopt;
    return TDispositivoRede{*exibido, QHostAddress(endereco.toIPv4Address()).toString(), QString::fromLatin1(porta)};
}

TLocalizaDispositivos::TLocalizaDispositivos(TConfigDescoberta config, QObject* parent)
    : QObject(parent), m_config(config) {
    m_coleta.setSingleShot(true);
    m_coleta.setInterval(m_config.coletaMs);
    connect(&m_coleta, &QTimer::timeout, this, &TLocalizaDispositivos::conclui);
    connect(&m_socket, &QUdpSocket::readyRead, this, &TLocalizaDispositivos::le);
}

void TLocalizaDispositivos::Pesquisa() {
    const auto rede = RedeLocal();
    if (!rede) return emit Erro(QStringLiteral("Verifique se sua conexão com a rede esta ativa."));
    Pesquisa(*rede);
}

void TLocalizaDispositivos::Pesquisa(const TRedeLocal& rede) {
    // A call during the collection is ignored without a signal, as it would otherwise clear the
    // answers gathered so far.
    if (Pesquisando()) return;
    m_encontrados.clear();
    m_socket.close();
    if (!m_socket.bind(QHostAddress::AnyIPv4, m_config.portaLocal,
                       QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return emit Erro(QStringLiteral("Ocorreu um problema: ") + m_socket.errorString());
    const QHostAddress destino = EnderecoBroadcast(rede.endereco, rede.mascara);
    if (m_socket.writeDatagram(kPedido, destino, m_config.portaPedido) != kPedido.size()) {
        // Taken before the close, which resets the error text.
        const QString motivo = m_socket.errorString();
        m_socket.close();
        return emit Erro(QStringLiteral("Ocorreu um problema: ") + motivo);
    }
    m_coleta.start();
}

void TLocalizaDispositivos::le() {
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket.receiveDatagram();
        if (d.data() == kPedido) continue;  // our own request, when it comes back
        // Entries stand in order of arrival, one for each accepted answer, repeats included.
        if (const auto dispositivo = LeRespostaDescoberta(d.data(), d.senderAddress())) m_encontrados << *dispositivo;
    }
}

void TLocalizaDispositivos::conclui() {
    // Datagrams still queued would be lost with the close, so they are read first.
    le();
    m_socket.close();
    emit Concluida(m_encontrados);
}

}  // namespace enlace
