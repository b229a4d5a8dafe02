/*
 * Runs a modem dial-up as a chain of continuations: each step sends a text, then stores what to do
 * at a deadline, on a modem result or on a reply. One deadline and one pair of listeners exist at
 * a time, and tick, modem and recebeResposta run them and rearm the timer. Control goes from
 * set-up through dialling and the connection wait to the handshake, which may loop once through a
 * callback. Failures end in cancela, success in concluiCodigos, and both reach fim.
 */
#include "link/ConectaAlarme.h"

#include "data/KRVUtils.h"
#include "link/Conversoes.h"
#include "link/Digitos.h"

namespace enlace {

namespace {

constexpr qint64 kEsperaAbertura = 500;
constexpr qint64 kEsperaReset = 1000;
constexpr qint64 kEsperaComando = 300;
constexpr qint64 kLimiteConfiguracao = 6000;
constexpr qint64 kAntesDeDiscar = 500;
constexpr qint64 kLimiteDiscagem = 80000;  // after a dial text
constexpr qint64 kLimiteComando = 3000;    // after anything else
constexpr qint64 kEsperaRediscar = 4000;
constexpr qint64 kEsperaAtender = 2000;
constexpr qint64 kPeriodoBotao = 3000 + 300;
// Eleven periods of 3300 ms give 36.3 s to press the button.
constexpr int kPeriodosBotao = 11;
constexpr qint64 kTentativaConexao = 10000;
constexpr int kTentativasConexao = 10;
constexpr qint64 kSilencioConexao = 100000;
constexpr qint64 kEsperaHandshake = 1000;
constexpr qint64 kLimiteHandshake = 3000;
constexpr qint64 kPausaReenvio = 500;
constexpr qint64 kPausaResposta = 300;
constexpr qint64 kEsperaAviso = 3000;
constexpr qint64 kEsperaDesligar = 3000;

constexpr quint8 kModoCallback = 'V';
constexpr quint8 kSaudacaoLK70 = 0xBB;
constexpr quint8 kRespostaLK70 = 0x13;
const QByteArray kHangUp("ATH0\r");

// Two hexadecimal-digit pairs of a four-digit code, in the order given.
QByteArray pares(const QString& codigo, bool invertidos) {
    const QString c = Ajusta(codigo, 4, '0');
    const quint8 a = ParDeNibbles(c[0], c[1]);
    const quint8 b = ParDeNibbles(c[2], c[3]);
    QByteArray r;
    // For "1234" this gives the pairs "12", "34", or "34", "12" when inverted.
    r += char(invertidos ? b : a);
    r += char(invertidos ? a : b);
    return r;
}

// Where the handshake writes the codes in the device copy: the block and the
// offsets of the panel code and the PC code (each as pairs 3-4, then 1-2).
struct TLugarCodigos {
    int bloco;
    int painel;
    int pc;
};
std::optional<TLugarCodigos> LugarCodigos(int produto) {
    switch (produto) {
        case 4:
        case 5:
        case 6:
        case 30:
        case 43: return TLugarCodigos{50, 6, 9};
        case 161:
        case 162: return TLugarCodigos{25, 12, 15};
        default: return std::nullopt;
    }
}

}  // namespace

bool TempoEnganaDefinido(const QString& t) { return !(t.isEmpty() || t == "0" || t == "00" || t == "000"); }

// The clock, the transport, the way out and the programming state are held by reference and must
// outlive this object.
ConectaAlarme::ConectaAlarme(const platform::Clock& clock, TTransporteSerial& transporte, ITransporte& saida,
                             TEstadoProgramacao& estado, TDadosDiscagem dados, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_transporte(transporte),
      m_saida(saida),
      m_estado(estado),
      m_dados(std::move(dados)) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ConectaAlarme::tick);
    connect(&m_transporte, &TTransporteSerial::ResultadoModem, this, &ConectaAlarme::modem);
    connect(&m_transporte, &ITransporte::resposta, this, &ConectaAlarme::recebeResposta);
}

QByteArray ConectaAlarme::QuadroHandshake(const QString& codigoPC, const QString& codigoPainel, quint8 modo) {
    // Eight bytes: two fixed, two for the PC code, two for the panel code, the mode, and a check
    // byte computed over the seven before it.
    QByteArray q = QByteArray("\xB3\x28") + pares(codigoPC, false) + pares(codigoPainel, false) + char(modo);
    q += char(dados::krv::CheckSum(q));
    return q;
}

