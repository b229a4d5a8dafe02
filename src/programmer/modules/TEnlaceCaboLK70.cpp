/*
 * Drives the module over the cable from a single periodic tick, while the port's received bytes
 * arrive by signal and are cut into answers. The tick picks one of three phases from the state:
 * farewell while m_fins is above 0, greeting while not connected, otherwise the running exchange.
 * Conecta must come first, since reads, writes and the end are refused until a greeting answer
 * sets m_conectado. An answer, a failure and a cancel all meet in fechaAguarde, which stops the
 * tick before it signals.
 */
#include "programmer/modules/TEnlaceCaboLK70.h"

#include "data/KRVUtils.h"
#include "link/TPortaSerial.h"

namespace programador {

const QByteArray TEnlaceCaboLK70::kSaudacao("KRVLK-70");
const QByteArray TEnlaceCaboLK70::kFim("FIMM");
const QString TEnlaceCaboLK70::kIniciando = QStringLiteral("Iniciando Comunicação");
const QString TEnlaceCaboLK70::kRecebendo = QStringLiteral("Aguarde! Recebendo dados.");
const QString TEnlaceCaboLK70::kEnviando = QStringLiteral("Aguarde! Enviando dados.");
const QString TEnlaceCaboLK70::kFinalizando = QStringLiteral("Aguarde! Finalizando Conexão.");
const QString TEnlaceCaboLK70::kFalhaSaudacao = QStringLiteral(
    "Falha ao tentar iniciar a conexão! Verifique se o cabo conversor USB\nesta conectado corretamente ou se a porta "
    "serial configurada esta correta.");
const QString TEnlaceCaboLK70::kFalhaComunicar =
    QStringLiteral("Falha ao tentar comunicar!\nVerifique se o módulo esta conectado!");
const QString TEnlaceCaboLK70::kFalhaEncerrar =
    QStringLiteral("Falha ao encerrar a comunicação!\nVerifique se o módulo esta conectado!");

namespace {

const QByteArray kTag("KRV");
constexpr int kTamanhoTag = 3;
constexpr int kRespostaCurta = 4;  // the tag and one byte: the greeting's, the write's and the end's
constexpr char kConfirma = '^';

}  // namespace

TEnlaceCaboLK70::TEnlaceCaboLK70(TEditorLK70& editor, enlace::TPortaSerial& porta, bool temporizador, QObject* parent)
    : QObject(parent), m_editor(editor), m_porta(porta), m_temporizador(temporizador) {
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &TEnlaceCaboLK70::tick);
    connect(&m_porta, &enlace::TPortaSerial::Recebidos, this, &TEnlaceCaboLK70::recebe);
}

// Sends nothing itself: the first greeting goes out on the first tick. Clearing m_fins also ends a
// farewell still running from an earlier failure, which would otherwise keep the tick away from
// the greeting.
void TEnlaceCaboLK70::Conecta() {
    emit aguarde(kIniciando);
    m_conectado = m_aguardando = m_concluido = m_falhou = false;
    m_saudacoes = 0;
    m_fins = 0;
    m_quadro = kSaudacao;
    m_ticks = 1;
    m_tentativas = 0;
    m_ativo = true;
    if (m_temporizador) m_timer.start();
}

bool TEnlaceCaboLK70::Le() { return inicia(QByteArray(1, char(kLeitura)), kRecebendo); }

// The frame is built once, when the exchange starts, so its repeats carry the same bytes even if
// the editor's image changes meanwhile.
bool TEnlaceCaboLK70::Escreve() { return inicia(kEscrita + m_editor.MontaQuadroEscrita(), kEnviando); }

bool TEnlaceCaboLK70::Finaliza(bool fecharAposFim) {
    if (!inicia(kFim, kFinalizando)) return false;
    // Set after the start succeeded, so a refused call leaves the earlier choice as it was.
    m_fecharAposFim = fecharAposFim;
    return true;
}

bool TEnlaceCaboLK70::inicia(const QByteArray& quadro, const QString& texto) {
    if (!m_conectado || !m_porta.Aberta()) return false;
    emit aguarde(texto);
    m_quadro = quadro;
    // Starting at 1, the counter reaches 11 after ten ticks and the eleventh sends, 1.1 s after
    // the start.
    m_ticks = 1;
    m_tentativas = 0;
    m_concluido = m_falhou = false;
    m_aguardando = true;
    m_ativo = true;
    if (m_temporizador) m_timer.start();
    return true;
}

void TEnlaceCaboLK70::envia(const QByteArray& quadro) {
    // Emptied before each send, so the beginning of an answer to an earlier frame cannot be joined
    // to the answer of this one.
    m_recebido.clear();
    m_porta.Purga();
    m_porta.Escreve(quadro);
}

void TEnlaceCaboLK70::tick() {
    if (!m_ativo) return;
    if (m_fins > 0) return despedida();
    if (!m_conectado) return saudacao();
    if (!m_aguardando) return;
    if (m_ticks >= kTicksEntreQuadros) {
        // The sends fall on ticks 11, 22 and so on to 66; the failure comes on tick 77, which
        // gives the sixth frame its full wait.
        if (m_tentativas >= kQuadros) return falha();
        envia(m_quadro);
        ++m_tentativas;
        m_ticks = 0;
    }
    // Also runs after a send, taking the counter from 0 to 1, so the gap between frames equals the
    // one before the first.
    ++m_ticks;
}

