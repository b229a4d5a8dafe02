#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include "moduleprogrammer/ITransporteModulo.h"
#include "moduleprogrammer/LayoutsImagem.h"
#include "moduleprogrammer/TTemposModulo.h"
#include "platform/Clock.h"

namespace t520 {

class TModeloModulo;

// The buttons of the lower bar that the link enables (the two test buttons as one).
struct TBotoesLink {
    bool iniciar = false;
    bool encerrar = false;
    bool enviar = false;
    bool receber = false;
    bool testes = false;
    bool operator==(const TBotoesLink&) const = default;
};

// What the progress window shows.
struct TProgresso {
    bool visivel = false;
    QString legenda;
    QString rotulo;
    int maximo = 0;
    int posicao = 0;
};

// The conversation with the T520 module, on the GUI thread and paced by the
// reception timer: on the serial cable the wake-up until the module greets,
// then the read of every block; through the receiver reads and writes at
// once. A read asks block after block and takes each answer whole from the
// bytes that came after its request; a write sends block after block as the
// module echoes each; "FIM" closes the serial link. The blocks' contents are
// the layouts' (LayoutsImagem); the editor and the module panel are the
// model's. What the user sees goes out as signals: the buttons, the progress
// window and the warnings.
class TProtocoloModulo : public QObject {
    Q_OBJECT
public:
    TProtocoloModulo(TModeloModulo& modelo, ITransporteModulo& transporte, const platform::Clock& clock,
                     const TTemposModulo& tempos, int numeroPorta, QObject* parent = nullptr);

    // Relay mode: reads and writes are possible from the start.
    void iniciaRelay();

    // The user's operations. Each one on the serial cable opens the port
    // first and does nothing more when it cannot.
    void btnIniciarConexaoClick();
    void btnReceberProgClick();
    // A write that passed the editor's checks.
    void btnEnviarProgClick();
    void btnEncerrarConexaoClick();
    // The progress window was closed: the read or write stops (the cancel rule).
    void cancela();

    void EnviaAoModulo(const QByteArray& mensagem);
    void ProcessaResposta(const QByteArray& bytes);

    // Read the whole programming back after every complete write (Prog.INI ReceberProg).
    void defineReceberProg(bool receber) { m_receberProg = receber; }
    void definePorta(int numero) { m_numeroPorta = numero; }
    // While a test window shows, the module's output echoes and status answers are its.
    void defineTesteAtivo(bool ativo) { m_testeAtivo = ativo; }

    const TBotoesLink& botoes() const { return m_botoes; }
    const TProgresso& progresso() const { return m_progresso; }
    bool FSaudado() const { return m_saudado; }
    bool FRecebendo() const { return m_recebendo; }
    bool FEnviando() const { return m_enviando; }
    bool FEncerrando() const { return m_encerrando; }
    bool ativo() const { return m_tmrRecepcao.isActive(); }

    static inline const QString kFalhaRecepcao = QStringLiteral(
        "Falha ao tentar receber dados!\nVerifique a conexão do cabo serial, a COM selecionada esta correta ou o "
        "software KRV programador T520 esta desatualizado.");
    static inline const QString kFalhaEnvio = QStringLiteral("Falha ao tentar enviar dados");
    static inline const QString kSemResposta =
        QStringLiteral("O módulo não responde. O software encerrar a comunicação.");
    static inline const QString kDiferenca = QStringLiteral(
        "Foi detectado falha no envio da programação, o(s) Campo(s) indicado(s) em vermelho não confere. Envie a "
        "programação novamente.");
    static QString textoPortaFechada(int numero);

    static constexpr int kDespertaresMaximos = 600;
    static constexpr int kTicksPorBloco = 300;
    static constexpr int kReenviosMaximos = 20;
    static constexpr int kReiniciosMaximos = 20;
    static constexpr int kTicksFim = 20;

signals:
    void botoesMudaram();
    void progressoMudou();
    void aviso(const QString& texto);
    // A status answer while a test window shows: outputs and inputs.
    void statusTeste(quint8 saidas, quint8 entradas);

private:
    void tick();
    bool AbrePortaSerial();
    bool serial() const;
    TLayout layout() const;
    qint64 intervaloReenvio() const;
    void iniciaLeitura();
    void pede();
    bool tomaBloco(bool silencio);
    void AvancaBloco();
    void fimDaLeitura();
    void respostaEscrita();
    void EnviaBloco(char letra);
    void escritaCompleta();
    void respostaTeste();
    void FalhaRecepcao();
    void FalhaEnvio();
    void fimDoEnlace();
    void mostraProgresso(const QString& legenda, const QString& rotulo, int maximo, int posicao);
    void avancaProgresso(int passos = 1);
    void fechaProgresso();
    void defineBotoes(const TBotoesLink& b);

    TModeloModulo& m_modelo;
    ITransporteModulo& m_transporte;
    const platform::Clock& m_clock;
    const TTemposModulo& m_tempos;
    int m_numeroPorta;
    QTimer m_tmrRecepcao;
    QTimer m_silencio;  // the line has been quiet since the last piece

    QByteArray m_buffer;  // FBufferModulo
    bool m_saudado = false;
    bool m_recebendo = false;
    bool m_enviando = false;
    bool m_encerrando = false;
    int m_blocoAtual = 0;
    bool m_pedirAgora = false;
    qint64 m_horaPedido = 0;
    bool m_cancelado = false;
    bool m_abortarDespertar = false;
    bool m_receberProg = true;
    bool m_testeAtivo = false;
    int m_contadorTicks = 0;
    int m_ultimoBlocoPedido = 0;
    int m_contadorReenvios = 0;
    int m_reinicios = 0;
    qint64 m_horaEnvio = 0;
    char m_letraEnvio = 0;
    TBotoesLink m_botoes;
    TProgresso m_progresso;
};

}  // namespace t520