QString ConectaAlarme::TextoDiscagem() const {
    QString t = m_dados.modoDiscagem + m_dados.digitoExterno;
    // The pause makes sense only after outside-line digits: "0" and "5551234" with pause and ";"
    // give "ATDT0,5551234;" and CR.
    if (m_dados.pausa && !m_dados.digitoExterno.isEmpty()) t += ',';
    t += m_dados.telefone;
    if (m_dados.pontoEVirgula) t += ';';
    return t + '\r';
}

// --- the clock ---

std::optional<qint64> ConectaAlarme::msAteProximo() const {
    if (!m_prazo) return std::nullopt;
    return std::max<qint64>(0, *m_prazo - m_clock.elapsedMs());
}

// Must run after each event that may have changed the deadline, since espera only stores it. The
// one-day cap keeps the value within an int; an early firing is harmless because tick checks the
// clock and rearms.
void ConectaAlarme::rearma() {
    const auto ms = msAteProximo();
    if (ms)
        m_timer.start(int(std::min<qint64>(*ms, 24 * 3600 * 1000)));
    else
        m_timer.stop();
}

void ConectaAlarme::tick() {
    if (m_prazo && m_clock.elapsedMs() >= *m_prazo) {
        // Deadline and step are cleared before the step runs, because the step normally stores new
        // ones; clearing afterwards would wipe them and stall the dial-up.
        m_prazo.reset();
        Passo passo = std::exchange(m_aoPrazo, {});
        if (passo) passo();
    }
    rearma();
}

void ConectaAlarme::limpa() {
    m_prazo.reset();
    m_aoPrazo = {};
    m_aoModem = {};
    m_aoResposta = {};
}

// Replaces whatever was being waited for, listeners included. A caller that also wants modem
// results or replies must therefore set its listener after this call.
void ConectaAlarme::espera(qint64 ms, Passo depois) {
    limpa();
    m_prazo = m_clock.elapsedMs() + ms;
    m_aoPrazo = std::move(depois);
}

void ConectaAlarme::envia(const QByteArray& texto) {
    // Kept for aguardaModem, which resends it, and for itemDiscagem, which picks its time limit by
    // it. Dropping the old reply makes a non-empty m_resposta belong to this send.
    m_texto = texto;
    m_resposta.clear();
    m_saida.envia(texto);
}

void ConectaAlarme::etapa(TEtapaDiscagem e) {
    m_etapa = e;
    emit EtapaMudou(e);
}

void ConectaAlarme::modem(TRespostaModem r) {
    // Runs a copy, since the listener may clear or replace m_aoModem while it is still executing.
    if (auto f = m_aoModem) f(r);
    rearma();
}

void ConectaAlarme::recebeResposta(const QByteArray& resposta) {
    // Stored even when nobody listens, so that a reply arriving in the pause after a send is found
    // by aguardaResposta.
    m_resposta = resposta;
    if (auto f = m_aoResposta) f(resposta);
    rearma();
}

// Waits for one of the results; without one in time the text is sent again,
// and the last resend also reports code 14.
void ConectaAlarme::aguardaModem(QList<TRespostaModem> aceitos, qint64 limiteMs, Passo depois, int reenvios) {
    // The result may have arrived during the fixed pause before this call, when no listener was
    // set.
    if (aceitos.contains(m_transporte.RespostaModem)) return depois();
    espera(limiteMs, [this, aceitos, limiteMs, depois, reenvios] {
        envia(m_texto);
        // The count starts at 0, so six waits run out before the failure: with a 3 s limit, code
        // 14 comes after 18 s, right behind the sixth resend.
        if (reenvios + 1 >= kReenviosModem) return falha(14);
        aguardaModem(aceitos, limiteMs, depois, reenvios + 1);
    });
    m_aoModem = [this, aceitos, depois](TRespostaModem r) {
        // Other results are ignored and leave the deadline running.
        if (!aceitos.contains(r)) return;
        // Cleared before going on, or the old deadline would still fire, and clearing later would
        // remove the next step's wait.
        limpa();
        depois();
    };
}