// While the port cannot be opened nothing is sent or counted.
void TEnlaceCaboLK70::saudacao() {
    if (!m_porta.Aberta() && !m_porta.Abre(m_porta.Numero(), kVelocidade)) return;
    if (m_saudacoes < kSaudacoes) {
        envia(kSaudacao);
        ++m_saudacoes;
        return;
    }
    m_recebido.clear();
    emit enlaceMudou(false);
    emit fimAguarde();
    emit aviso(kFalhaSaudacao);
    // From here the ticks go to despedida, and corta no longer takes a late greeting answer.
    m_fins = kFinsAposFalha;
    // Zero lets the call below send the first "FIMM" at once.
    m_ticks = 0;
    despedida();
}

// "FIMM" three times 300 ms apart after a failed greeting, then the port closes.
void TEnlaceCaboLK70::despedida() {
    // After a send the counter is 2: two ticks pass with 2 and 1, and the third finds 0 and sends,
    // which makes 300 ms.
    if (m_ticks-- > 0) return;
    envia(kFim);
    m_ticks = kTicksEntreFins - 1;
    if (--m_fins > 0) return;
    m_porta.Fecha();
    para();
}

void TEnlaceCaboLK70::falha() {
    m_recebido.clear();
    m_falhou = true;
    // Read before fechaAguarde emits, because a slot may start another exchange and replace
    // m_quadro. A failed read or write leaves the link up; a failed end takes it down.
    const bool fim = m_quadro == kFim;
    fechaAguarde();
    if (!fim) return emit aviso(kFalhaComunicar);
    m_conectado = false;
    emit enlaceMudou(false);
    emit aviso(kFalhaEncerrar);
}

void TEnlaceCaboLK70::recebe(const QByteArray& bytes) {
    m_recebido += bytes;
    corta();
}

void TEnlaceCaboLK70::corta() {
    while (true) {
        const qsizetype tag = m_recebido.indexOf(kTag);
        // The bytes stay, since a tag may arrive split: "KR" now and "V^" with the next signal.
        if (tag < 0) return;
        m_recebido.remove(0, tag);
        if (m_recebido.size() < kRespostaCurta) return;
        const quint8 resposta = quint8(m_recebido[kTamanhoTag]);
        // A greeting answer only while greeting; a confirmation is none.
        if (m_ativo && !m_conectado && m_fins == 0) {
            if (resposta == quint8(kConfirma)) {
                // Drops these four bytes and searches on, so "KRV^" followed by a greeting answer
                // still connects.
                m_recebido.remove(0, kRespostaCurta);
                continue;
            }
            m_editor.ConfiguraModelo(m_recebido.left(kRespostaCurta));
            m_recebido.clear();
            m_conectado = true;
            emit enlaceMudou(true);
            return fechaAguarde();
        }
        if (!m_conectado || !m_aguardando || m_concluido) return m_recebido.clear();  // no exchange waits for it
        if (m_quadro == QByteArray(1, char(kLeitura)) && resposta == kLeitura) return leitura();
        if (m_quadro != QByteArray(1, char(kLeitura)) && resposta == quint8(kConfirma)) {
            m_recebido.clear();
            return conclui();
        }
        m_recebido.remove(0, kRespostaCurta);  // the answer of another exchange
    }
}

// The read answer: the tag, 0xB3, the image and its XOR, cut at that length.
void TEnlaceCaboLK70::leitura() {
    const int tamanho = kRespostaCurta + m_editor.Tamanho() + 1;
    if (m_recebido.size() < tamanho) return;  // the rest is on its way
    // The image starts after the tag and 0xB3, and the checked part below also takes in the XOR
    // byte, which cancels a correct image to 0.
    const QByteArray imagem = m_recebido.mid(kRespostaCurta, m_editor.Tamanho());
    const bool confere = dados::krv::CheckSum(m_recebido.mid(kRespostaCurta, tamanho - kRespostaCurta)) == 0;
    m_recebido.clear();
    // The exchange keeps waiting after a bad check, so the tick repeats the frame when its 1.1 s
    // are over.
    if (!confere) return;
    m_editor.DefineMatrizModulo(imagem);
    m_editor.ExibeMatriz();
    m_editor.AtualizaMatriz();
    conclui();
}

void TEnlaceCaboLK70::conclui() {
    m_concluido = true;
    fechaAguarde();
}

// The wait window closes: the tick stops, the exchange no longer waits; the
// end exchange tells its outcome, a greeting answered arms the first read.
void TEnlaceCaboLK70::fechaAguarde() {
    // Worked out before the signals, whose slots may change the frame. A greeting that was
    // cancelled has m_conectado false and arms no read.
    const bool saudacaoAtendida = m_quadro == kSaudacao && m_conectado;
    // Comes before the signals so that an exchange started by a slot is not stopped again here.
    para();
    emit fimAguarde();
    if (m_quadro == kFim) {
        if (m_concluido) m_conectado = false;
        emit fimEnlace(m_concluido);
    }
    if (saudacaoAtendida) m_lerAposSaudacao = true;
}

void TEnlaceCaboLK70::Cancela() {
    // With nothing running no signal goes out, so closing the window a second time has no effect.
    if (m_ativo || m_aguardando) fechaAguarde();
}

// Leaves m_conectado, m_concluido and m_falhou alone, as they tell the outcome after the stop.
void TEnlaceCaboLK70::para() {
    m_ativo = false;
    m_aguardando = false;
    m_timer.stop();
}

}  // namespace programador
