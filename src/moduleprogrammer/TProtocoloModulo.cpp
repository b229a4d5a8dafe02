#include "moduleprogrammer/TProtocoloModulo.h"

#include "moduleprogrammer/SequenciasDespertar.h"
#include "moduleprogrammer/TModeloModulo.h"

namespace t520 {

namespace {

const QByteArray kSaudacao = QByteArrayLiteral("KRV");
const QByteArray kFim = QByteArrayLiteral("FIM");
constexpr char kKeepAlive = '@';
const QString kLegendaLeitura = QStringLiteral("Transferindo dados do T-520 para o computador");
const QString kLegendaEscrita = QStringLiteral("Transferindo dados do computador para o T-520");
// After the greeting, "KRV" is followed by the model byte and at least two more.
constexpr qsizetype kTamanhoSaudacao = 6;
constexpr quint8 kModeloNesko = 0xAB;
constexpr quint8 kModelo13 = 0x13;
constexpr char kUltimaLeitura = '[';
constexpr int kNenhumBloco = 74;  // the wake-up's mark: the first read block starts the count
constexpr qsizetype kBufferMaximo = 64 * 1024;

QByteArray sequencia(int i) {
    const TSequenciaDespertar& s = kSequenciasDespertar[std::size_t(i) % kSequenciasDespertar.size()];
    return QByteArray(reinterpret_cast<const char*>(s.data()), qsizetype(s.size()));
}

}  // namespace

QString TProtocoloModulo::textoPortaFechada(int numero) {
    return QStringLiteral(
               "A porta COM %1 não pôde ser aberta!\nVerifique se não está sendo utilizada por outro "
               "software ou\nse a COM selecionada é a correta.")
        .arg(numero);
}

TProtocoloModulo::TProtocoloModulo(TModeloModulo& modelo, ITransporteModulo& transporte, const platform::Clock& clock,
                                   const TTemposModulo& tempos, int numeroPorta, QObject* parent)
    : QObject(parent),
      m_modelo(modelo),
      m_transporte(transporte),
      m_clock(clock),
      m_tempos(tempos),
      m_numeroPorta(numeroPorta) {
    connect(&m_tmrRecepcao, &QTimer::timeout, this, &TProtocoloModulo::tick);
    connect(&m_transporte, &ITransporteModulo::recebido, this, &TProtocoloModulo::ProcessaResposta);
    // A module the receiver does not know never answers: a read or write
    // through the receiver ends at once instead of waiting out its ticks.
    connect(&m_transporte, &ITransporteModulo::moduloDesconhecido, this, [this] {
        if (m_recebendo) FalhaRecepcao();
        if (m_enviando) FalhaEnvio();
    });
    m_silencio.setSingleShot(true);
    m_silencio.setInterval(m_tempos.silencioMs);
    connect(&m_silencio, &QTimer::timeout, this, [this] {
        if (m_recebendo) tomaBloco(true);
    });
    m_botoes.iniciar = serial();
}

bool TProtocoloModulo::serial() const { return m_modelo.modo().serial; }

TLayout TProtocoloModulo::layout() const { return layoutDe(m_modelo.modo().nesko, m_modelo.modo().versao13); }

qint64 TProtocoloModulo::intervaloReenvio() const {
    return serial() ? m_tempos.reenvioSerialMs : m_tempos.reenvioRelayMs;
}

void TProtocoloModulo::iniciaRelay() {
    m_tmrRecepcao.start(m_tempos.tickRelayMs);
    defineBotoes({.enviar = true, .receber = true});
}

// ---- The user's operations ----------------------------------------------------

bool TProtocoloModulo::AbrePortaSerial() {
    if (!serial() || m_transporte.abre()) return true;
    emit aviso(textoPortaFechada(m_numeroPorta));
    return false;
}

void TProtocoloModulo::btnIniciarConexaoClick() {
    if (!serial() || !AbrePortaSerial()) return;
    m_cancelado = false;
    mostraProgresso(kLegendaLeitura, QString(), 12, 0);
    m_saudado = false;
    m_tmrRecepcao.start(m_tempos.tickSerialMs);
    m_abortarDespertar = false;
    m_contadorTicks = 0;
    m_blocoAtual = 0;
    m_modelo.defineModelo(false, m_modelo.modo().versao13);
    defineBotoes({.encerrar = true, .enviar = true, .receber = true, .testes = true});
}

void TProtocoloModulo::btnReceberProgClick() {
    m_modelo.limpaDiferenca();
    iniciaLeitura();
}

void TProtocoloModulo::iniciaLeitura() {
    if (!AbrePortaSerial()) return;
    m_cancelado = false;
    m_blocoAtual = 0;
    m_recebendo = true;
    m_contadorTicks = 0;
    m_pedirAgora = true;
    const bool semComunicacao = m_modelo.texto("edtIP1").isEmpty() || m_modelo.texto("edtPorta1").isEmpty() ||
                                m_modelo.texto("edtAPN1").isEmpty();
    if (!serial() && semComunicacao) m_modelo.cancelaComparacao();
    if (layout() != TLayout::Nesko)
        mostraProgresso(kLegendaLeitura, QStringLiteral("Download..."), 11, 0);
    else if (serial())
        mostraProgresso(kLegendaLeitura, QStringLiteral("Download..."), 1, 2);
    else
        mostraProgresso(kLegendaLeitura, QStringLiteral("Download..."), 2, 1);
}

void TProtocoloModulo::btnEnviarProgClick() {
    if (!AbrePortaSerial()) return;
    m_modelo.iniciaEscrita();
    m_cancelado = false;
    m_enviando = true;
    m_reinicios = 0;
    EnviaBloco(kPrimeiraEscrita);
    m_horaEnvio = m_clock.elapsedMs();
    m_letraEnvio = kPrimeiraEscrita;
    m_contadorReenvios = 0;
    mostraProgresso(kLegendaEscrita, QStringLiteral("Upload..."), layout() == TLayout::Nesko ? 3 : 9, 0);
}

void TProtocoloModulo::btnEncerrarConexaoClick() {
    if (!AbrePortaSerial()) return;
    EnviaAoModulo(kFim);
    m_encerrando = true;
    m_enviando = m_recebendo = false;
    m_contadorTicks = 0;
}

// The progress window was closed. During the wake-up the timer stops at its
// next tick; the buttons follow what the link is now.
void TProtocoloModulo::cancela() {
    m_cancelado = true;
    if (serial() && !m_saudado) m_abortarDespertar = true;
    m_enviando = m_recebendo = false;
    m_progresso.visivel = false;
    emit progressoMudou();
    defineBotoes({.iniciar = serial() && !m_saudado,
                  .encerrar = serial() && m_saudado,
                  .enviar = m_saudado || !serial(),
                  .receber = m_saudado || !serial(),
                  .testes = m_botoes.testes});
}

void TProtocoloModulo::EnviaAoModulo(const QByteArray& mensagem) { m_transporte.envia(mensagem); }

// ---- The reception timer ------------------------------------------------------

void TProtocoloModulo::tick() {
    if (m_abortarDespertar) {
        m_abortarDespertar = false;
        m_tmrRecepcao.stop();
        fechaProgresso();
        m_cancelado = false;
        return;
    }
    if (serial() && !m_saudado && m_transporte.aberto()) {
        EnviaAoModulo(sequencia(m_contadorTicks));
        ++m_contadorTicks;
        m_ultimoBlocoPedido = kNenhumBloco;
        if (m_contadorTicks > kDespertaresMaximos) return FalhaRecepcao();
    }
    if (m_recebendo) {
        if (m_pedirAgora || m_clock.elapsedMs() - m_horaPedido >= intervaloReenvio()) pede();
        if (m_blocoAtual == m_ultimoBlocoPedido) {
            ++m_contadorTicks;
        } else {
            m_ultimoBlocoPedido = m_blocoAtual;
            m_contadorTicks = 0;
        }
        if (m_contadorTicks > kTicksPorBloco) return FalhaRecepcao();
    }
    if (m_enviando && m_clock.elapsedMs() - m_horaEnvio > intervaloReenvio()) {
        if (++m_contadorReenvios > kReenviosMaximos) return FalhaEnvio();
        EnviaBloco(m_letraEnvio);
        m_horaEnvio = m_clock.elapsedMs();
    }
    if (m_encerrando) {
        m_transporte.abre();
        EnviaAoModulo(kFim);
        if (++m_contadorTicks > kTicksFim) {
            m_abortarDespertar = false;
            m_tmrRecepcao.stop();
            fimDoEnlace();
            fechaProgresso();
            m_cancelado = false;
            emit aviso(kSemResposta);
        }
    }
}

// A request goes out on an empty buffer: what came before it answers nothing
// that is still asked.
void TProtocoloModulo::pede() {
    m_buffer.clear();
    EnviaAoModulo(QByteArray(1, char(kPrimeiraLeitura + m_blocoAtual)));
    m_horaPedido = m_clock.elapsedMs();
    m_pedirAgora = false;
}

// ---- The module's answers -------------------------------------------------------

// Through the receiver an "@" that answers the session's keep-alive may come
// just before an answer. It is one only when no answer is being assembled:
// inside an answer an '@' is data (no answer of the module begins with one).
void TProtocoloModulo::ProcessaResposta(const QByteArray& bytes) {
    qsizetype inicio = 0;
    if (m_buffer.isEmpty())
        while (inicio < bytes.size() && bytes[inicio] == kKeepAlive) ++inicio;
    if (inicio == bytes.size()) return;
    m_buffer += bytes.mid(inicio);
    if (m_buffer.size() > kBufferMaximo) m_buffer.clear();
    m_silencio.start();

    const qsizetype k = m_buffer.indexOf(kSaudacao);
    if (serial() && !m_recebendo && k >= 0 && m_buffer.size() - k >= kTamanhoSaudacao) {
        const quint8 modelo = quint8(m_buffer[k + kSaudacao.size()]);
        m_saudado = true;
        m_modelo.defineModelo(modelo == kModeloNesko, modelo == kModelo13);
        if (layout() == TLayout::Nesko) m_progresso.maximo = 1;
        m_recebendo = true;
        m_blocoAtual = 0;
        m_pedirAgora = true;
        avancaProgresso();
        m_buffer.clear();
        return;
    }
    if (m_recebendo) {
        tomaBloco(false);
        return;
    }
    if (m_enviando) return respostaEscrita();
    if (m_buffer.contains(kFim)) {
        m_buffer.clear();
        if (m_encerrando) {
            m_encerrando = false;
            m_abortarDespertar = true;
        }
        fimDoEnlace();
        return;
    }
    if (m_testeAtivo) respostaTeste();
}

// Takes the block asked for when it is whole: its letter first once the
// noise before it is dropped, a late duplicate of the block before it dropped
// whole. Blocks that end with the IMEI are whole when a zero byte ends it or
// the line has gone quiet.
bool TProtocoloModulo::tomaBloco(bool silencio) {
    const TLayout l = layout();
    const char letra = char(kPrimeiraLeitura + m_blocoAtual);
    const char anterior = char(letra - 1);
    while (!m_buffer.isEmpty() && m_buffer[0] != letra) {
        const bool duplicata = m_blocoAtual > 0 && m_buffer[0] == anterior;
        const qsizetype tamanho = duplicata ? 1 + minimoLeitura(l, anterior) : 1;
        if (m_buffer.size() < tamanho) return false;
        m_buffer.remove(0, tamanho);
    }
    const QByteArray dados = m_buffer.mid(1);
    if (m_buffer.isEmpty() || dados.size() < minimoLeitura(l, letra)) return false;
    const bool comImei = l == TLayout::Nesko || letra == kUltimaLeitura;
    const qsizetype inicioImei = l == TLayout::Nesko ? kInicioImeiNesko : kInicioImeiBloco;
    if (comImei && !silencio && dados.indexOf('\0', inicioImei) < 0) return false;
    decodificaBloco(l, letra, dados, m_modelo);
    AvancaBloco();
    if (comImei) fimDaLeitura();
    return true;
}

// The next request goes out at the next tick.
void TProtocoloModulo::AvancaBloco() {
    avancaProgresso();
    ++m_blocoAtual;
    m_buffer.clear();
    m_pedirAgora = true;
}

void TProtocoloModulo::fimDaLeitura() {
    m_recebendo = false;
    m_blocoAtual = 0;
    fechaProgresso();
    m_cancelado = false;
    if (!m_modelo.FCompararAposReceber()) return;
    m_modelo.Verifica_Campos_Diferentes(false);
    if (!m_modelo.FDiferencaEncontrada()) return;
    m_modelo.limpaDiferenca();
    emit aviso(kDiferenca);
}

// The module echoes each block's letter; the next block follows at once. A
// wrong echo starts the write over on the serial cable (a bounded number of
// times); through the receiver the timer sends the block again.
void TProtocoloModulo::respostaEscrita() {
    if (m_buffer.isEmpty()) return;
    const char eco = m_buffer[0];
    m_buffer.clear();
    if (eco == m_letraEnvio) {
        if (eco == ultimaEscrita(layout())) return escritaCompleta();
        m_horaEnvio = m_clock.elapsedMs();
        m_letraEnvio = char(eco + 1);
        m_contadorReenvios = 0;
        EnviaBloco(m_letraEnvio);
        avancaProgresso();
        return;
    }
    if (!serial()) return;
    if (++m_reinicios > kReiniciosMaximos) return FalhaEnvio();
    m_horaEnvio = m_clock.elapsedMs();
    m_letraEnvio = kPrimeiraEscrita;
    m_contadorReenvios = 0;
    EnviaBloco(kPrimeiraEscrita);
}

void TProtocoloModulo::EnviaBloco(char letra) {
    m_buffer.clear();
    EnviaAoModulo(codificaBloco(layout(), letra, m_modelo));
}

void TProtocoloModulo::escritaCompleta() {
    fechaProgresso();
    m_cancelado = false;
    m_enviando = false;
    if (m_receberProg) iniciaLeitura();
}

// Output echoes ask for the status; a status answer is 'x' and two bytes.
void TProtocoloModulo::respostaTeste() {
    const char primeiro = m_buffer[0];
    if (primeiro >= 'p' && primeiro <= 'w') {
        m_buffer.clear();
        EnviaAoModulo(QByteArrayLiteral("x"));
    } else if (primeiro == 'x' && m_buffer.size() == 3) {
        const quint8 saidas = quint8(m_buffer[1]), entradas = quint8(m_buffer[2]);
        m_buffer.clear();
        emit statusTeste(saidas, entradas);
    } else if (m_buffer.size() >= 4) {
        m_buffer.clear();
    }
}

// ---- Failures -------------------------------------------------------------------

// A read that failed closes the serial link. Through the receiver the link
// stays: the timer goes on, so that the next read can run.
void TProtocoloModulo::FalhaRecepcao() {
    m_recebendo = false;
    m_blocoAtual = 0;
    fechaProgresso();
    m_cancelado = false;
    if (serial()) {
        m_tmrRecepcao.stop();
        m_saudado = false;
        defineBotoes({.iniciar = true});
    }
    emit aviso(kFalhaRecepcao);
}

void TProtocoloModulo::FalhaEnvio() {
    m_enviando = false;
    m_contadorReenvios = 0;
    fechaProgresso();
    m_cancelado = false;
    emit aviso(kFalhaEnvio);
}

void TProtocoloModulo::fimDoEnlace() {
    m_blocoAtual = 0;
    m_saudado = false;
    m_encerrando = false;
    defineBotoes({.iniciar = serial(), .enviar = !serial(), .receber = !serial()});
}

// ---- What the user sees -----------------------------------------------------------

void TProtocoloModulo::mostraProgresso(const QString& legenda, const QString& rotulo, int maximo, int posicao) {
    m_progresso = {true, legenda, rotulo, maximo, posicao};
    emit progressoMudou();
}

void TProtocoloModulo::avancaProgresso(int passos) {
    m_progresso.posicao += passos;
    emit progressoMudou();
}

void TProtocoloModulo::fechaProgresso() {
    if (!m_progresso.visivel) return;
    m_progresso.visivel = false;
    emit progressoMudou();
}

void TProtocoloModulo::defineBotoes(const TBotoesLink& b) {
    if (b == m_botoes) return;
    m_botoes = b;
    emit botoesMudaram();
}

}  // namespace t520