// --- set-up and dialling ---

void ConectaAlarme::Inicia() {
    etapa(TEtapaDiscagem::Configurando);
    envia(kHangUp);
    emit Progresso(0, int(m_dados.configuracao.size()));
    espera(kEsperaReset, [this] { configura(0); });
    rearma();
}

void ConectaAlarme::IniciaAposAbertura() {
    espera(kEsperaAbertura, [this] {
        m_transporte.Porta().Purga();
        Inicia();
    });
    rearma();
}

void ConectaAlarme::configura(int i) {
    const int n = int(m_dados.configuracao.size());
    // The last piece's OK is not awaited here; itemDiscagem does that before it sends the dial
    // text.
    if (i == n) return espera(kEsperaReset, [this] { disca(); });
    // This OK answers the text before piece i: the hang-up for the first piece, the previous piece
    // for the others.
    aguardaModem({TRespostaModem::OK}, kLimiteConfiguracao, [this, i, n] {
        envia("AT" + m_dados.configuracao[i].toLatin1() + '\r');
        espera(kEsperaComando, [this, i, n] {
            emit Progresso(i + 1, n);
            configura(i + 1);
        });
    });
}

void ConectaAlarme::disca() {
    etapa(TEtapaDiscagem::Discando);
    m_horaDiscagem = m_clock.elapsedMs();
    QStringList itens{TextoDiscagem()};
    // With the bypass on, redisca sends the "ATA" itself after the second call.
    if (!m_dados.enganaSecretaria && m_dados.pontoEVirgula) itens << "ATA\r";
    itemDiscagem(0, itens);
}

void ConectaAlarme::itemDiscagem(int i, QStringList itens) {
    // The last text's result is not awaited here: aposDiscar follows 300 ms after it was sent.
    if (i == itens.size()) return aposDiscar();
    // m_texto is still the previous text, so the limit belongs to the answer awaited: 80 s for the
    // dial text before "ATA", 3 s before the dial text itself.
    const qint64 limite = m_texto.startsWith("ATD") ? kLimiteDiscagem : kLimiteComando;
    aguardaModem({TRespostaModem::OK, TRespostaModem::Connect}, limite, [this, i, itens] {
        espera(kAntesDeDiscar, [this, i, itens] {
            envia(itens[i].toLatin1());
            espera(kEsperaComando, [this, i, itens] { itemDiscagem(i + 1, itens); });
        });
    });
}

void ConectaAlarme::aposDiscar() {
    if (!m_dados.enganaSecretaria) return conecta();
    etapa(TEtapaDiscagem::EnganaSecretaria);
    // A known time of "12" hangs up and redials after 12000 ms; otherwise the learning starts.
    if (TempoEnganaDefinido(m_dados.tempoEnganaSecretaria))
        return espera(m_dados.tempoEnganaSecretaria.toInt() * 1000LL, [this] { redisca(); });
    m_aprendendo = true;
    emit MostraBotao();
    aprende(0);
}

void ConectaAlarme::PressionaBotao() {
    m_botao = true;
    // Pulling the deadline to now makes the pending aprende step run at once instead of at the end
    // of its period.
    if (m_aprendendo && m_prazo) m_prazo = m_clock.elapsedMs();
    rearma();
}

// Learning the bypass time: the seconds from the dial to the press.
void ConectaAlarme::aprende(int periodo) {
    if (m_botao) {
        m_aprendendo = false;
        // Whole seconds, rounded down: 12900 ms are learned as 12. The value is kept in m_dados
        // and also reported by signal.
        const int segundos = int((m_clock.elapsedMs() - m_horaDiscagem) / 1000);
        m_dados.tempoEnganaSecretaria = QString::number(segundos);
        emit TempoEnganaAprendido(segundos);
        return redisca();
    }
    if (periodo == kPeriodosBotao) return cancela();
    espera(kPeriodoBotao, [this, periodo] { aprende(periodo + 1); });
}

