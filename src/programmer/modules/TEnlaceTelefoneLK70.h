#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <optional>

#include "link/TEnvioComando.h"
#include "link/TTemposEnlace.h"
#include "platform/Clock.h"
#include "programmer/modules/TEditorLK70.h"

namespace enlace {
class ITransporte;
}

namespace programador {

// The LK70's link after a telephone dial-up, as a state machine on the main
// thread and the monotonic clock, on the data module's way out. A read
// (0xB3) or write ('C' + image + XOR) goes out up to seven times, each
// followed by the reply wait; a reply whose length or check fails ends its
// wait at once and the frame goes again (the send counted). Seven sends
// without an accepted reply show link error 22 and end the link. An abort
// stops the running exchange without a message; the link goes on. While no
// exchange runs, the keep-alive 0xBB goes out 10 s after the last activity.
// The link's end is signalled once.
class TEnlaceTelefoneLK70 : public QObject {
    Q_OBJECT
public:
    static constexpr int kEnvios = 7;
    static constexpr qint64 kManutencaoMs = 10000;
    static constexpr quint8 kManutencao = 0xBB;
    static constexpr int kErroEnviosEsgotados = 22;

    // `temporizador` false: the owner moves the clock and calls tick() (tests).
    TEnlaceTelefoneLK70(const platform::Clock& clock, enlace::ITransporte& saida, TEditorLK70& editor,
                        qint64 tempoRespostaMs, bool temporizador = true, QObject* parent = nullptr);
    ~TEnlaceTelefoneLK70() override;

    // The exchanges; false while one runs or after the end.
    bool Le();
    bool Escreve();
    // The progress window's close: the running exchange stops silently.
    void Aborta();
    // The link ends (its end signal follows).
    void Para();

    bool Ligado() const { return m_ligado; }
    // 0xB3, 'C' or 0 while no exchange runs.
    quint8 Comando() const { return m_comando; }
    int Envios() const { return m_envio.envios(); }
    std::optional<qint64> msAteProximo() const;
    void tick();

    // The check of an LK70 reply for the frame sent: a read reply is the tag,
    // 0xB3, the image and its XOR (`tamanhoImagem` bytes), a write's "KRV^".
    static enlace::TResposta ConfereResposta(const QByteArray& recebido, const QByteArray& quadro, int tamanhoImagem);

signals:
    void aguarde(const QString& texto);
    void fimAguarde();
    void erroConexao(int codigo);
    void fim();

private:
    bool inicia(quint8 comando, const QByteArray& quadro, const QString& texto);
    void resposta(const QByteArray& resposta);
    void termina();
    void arma();

    const platform::Clock& m_clock;
    enlace::ITransporte& m_saida;
    TEditorLK70& m_editor;
    enlace::TTemposEnlace m_tempos;
    enlace::TEnvioComando m_envio{m_clock, m_tempos};
    QTimer m_timer;
    bool m_temporizador;
    bool m_ligado = true;
    quint8 m_comando = 0;
    qint64 m_ultimaAtividade = 0;
};

}  // namespace programador
