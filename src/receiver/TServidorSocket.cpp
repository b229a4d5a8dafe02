/*
 * Accepts TCP connections on one port and decides, from the number of each new descriptor, whether
 * to hand the socket on through novaConexao or drop it. Refusals and accept failures are kept
 * apart: m_recusadas counts the former until a connection gets through, while the latter pause the
 * server until m_retomada resumes it. Both reach the owner as falhaAoAceitar texts.
 */
#include "receiver/TServidorSocket.h"

#include <QTcpSocket>

#include "platform/LimiteDeArquivos.h"

namespace rx {

TServidorSocket::TServidorSocket(QObject* parent) : QObject(parent) {
    // Set before listen(), which is when Qt passes the backlog to the system; the next line bounds
    // Qt's own queue of accepted sockets.
    m_servidor.setListenBacklogSize(kBacklog);
    m_servidor.setMaxPendingConnections(kBacklog);
    m_retomada.setSingleShot(true);
    m_retomada.setInterval(kPausaAposErroMs);
    connect(&m_retomada, &QTimer::timeout, &m_servidor, &QTcpServer::resumeAccepting);
    connect(&m_servidor, &QTcpServer::newConnection, this, &TServidorSocket::aceitaPendentes);
    connect(&m_servidor, &QTcpServer::acceptError, this, &TServidorSocket::erroAoAceitar);
}

bool TServidorSocket::abre(quint16 porta) {
    fecha();
    m_porta = porta;
    m_erro.clear();
    m_emUso = false;
    m_limiteArquivos = platform::LimiteDeArquivos();
    if (m_servidor.listen(QHostAddress::AnyIPv4, porta)) return true;
    m_erro = m_servidor.errorString();
    m_emUso = m_servidor.serverError() == QAbstractSocket::AddressInUseError;
    return false;
}

void TServidorSocket::fecha() {
    m_retomada.stop();
    m_servidor.close();
}

void TServidorSocket::aceitaPendentes() {
    while (QTcpSocket* socket = m_servidor.nextPendingConnection()) {
        // The callback runs only when the reserve is reached; with none set, the connection is
        // refused.
        if (semArquivosDeReserva(*socket) && !(m_abreEspaco && m_abreEspaco())) {
            recusa(socket);
            continue;
        }
        fimDasRecusas();
        // Only a connection handed on rearms the accept-failure notice; a refused one does not.
        m_avisado = false;
        emit novaConexao(socket);
    }
}

// A new descriptor is the lowest one free: at or above the limit less the
// reserve, every one below it is in use.
bool TServidorSocket::semArquivosDeReserva(const QTcpSocket& socket) const {
    // With a limit of 1024, descriptors 960 and up count as reserve.
    return socket.socketDescriptor() >= m_limiteArquivos - kReservaArquivos;
}

void TServidorSocket::recusa(QTcpSocket* socket) {
    if (m_recusadas++ == 0)
        emit falhaAoAceitar(QString("Porta %1: conexões recusadas: restam %2 arquivos abertos dos %3 permitidos.")
                                .arg(m_porta)
                                .arg(kReservaArquivos)
                                .arg(m_limiteArquivos));
    socket->abort();
    // Deleted directly, since novaConexao was never emitted for this socket.
    delete socket;
}

void TServidorSocket::fimDasRecusas() {
    if (m_recusadas == 0) return;
    emit falhaAoAceitar(QString("Porta %1: %2 conexões recusadas por falta de arquivos; aceitando de novo.")
                            .arg(m_porta)
                            .arg(m_recusadas));
    m_recusadas = 0;
}

void TServidorSocket::erroAoAceitar(QAbstractSocket::SocketError) {
    m_servidor.pauseAccepting();
    if (!m_avisado) {
        m_avisado = true;
        emit falhaAoAceitar(
            QString("Porta %1: falha ao aceitar conexões (%2; limite de %3 arquivos abertos); nova tentativa em "
                    "instantes.")
                .arg(m_porta)
                .arg(m_servidor.errorString())
                .arg(m_limiteArquivos));
    }
    m_retomada.start();
}

}  // namespace rx