// The answering machine took the first call: hang up and dial again.
void ConectaAlarme::redisca() {
    etapa(TEtapaDiscagem::Redisca);
    envia(kHangUp);
    espera(kEsperaRediscar, [this] {
        envia(TextoDiscagem().toLatin1());
        // Without ";" the modem goes on to the connection by itself. With it the modem returns to
        // command mode after dialling, so OK is awaited and "ATA" sent 2 s later.
        if (!m_dados.pontoEVirgula) return conecta();
        aguardaModem({TRespostaModem::OK}, kLimiteDiscagem, [this] {
            espera(kEsperaAtender, [this] {
                envia("ATA\r");
                conecta();
            });
        });
    });
}

// --- the connection and the handshake ---

void ConectaAlarme::conecta() {
    espera(kEsperaComando, [this] {
        aguardaConexao(TEtapaDiscagem::Conectando, [this] {
            espera(100, [this] {
                etapa(TEtapaDiscagem::Verificando);
                // The mode byte 'V' asks the panel to call back; 0 asks for a plain connection.
                handshake(m_dados.callback ? kModoCallback : 0, [this] { aposHandshake(); });
            });
        });
    });
}

void ConectaAlarme::aposHandshake() {
    // A panel that answered 'U' has cleared the callback flag, so the present call is used as it
    // is.
    if (!(m_dados.callback && m_callbackAceito)) return concluiCodigos();
    // The panel calls back: wait for its call, then check the codes again.
    espera(kEsperaReset, [this] {
        aguardaConexao(TEtapaDiscagem::AguardaCallback, [this] {
            espera(kEsperaReset, [this] {
                etapa(TEtapaDiscagem::Verificando);
                // Mode 0 this time, and the continuation is concluiCodigos rather than
                // aposHandshake, so a second callback cannot be started.
                handshake(0, [this] { concluiCodigos(); });
            });
        });
    });
}

void ConectaAlarme::concluiCodigos() {
    if (m_dados.lk70) return espera(kEsperaReset, [this] { fim(true); });
    gravaCodigos();
    emit Mensagem(QStringLiteral("Códigos corretos."));
    emit Mensagem(QStringLiteral("Software conectado ao produto versão ") +
                  VersaoParaTexto(m_estado.VersaoPainel, m_estado.Produto));
    espera(kEsperaReset, [this] { fim(true); });
}

// Waits for CONNECT: every 10 s one try, more than 10 end it (code 19 when the
// panel was to call back); 100 s without a result that restarts the clock end
// it too. The second ring is answered with "ATA" 2 s later.
void ConectaAlarme::aguardaConexao(TEtapaDiscagem e, Passo depois) {
    etapa(e);
    limpa();
    m_transporte.RespostaModem = TRespostaModem::Nenhuma;
    m_inicioConexao = m_ultimoResultado = m_clock.elapsedMs();
    m_toques = 0;
    m_ataEm.reset();
    // Held apart from m_aoPrazo and m_aoModem because armaConexao rewrites those two after each
    // ring or result.
    m_aposConexao = std::move(depois);
    armaConexao();
}

void ConectaAlarme::armaConexao() {
    const qint64 tentativas = m_inicioConexao + kTentativaConexao * (kTentativasConexao + 1);
    // The earliest limit wins. With no result at all the silence limit ends the wait at 100 s; a
    // first ring at 20 s moves it to 120 s, and the 110 s total then decides.
    m_prazo = std::min(tentativas, m_ultimoResultado + kSilencioConexao);
    if (m_ataEm) m_prazo = std::min(*m_prazo, *m_ataEm);
    m_aoPrazo = [this, tentativas] {
        const qint64 agora = m_clock.elapsedMs();
        if (m_ataEm && agora >= *m_ataEm) {
            // Cleared before rearming, or the past time would be chosen as the deadline again and
            // "ATA" repeated without end.
            m_ataEm.reset();
            envia("ATA\r");
            return armaConexao();
        }
        // Code 19 needs the full 110 s; a wait ended by silence closes without a code.
        if (agora >= tentativas && m_dados.callback) return falha(19);
        cancela();
    };
    m_aoModem = [this](TRespostaModem r) { conexaoModem(r); };
}

