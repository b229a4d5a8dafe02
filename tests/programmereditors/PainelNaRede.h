#pragma once

#include <QCoreApplication>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "link/TTransporteDireto.h"
#include "sim/SimPainelProgramacao.h"

// The simulated panel (product 160 unless given) on the network, on the
// plain direct link (its bytes scrambled), at a port of the local host: any
// free one, or with `quatroDigitos` a free one below 10000, as the Ethernet
// dialog takes. A scripted drop closes the connection.
class PainelNaRede : public QObject {
public:
    explicit PainelNaRede(bool quatroDigitos = false, int produto = 160)
        : painel(sim::SimPainelProgramacao::Modo::Direto, produto, 0x35) {
        m_servidor.aoChegar = [this](qintptr descritor) { chegou(descritor); };
        if (!quatroDigitos)
            m_servidor.listen(QHostAddress::LocalHost, 0);
        else
            for (int porta = 9000 + QCoreApplication::applicationPid() % 500; porta < 10000; ++porta)
                if (m_servidor.listen(QHostAddress::LocalHost, quint16(porta))) break;
    }
    quint16 porta() const { return m_servidor.serverPort(); }

    // From its second connection on the panel speaks TLS with this
    // certificate (a link dropped on the plain setting opens again with TLS).
    void tlsAposAPrimeira(const QSslCertificate& certificado, const QSslKey& chave) {
        m_certificado = certificado;
        m_chave = chave;
    }

    sim::SimPainelProgramacao painel;
    int conexoes = 0;

private:
    struct Servidor : QTcpServer {
        std::function<void(qintptr)> aoChegar;
        void incomingConnection(qintptr descritor) override { aoChegar(descritor); }
    };

    void chegou(qintptr descritor) {
        const bool tls = ++conexoes > 1 && !m_certificado.isNull();
        m_buffer.clear();
        if (!tls) {
            auto* s = new QTcpSocket(this);
            s->setSocketDescriptor(descritor);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { trata(s, true); });
            return;
        }
        auto* s = new QSslSocket(this);
        s->setSocketDescriptor(descritor);
        s->setLocalCertificate(m_certificado);
        s->setPrivateKey(m_chave);
        s->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(s, &QSslSocket::readyRead, this, [this, s] { trata(s, false); });
        s->startServerEncryption();
    }

    void trata(QTcpSocket* s, bool embaralhado) {
        for (char c : s->readAll()) m_buffer += embaralhado ? char(enlace::RotacionaRecepcao(quint8(c))) : c;
        while (m_buffer.size() >= 2) {
            const int n = sim::SimPainelProgramacao::tamanhoQuadro(quint8(m_buffer[1]));
            if (m_buffer.size() < n) break;
            const sim::SimPainelProgramacao::Saida saida = painel.recebe(m_buffer.left(n));
            m_buffer.remove(0, n);
            if (saida.derrubar) return s->close();
            for (QByteArray r : saida.escritas) {
                if (embaralhado)
                    for (char& c : r) c = char(enlace::RotacionaEnvio(quint8(c)));
                s->write(r);
            }
        }
    }

    Servidor m_servidor;
    QByteArray m_buffer;
    QSslCertificate m_certificado;
    QSslKey m_chave;
};
