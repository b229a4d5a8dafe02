#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

#include "link/TEnvioComando.h"
#include "link/TEstadoProgramacao.h"
#include "link/TTransporteSerial.h"
#include "platform/Clock.h"

namespace enlace {

// What one dial-up needs: the modem's set-up list and dialling settings, the
// editor's phone, codes and answering-machine bypass, and the connection kind.
struct TDadosDiscagem {
    QStringList configuracao;       // the default profile's pieces, sent as "AT" + piece
    QString modoDiscagem = "ATDT";  // "ATDT" tone, "ATDP" pulse
    QString digitoExterno;          // dialled before the number; empty: none
    bool pausa = false;             // a pause (",") after the outside-line digits
    bool pontoEVirgula = false;     // the profile dials with ";" and answers with "ATA"
    QString telefone;
    QString codigoPC;      // four digits
    QString codigoPainel;  // four digits
    bool callback = false;
    bool enganaSecretaria = false;  // the answering-machine bypass box
    QString tempoEnganaSecretaria;  // seconds; empty, "0", "00" or "000": to be learned
    // The LK70: greeted with 0xBB, checked by the first four digits of its
    // master password (no codes are written).
    bool lk70 = false;
    QString senhaMestre;
};

// An answering-machine bypass time is set: not empty, "0", "00" or "000"
// (else the dial-up learns it).
bool TempoEnganaDefinido(const QString& tempo);

// The steps of a dial-up as the dial-up window lists them.
enum class TEtapaDiscagem {
    Configurando,
    Discando,
    EnganaSecretaria,
    Redisca,
    Conectando,
    AguardaCallback,
    Verificando,
    Concluida,
};

// The dial-up to a panel through the modem, as a state machine on the main
// thread and the monotonic clock: modem reset and set-up, dialling (with the
// answering-machine bypass, or learning its time), the wait for the
// connection, the handshake with the PC and panel codes, and the callback
// (hang-up, the panel's call, "ATA" on its second ring, a second handshake).
// Every wait is a deadline; the owner's timer or a test calls tick().
//
// Its texts and frames go out by `saida` (the data module's way out, which
// applies the debug junk text and send interval, or the line itself); the
// modem results and replies are read on the serial line `transporte`.
//
// Failures report their link error code; an abort hangs up ("+++", "ATH0"),
// closes the port and ends. The end is signalled once, linked or not.
class ConectaAlarme : public QObject {
    Q_OBJECT
public:
    ConectaAlarme(const platform::Clock& clock, TTransporteSerial& transporte, ITransporte& saida,
                  TEstadoProgramacao& estado, TDadosDiscagem dados, QObject* parent = nullptr);

    void Inicia();
    // The modem's port has just opened: 500 ms later its buffers are purged
    // (what the modem said at the opening is dropped) and the dial-up starts.
    void IniciaAposAbertura();
    // The window's "Cancelar": hangs up and ends.
    void Aborta();
    // The window's "Pressione aqui no segundo ring": the bypass time is learned.
    void PressionaBotao();

    bool Terminado() const { return m_terminado; }
    bool Linkado() const { return m_linkado; }
    // The handshake refused the panel's firmware version.
    bool VersaoRecusada() const { return m_versaoRecusada; }
    TEtapaDiscagem Etapa() const { return m_etapa; }
    // The handshake frame of the codes and mode byte.
    static QByteArray QuadroHandshake(const QString& codigoPC, const QString& codigoPainel, quint8 modo);
    // The dial text: mode, outside-line digits, pause, number, ";" when asked, CR.
    QString TextoDiscagem() const;

    std::optional<qint64> msAteProximo() const;
    void tick();

    // Resends of a modem text before code 14, of the handshake before code 18,
    // busy replies before code 13.
    static constexpr int kReenviosModem = 6;
    static constexpr int kReenviosHandshake = 8;
    static constexpr int kOcupadosHandshake = 6;

signals:
    void EtapaMudou(TEtapaDiscagem etapa);
    void Progresso(int posicao, int maximo);
    void Mensagem(const QString& texto);
    void ErroConexao(int codigo);
    // The LK70's greeting reply, for its editor's model set-up.
    void RespostaLK70(const QByteArray& resposta);
    // Each handshake reply taken, wait run out, or reply with a bad check byte (the debug counters).
    void Ocorrencia(TOcorrenciaEnvio ocorrencia);
    // Learning the bypass time: the button shows; then the learned seconds.
    void MostraBotao();
    void TempoEnganaAprendido(int segundos);
    void FechaPorta();
    void Fim(bool linkado);

private:
    using Passo = std::function<void()>;
    void espera(qint64 ms, Passo depois);
    void envia(const QByteArray& texto);
    void etapa(TEtapaDiscagem e);
    void aguardaModem(QList<TRespostaModem> aceitos, qint64 limiteMs, Passo depois, int reenvios = 0);
    void configura(int i);
    void disca();
    void itemDiscagem(int i, QStringList itens);
    void aposDiscar();
    void redisca();
    void aprende(int periodo);
    void conecta();
    void aposHandshake();
    void concluiCodigos();
    void aguardaConexao(TEtapaDiscagem e, Passo depois);
    void armaConexao();
    void conexaoModem(TRespostaModem r);
    void handshake(quint8 modo, Passo depois);
    void aguardaResposta();
    void esgotaHandshake();
    void reenviaHandshake();
    void respostaHandshake(const QByteArray& resposta);
    void conferePainel(const QByteArray& resposta);
    void confereSenhaMestre(const QByteArray& resposta);
    void gravaCodigos();
    void falha(int codigo);
    void cancela();
    void fim(bool linkado);
    void limpa();
    void rearma();
    void modem(TRespostaModem r);
    void recebeResposta(const QByteArray& resposta);

    const platform::Clock& m_clock;
    TTransporteSerial& m_transporte;
    ITransporte& m_saida;
    TEstadoProgramacao& m_estado;
    TDadosDiscagem m_dados;
    QTimer m_timer;

    TEtapaDiscagem m_etapa = TEtapaDiscagem::Configurando;
    QByteArray m_texto;  // the text being sent, resent as it stands
    std::optional<qint64> m_prazo;
    Passo m_aoPrazo;
    std::function<void(TRespostaModem)> m_aoModem;
    std::function<void(const QByteArray&)> m_aoResposta;
    qint64 m_horaDiscagem = 0;
    bool m_botao = false;
    // The connection wait.
    qint64 m_inicioConexao = 0;
    qint64 m_ultimoResultado = 0;
    int m_toques = 0;
    std::optional<qint64> m_ataEm;  // "ATA" 2 s after the second ring
    Passo m_aposConexao;
    // The handshake.
    QByteArray m_quadro;
    QByteArray m_resposta;  // the last reply since the last send
    int m_reenvios = 0;
    int m_ocupados = 0;
    Passo m_aposHandshake;
    bool m_callbackAceito = false;
    bool m_aprendendo = false;
    bool m_terminado = false;
    bool m_linkado = false;
    bool m_cancelando = false;
    bool m_versaoRecusada = false;
};

}  // namespace enlace