void ConectaAlarme::conexaoModem(TRespostaModem r) {
    switch (r) {
        case TRespostaModem::OK: m_ultimoResultado = m_clock.elapsedMs(); break;
        case TRespostaModem::Connect: {
            // From here the line carries data to the panel, not modem commands.
            m_transporte.Estado.conectado = true;
            m_transporte.Estado.modemComandos = false;
            limpa();
            // Taken out before the call, so the step is free to store a new one.
            return std::exchange(m_aposConexao, {})();
        }
        case TRespostaModem::Ring:
            // The first ring only restarts the silence limit and the second schedules the answer;
            // later rings change nothing.
            if (++m_toques == 1)
                m_ultimoResultado = m_clock.elapsedMs();
            else if (m_toques == 2)
                m_ataEm = m_clock.elapsedMs() + kEsperaAtender;
            break;
        case TRespostaModem::Nenhuma: break;
        // The modem result's own number serves as the link error code.
        default: return falha(int(r));
    }
    armaConexao();
}

void ConectaAlarme::handshake(quint8 modo, Passo depois) {
    m_quadro = m_dados.lk70 ? QByteArray(1, char(kSaudacaoLK70))
                            : QuadroHandshake(m_dados.codigoPC, m_dados.codigoPainel, modo);
    // Both counters start again for the handshake after a callback.
    m_reenvios = 0;
    m_ocupados = 0;
    m_aposHandshake = std::move(depois);
    envia(m_quadro);
    espera(kEsperaHandshake, [this] { aguardaResposta(); });
}

void ConectaAlarme::aguardaResposta() {
    if (!m_resposta.isEmpty()) return respostaHandshake(m_resposta);
    // The wait comes first because espera clears the listener set below.
    espera(kLimiteHandshake, [this] { esgotaHandshake(); });
    m_aoResposta = [this](const QByteArray& r) { respostaHandshake(r); };
}

// A wait that runs out sends again; the eighth resend ends the handshake at
// once with code 18.
void ConectaAlarme::esgotaHandshake() {
    emit Ocorrencia(TOcorrenciaEnvio::TempoEsgotado);
    reenviaHandshake();
}

void ConectaAlarme::reenviaHandshake() {
    // Sent before the count is tested, so the eighth resend still goes out. Timeouts, bad checks
    // and busy replies share this count.
    envia(m_quadro);
    if (++m_reenvios >= kReenviosHandshake) return falha(18);
    espera(kPausaReenvio, [this] { aguardaResposta(); });
}

void ConectaAlarme::respostaHandshake(const QByteArray& resposta) {
    // The type byte is the fourth of the reply. A shorter reply gives 0, which matches no known
    // type and is ignored.
    const QByteArray corpo = resposta.mid(3);
    const quint8 r = corpo.isEmpty() ? 0 : quint8(corpo[0]);
    const bool lk70 = m_dados.lk70 && (r == kSaudacaoLK70 || r == kRespostaLK70);
    const bool conhecida = lk70 || r == 0x28 || r == 0xD5 || r == 0xAA || r == 'U' || r == 'V';
    if (!conhecida) return;  // not for the handshake: the wait goes on
    // Stops the timeout and the listener, so neither can resend or handle a second reply during
    // the pause below.
    limpa();
    // The LK70's reply carries no check byte.
    const bool checkOk = (lk70 || dados::krv::CheckSum(corpo) == 0) && resposta.size() == TamanhoRespostaSerial(r, {});
    emit Ocorrencia(!checkOk ? TOcorrenciaEnvio::CheckErrado
                    : r == 0xAA ? TOcorrenciaEnvio::Ocupado
                                : TOcorrenciaEnvio::RespostaCorreta);
    espera(kPausaResposta, [this, resposta, r, checkOk, lk70] {
        if (!checkOk) return reenviaHandshake();
        if (lk70) return confereSenhaMestre(resposta);
        switch (r) {
            case 0x28: return conferePainel(resposta);
            case 0xD5:
                emit ErroConexao(11);
                emit Mensagem(QStringLiteral("Cancelando conexão."));
                return espera(kEsperaAviso, [this] { cancela(); });
            case 0xAA:
                // Five busy replies cause a resend each and the sixth ends with code 13.
                if (++m_ocupados >= kOcupadosHandshake) return falha(13);
                return reenviaHandshake();
            case 'U':
                m_dados.callback = false;
                m_transporte.Estado.conectado = true;
                // Emitted directly and not through falha: the code is shown but the connection
                // goes on, without callback.
                emit ErroConexao(16);
                return std::exchange(m_aposHandshake, {})();
            default:  // 'V': the panel will call back
                m_callbackAceito = true;
                m_transporte.Estado.modemComandos = true;
                // The modem needs the escape "+++" before it accepts the hang-up; aposHandshake
                // then waits for the panel's call.
                envia("+++");
                return espera(kEsperaDesligar, [this] {
                    envia(kHangUp);
                    std::exchange(m_aposHandshake, {})();
                });
        }
    });
}

