#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "link/TEnvioComando.h"
#include "platform/Clock.h"

namespace enlace {

// The counters of the link debug window.
enum class TContadorDepuracao { Enviados, RxCorreto, ErroTimeout, ErroTX, ErroCheckSum };

// The link debug window's counters and log lines, fed by the data module's
// sends and receptions and by the links' replies and waits. A 0x74 frame
// carries the installer password: its three password bytes and its check
// byte are logged masked. The window follows the signals.
class TDepuracaoEnlace : public QObject {
    Q_OBJECT
public:
    explicit TDepuracaoEnlace(const platform::Clock& clock = platform::Clock::system(), QObject* parent = nullptr)
        : QObject(parent), m_clock(clock) {}

    int Enviados = 0;
    int RxCorreto = 0;
    int ErroTimeout = 0;
    int ErroTX = 0;
    int ErroCheckSum = 0;
    QString LixoTX;       // put in front of every frame that starts with 0xB3 while the window shows
    int IntervaloMs = 0;  // wait after each send
    bool PararDeReceber = false;
    bool JanelaVisivel = false;

    // A send while a link is up: counted unless `pular`; the log lines
    // (none while logging is stopped).
    QStringList Enviado(const QByteArray& texto, bool pular = false);
    // A tagged reception's log lines.
    QStringList Recebido(const QByteArray& texto);
    void RespostaModem(int codigo);
    // A settled reply, a run-out wait or a failed check byte of a link.
    void Conta(TOcorrenciaEnvio ocorrencia);
    // The frame as it goes out: the junk text first while the window shows.
    QByteArray ComLixo(const QByteArray& quadro) const;

    // The editors mark the start of "Receber tudo" and "Enviar tudo"; the
    // progress window's close shows the time since then.
    void MarcaInicioTransferencia() { m_inicioTransferencia = m_clock.elapsedMs(); }
    void FimTransferencia();

    // A counter as a percentage of the sent count (0 when nothing was sent).
    double Percentual(int contador) const { return Enviados == 0 ? 0.0 : 100.0 * contador / Enviados; }
    // The sent count set to 0 resets every counter.
    void ZeraEnviados();
    // One counter set to 0 (the sent count: every counter).
    void Zera(TContadorDepuracao contador);

    // Each byte as two hexadecimal digits in brackets and a blank.
    static QString Hexadecimal(const QByteArray& bytes);
    // A frame with the password of a 0x74 frame masked.
    static QByteArray Mascarado(const QByteArray& quadro);
    // A reply with the master password of an LK70's greeting answer masked.
    static QByteArray RecebidoMascarado(const QByteArray& resposta);

signals:
    // Lines for the send log (`envio`) or the reception log.
    void Registro(bool envio, const QStringList& linhas);
    void ContadoresMudaram();
    void TempoTransferencia(qint64 ms);

private:
    void registra(bool envio, const QStringList& linhas);
    const platform::Clock& m_clock;
    std::optional<qint64> m_inicioTransferencia;
};

}  // namespace enlace
