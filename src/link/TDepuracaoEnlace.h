#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace enlace {

// The link debug window's counters and log lines. A 0x74 frame carries the
// installer password: its three password bytes and its check byte are
// logged masked.
class TDepuracaoEnlace {
public:
    int Enviados = 0;
    int RxCorreto = 0;
    int ErroTimeout = 0;
    int ErroTX = 0;
    int ErroCheckSum = 0;
    QString LixoTX;       // put in front of every frame that starts with 0xB3
    int IntervaloMs = 0;  // wait after each send
    bool PararDeReceber = false;

    // A send while a link is up: counted unless `pular`; the log lines
    // (none while logging is stopped).
    QStringList Enviado(const QByteArray& texto, bool pular = false);
    // A tagged reception's log lines.
    QStringList Recebido(const QByteArray& texto) const;
    QString RespostaModem(int codigo) const { return QStringLiteral("RX modem: %1").arg(codigo); }
    // The frame as it goes out, the junk text first.
    QByteArray ComLixo(const QByteArray& quadro) const;

    // A counter as a percentage of the sent count (0 when nothing was sent).
    double Percentual(int contador) const { return Enviados == 0 ? 0.0 : 100.0 * contador / Enviados; }
    // The sent count set to 0 resets every counter.
    void ZeraEnviados();

    // Each byte as two hexadecimal digits in brackets and a blank.
    static QString Hexadecimal(const QByteArray& bytes);
    // A frame with the password of a 0x74 frame masked.
    static QByteArray Mascarado(const QByteArray& quadro);
};

}  // namespace enlace
