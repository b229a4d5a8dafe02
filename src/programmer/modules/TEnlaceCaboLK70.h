#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include "programmer/modules/TEditorLK70.h"

namespace enlace {
class TPortaSerial;
}

namespace programador {

// The LK70's cable link on the editor's own port, on the main thread and a
// 100 ms tick: the greeting "KRVLK-70" every tick until the module answers
// (61 greetings at most; then the warning, "FIMM" three times 300 ms apart
// and the port closed), then one exchange at a time (read 0xB3, write 'C' +
// image + XOR, end "FIMM"), its frame sent 1.1 s after the start and every
// 1.1 s after, six frames at most, the sixth given its 1.1 s too.
//
// What the module sends is kept from the last send on (every send empties
// it) and cut behind the tag at the answer's length: a greeting answer is
// taken only while greeting, an answer only while its exchange waits (one
// that comes after the exchange failed is dropped).
//
// The wait window opens and closes on its signals; closing it (by the link,
// or by the user through Cancela) stops the tick and has the consequences the
// editor reads: the end exchange's outcome, a read armed after the greeting.
class TEnlaceCaboLK70 : public QObject {
    Q_OBJECT
public:
    static const QByteArray kSaudacao;
    static const QByteArray kFim;
    static constexpr char kEscrita = 'C';
    static constexpr quint8 kLeitura = 0xB3;
    static const QString kIniciando;
    static const QString kRecebendo;
    static const QString kEnviando;
    static const QString kFinalizando;
    static const QString kFalhaSaudacao;
    static const QString kFalhaComunicar;
    static const QString kFalhaEncerrar;
    static constexpr int kTickMs = 100;
    static constexpr int kSaudacoes = 61;
    static constexpr int kQuadros = 6;
    static constexpr int kTicksEntreQuadros = 11;
    static constexpr int kTicksEntreFins = 3;
    static constexpr int kFinsAposFalha = 3;
    static constexpr qint32 kVelocidade = 9600;

    // `temporizador` false: the owner calls tick() (tests).
    TEnlaceCaboLK70(TEditorLK70& editor, enlace::TPortaSerial& porta, bool temporizador = true,
                    QObject* parent = nullptr);

    // The port was opened by the chooser: the greeting starts.
    void Conecta();
    // The exchanges; each does nothing (false) unless the cable link is up
    // and the port open. `fecharAposFim`: the editor closes when the end is over.
    bool Le();
    bool Escreve();
    bool Finaliza(bool fecharAposFim = false);
    // "Fechar" of the wait window: the tick stops.
    void Cancela();
    void tick();

    bool Conectado() const { return m_conectado; }
    bool Ativo() const { return m_ativo; }
    bool Aguardando() const { return m_aguardando; }
    bool Concluido() const { return m_concluido; }
    bool Falhou() const { return m_falhou; }
    bool FecharAposFim() const { return m_fecharAposFim; }
    QByteArray QuadroAtual() const { return m_quadro; }
    int Saudacoes() const { return m_saudacoes; }
    // Bytes received since the last send and not yet cut.
    qsizetype Pendentes() const { return m_recebido.size(); }
    // The read the greeting armed, taken once (by the change detection).
    bool TomaLeituraAposSaudacao() { return std::exchange(m_lerAposSaudacao, false); }

signals:
    void aguarde(const QString& texto);
    void fimAguarde();
    void aviso(const QString& texto);
    // The link look: on line or off line.
    void enlaceMudou(bool conectado);
    // The end exchange is over; answered or not.
    void fimEnlace(bool concluido);

private:
    bool inicia(const QByteArray& quadro, const QString& texto);
    void envia(const QByteArray& quadro);
    void saudacao();
    void despedida();
    void falha();
    void recebe(const QByteArray& bytes);
    void corta();
    void leitura();
    void conclui();
    void fechaAguarde();
    void para();

    TEditorLK70& m_editor;
    enlace::TPortaSerial& m_porta;
    QTimer m_timer;
    bool m_temporizador;
    QByteArray m_recebido;
    QByteArray m_quadro;
    bool m_ativo = false;
    bool m_conectado = false;
    bool m_aguardando = false;
    bool m_concluido = false;
    bool m_falhou = false;
    bool m_lerAposSaudacao = false;
    bool m_fecharAposFim = false;
    int m_ticks = 0;
    int m_tentativas = 0;
    int m_saudacoes = 0;
    int m_fins = 0;  // "FIMM" still to send after a failed greeting
};

}  // namespace programador
