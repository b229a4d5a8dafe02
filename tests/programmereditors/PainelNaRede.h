#pragma once

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "link/TTransporteDireto.h"
#include "sim/SimPainelProgramacao.h"

// The simulated panel (product 160) on the network, on the plain direct link
// (its bytes scrambled), at a port of the local host: any free one, or with
// `quatroDigitos` a free one below 10000, as the Ethernet dialog takes.
class PainelNaRede : public QObject {
public:
    explicit PainelNaRede(bool quatroDigitos = false) : painel(sim::SimPainelProgramacao::Modo::Direto, 160, 0x35) {
        if (!quatroDigitos)
            m_servidor.listen(QHostAddress::LocalHost, 0);
        else
            for (int porta = 9000 + QCoreApplication::applicationPid() % 500; porta < 10000; ++porta)
                if (m_servidor.listen(QHostAddress::LocalHost, quint16(porta))) break;
        connect(&m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
            QTcpSocket* s = m_servidor.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] { trata(s); });
        });
    }
    quint16 porta() const { return m_servidor.serverPort(); }

    sim::SimPainelProgramacao painel;

private:
    void trata(QTcpSocket* s) {
        for (char c : s->readAll()) m_buffer += char(enlace::RotacionaRecepcao(quint8(c)));
        while (m_buffer.size() >= 2) {
            const int n = sim::SimPainelProgramacao::tamanhoQuadro(quint8(m_buffer[1]));
            if (m_buffer.size() < n) break;
            for (QByteArray r : painel.recebe(m_buffer.left(n)).escritas) {
                for (char& c : r) c = char(enlace::RotacionaEnvio(quint8(c)));
                s->write(r);
            }
            m_buffer.remove(0, n);
        }
    }

    QTcpServer m_servidor;
    QByteArray m_buffer;
};