// The product and version the panel reports: a wrong product and a refused
// version each show their line and their code, the product's first.
void ConectaAlarme::conferePainel(const QByteArray& resposta) {
    const int produto = quint8(resposta[4]);
    // Stored before it is judged, so the version is known even when it is refused.
    m_estado.VersaoPainel = quint8(resposta[5]);
    const bool produtoOk = produto == m_estado.Produto;
    // Runs for a wrong product too: an accepted version then still hangs up, and a refused one
    // adds code 23 after code 12.
    auto versao = [this, produtoOk] {
        if (VersaoCompativel(m_estado.VersaoPainel, m_estado.Produto)) {
            if (produtoOk) return std::exchange(m_aposHandshake, {})();
            return cancela();
        }
        m_versaoRecusada = true;
        emit Mensagem(QStringLiteral("Versão do painel de alarme incompatível com o software!"));
        espera(kEsperaAviso, [this] { falha(23); });
    };
    if (produtoOk) return versao();
    emit Mensagem(QStringLiteral("Painel de alarme incompatível!"));
    espera(kEsperaAviso, [this, versao] {
        emit ErroConexao(12);
        versao();
    });
}

// The LK70's model goes to its editor; its bytes 4 and 5 must be the first
// four digits of the master password, as hexadecimal pairs.
void ConectaAlarme::confereSenhaMestre(const QByteArray& resposta) {
    // Sent before the password check, so the editor receives the model even if the password fails.
    emit RespostaLK70(resposta);
    // A master password starting "1234" needs the bytes 0x12 and 0x34.
    if (resposta.mid(4, 2) == pares(m_dados.senhaMestre.left(4), false)) {
        emit Mensagem(QStringLiteral("Senha do usuário mestre ok!"));
        return std::exchange(m_aposHandshake, {})();
    }
    emit Mensagem(QStringLiteral("Senha do usuário mestre não confere!"));
    falha(20);
}

void ConectaAlarme::gravaCodigos() {
    const auto lugar = LugarCodigos(m_estado.Produto);
    // Products without a known place keep their image unchanged.
    if (!lugar) return;
    const int base = lugar->bloco * kBytesPorBloco;
    const QByteArray painel = pares(m_dados.codigoPainel, true);
    const QByteArray pc = pares(m_dados.codigoPC, true);
    for (int i = 0; i < 2; ++i) {
        // For product 4 the panel code lands at bytes 1206 and 1207 and the PC code at 1209 and
        // 1210, with the pairs in reverse of the handshake order.
        m_estado.MatrizPainel[base + lugar->painel + i] = quint8(painel[i]);
        m_estado.MatrizPainel[base + lugar->pc + i] = quint8(pc[i]);
    }
}

// --- the end ---

void ConectaAlarme::falha(int codigo) {
    // The code is reported at once; Fim follows only after the 3 s hang-up.
    emit ErroConexao(codigo);
    cancela();
}

void ConectaAlarme::Aborta() {
    if (!m_terminado) cancela();
    rearma();
}

// Hangs up, closes the port and ends.
void ConectaAlarme::cancela() {
    // A second failure or an abort during the hang-up must not restart it.
    if (m_cancelando) return;
    m_cancelando = true;
    m_aprendendo = false;
    envia("+++");
    espera(kEsperaDesligar, [this] {
        envia(kHangUp);
        m_transporte.Estado.conectado = false;
        // The closing is asked for after the hang-up text has been handed over and before Fim is
        // signalled.
        emit FechaPorta();
        fim(false);
    });
}

void ConectaAlarme::fim(bool linkado) {
    limpa();
    // Set before the signal, so a slot on Fim already reads the final state.
    m_terminado = true;
    m_linkado = linkado;
    if (linkado) etapa(TEtapaDiscagem::Concluida);
    emit Fim(linkado);
}

}  // namespace enlace
