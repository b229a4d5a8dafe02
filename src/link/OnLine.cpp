/*
 * Performs one command at a time by turning it into a row of frames in m_passos and exchanging
 * them in order. Executa picks the procedure, montaPassos builds the frames, proximoPasso hands
 * the current one to m_envio, and tick sends it. Replies enter through trataResposta, where julga
 * rules on them; passoConcluido then stores or signals the data and goes on until fimDoComando.
 * m_comando is nonzero while a command runs, and m_terminado closes the link for good. Paths that
 * leave an exchange waiting must end in rearma, since the single-shot timer is what wakes the
 * machine without a reply.
 */
#include "link/OnLine.h"

#include <utility>

#include "data/KRVUtils.h"
#include "link/ComandoExecutado.h"
#include "link/Conversoes.h"
#include "link/DecodificaRespostas.h"
#include "link/Quadros.h"
#include "link/ResultadosAprender.h"
#include "link/TabelaComandos.h"

namespace enlace {

namespace {

// The password refusal of the direct link: "KRV", 0xEE, 35 data bytes, the check byte.
constexpr quint8 kSenhaRecusada = 0xEE;
// 3 + 1 + 35 + 1 = 40 bytes.
constexpr int kTamanhoSenhaRecusada = 40;
constexpr quint8 kDataHora = 0xDB;
// The 70-block panel's event buffer: "U" asks for the next package, 0x00 for the same again.
constexpr quint8 kComandoPacotes = 0xE2;
constexpr char kProximoPacote = 'U';
// Writing this block stores the communication codes.
constexpr int kBlocoCodigosComunicacao = 51;
// Reads whose first block is in this range mask the 4-digit passwords.
constexpr int kPrimeiroBlocoSenhas = 8;
constexpr int kUltimoBlocoSenhas = 20;
constexpr int kBlocoMarcaSenhas = 20;

bool ComandoAprender(quint8 c) {
    switch (c) {
        case 0x80: case 0x83: case 0x86: case 0x87: case 0x89:
        case 0x90: case 0x91: case 0x96: case 0xA2: case 0xA5: return true;
        default: return false;
    }
}

// Zero means that the command is not read in pages; ProcedimentoDe relies on that to tell the
// paged commands apart.
int Paginas(quint8 comando) {
    switch (comando) {
        case 0x82: return 8;
        case 0x85: return 7;
        case 0xA1: return 1;
        case 0xE3: return 102;
        default: return 0;
    }
}

// Progress step of one page: 4 per events package, else 1.
int PassoProgresso(quint8 comando) { return comando == 0xE3 ? 4 : 1; }

// The product and version that decide the status reply's length: the version
// the receiving program gave, else the display image's.
TContextoResposta ContextoDe(const TEstadoProgramacao& e) {
    // A VersaoParametro of 0 counts as not given.
    return {e.Produto, e.VersaoParametro ? e.VersaoParametro : VersaoDaImagem(e.MatrizTela)};
}

// Hands each record of a decoded list page on; true at the list's end.
template <class Lista, class Sinal>
bool EmiteLista(const Lista& lista, Sinal sinal) {
    // A page that can't be decoded hands on nothing and does not end the list, so the next page is
    // still asked for.
    if (!lista) return false;
    for (const auto& registro : lista->registros) sinal(registro);
    return lista->fim;
}

QString MensagemSenhaRecusada(quint8 motivo) {
    switch (motivo) {
        case 1: return QStringLiteral("Senha incorreta.");
        case 2: return QStringLiteral("Sem permissão.");
        case 3: return QStringLiteral("Expirado o número de tentativas da senha");
        default: return {};
    }
}

}  // namespace

// The cable limit wins even when the link is also marked as connected.
int LimiteEnvios(const TModoEnlace& modo) {
    if (modo.cabo) return 4;
    return modo.conectado ? 50 : 12;
}

// Clock, times, programming state and transport are kept as references, so they must outlive this
// object.
OnLine::OnLine(const platform::Clock& clock, const TTemposEnlace& tempos, TEstadoProgramacao& estado,
               ITransporte& transporte, TModoEnlace modo, QObject* parent)
    : QObject(parent),
      m_clock(clock),
      m_tempos(tempos),
      m_estado(estado),
      m_transporte(transporte),
      m_modo(modo),
      m_envio(clock, tempos) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OnLine::tick);
    connect(&m_transporte, &ITransporte::resposta, this, &OnLine::trataResposta);
    m_envio.defineObservador([this](TOcorrenciaEnvio o) { emit Ocorrencia(o); });
}

// The tests run from special to general. The command table comes last, so a code it may share with
// an earlier test keeps its own procedure; a code that matches nothing makes Executa return false.
std::optional<OnLine::Procedimento> OnLine::ProcedimentoDe(quint8 comando) {
    if (comando == kComandoStatus) return Procedimento::Status;
    if (comando == 0x88) return Procedimento::LeituraBlocos;
    if (comando == 0xCA) return Procedimento::EscritaBlocos;
    if (comando == 0x93 || comando == 0x95 || comando == 0xA4) return Procedimento::Diagnostico;
    if (Paginas(comando) > 0) return Procedimento::Paginas;
    if (comando == kComandoPacotes) return Procedimento::PacotesBuffer;
    if (comando == 0x86 || comando == 0x87 || comando == 0xA2) return Procedimento::ListaAprender;
    if (ComandoDaTabela(comando)) return Procedimento::UmaTroca;
    return std::nullopt;
}

void OnLine::Inicia() {
    // Signalled before the first request, so that a slot clearing the old status can't wipe a new
    // one.
    emit Iniciado();
    m_transporte.defineContexto(ContextoDe(m_estado));
    if (m_modo.monitor) Executa(kComandoStatus, QByteArray(4, '\0'), quint8(TOperacaoMonitor::Status));
}

bool OnLine::PEnviarDataHora() {
    if (m_comando != 0 || m_terminado) return false;
    // Set before Executa because montaPassos reads it to choose between the date frame and the
    // block writes, which share command 0xCA.
    m_enviarDataHora = true;
    return Executa(0xCA);
}

// Returning true means the command was accepted, not that it was answered; the outcome comes with
// ComandoConcluido. With no steps to do, that signal goes out before this call returns.
bool OnLine::Executa(quint8 comando, QByteArray parametros, quint8 subComando, bool pedidoUsuario) {
    const auto procedimento = ProcedimentoDe(comando);
    if (m_comando != 0 || m_terminado || !procedimento) return false;
    m_comando = comando;
    m_subComando = subComando;
    m_procedimento = *procedimento;
    try {
        montaPassos(std::move(parametros));
    } catch (const EQuadroInvalido&) {  // parameters that make no frame: nothing is sent
        // m_comando was set before the frames were built, so it must be cleared here, or later
        // commands would be refused as if this one still ran.
        m_comando = 0;
        m_enviarDataHora = false;
        return false;
    }
    // Status requests that the user did not ask for run without a progress display.
    if (!(comando == kComandoStatus && subComando == quint8(TOperacaoMonitor::Status) && !pedidoUsuario))
        emit IniciaProgresso(comando);
    // Given again for each command, since the product or version in m_estado can have changed
    // since the link started.
    m_transporte.defineContexto(ContextoDe(m_estado));
    proximoPasso();
    return true;
}

// Builds the frames before anything is sent, so bad parameters fail as a whole. Two procedures
// don't have all their frames here: the learn list gains one entry per accepted reply, and the
// event buffer repeats its single step.
void OnLine::montaPassos(QByteArray parametros) {
    m_passos.clear();
    m_passo = 0;
    m_fimLista = false;
    // Decided once for the whole command: the masking needs block 20 selected, a product outside
    // the 147-block panels and 4-digit passwords.
    m_mascaraSenha =
        m_estado.BlocosTransferir[kBlocoMarcaSenhas] && !EhPainel147(m_estado.Produto) && m_estado.DigitosSenha == 4;
    switch (m_procedimento) {
        case Procedimento::Status: {
            m_parametros = {};
            // Missing parameter bytes stay zero and those past the fourth are ignored.
            for (int i = 0; i < 4 && i < parametros.size(); ++i) m_parametros[i] = quint8(parametros[i]);
            QByteArray p(1, char(m_subComando));
            // With the operation byte in front, the 147-block monitor's data is 5 bytes long and
            // the others' 4.
            for (int i = 0; i < (m_modo.monitor147 ? 4 : 3); ++i) p += char(m_parametros[i]);
            m_passos.push_back({MontaQuadro(kComandoStatus, p)});
            break;
        }
        case Procedimento::ListaAprender:
            m_passos.push_back({MontaQuadro(m_comando, parametros.isEmpty() ? m_estado.RegistroAprender : parametros)});
            break;
        case Procedimento::UmaTroca:
            if (m_comando == 0x74) m_passos.push_back({QuadroIdentificacao(QString::fromLatin1(parametros))});
            else
                m_passos.push_back({MontaQuadro(m_comando, ComandoAprender(m_comando) && parametros.isEmpty()
                                                               ? m_estado.RegistroAprender
                                                               : parametros)});
            break;
        case Procedimento::Paginas:
            for (int p = 0; p < Paginas(m_comando); ++p)
                m_passos.push_back({MontaQuadro(m_comando, QByteArray(1, char(p))), -1, p});
            break;
        case Procedimento::LeituraBlocos:
            // One step per flagged block, in rising order. With no block flagged the list stays
            // empty and the command ends at once as answered.
            for (int b = 0; b < kBlocos; ++b)
                if (m_estado.BlocosTransferir[b]) m_passos.push_back({QuadroLeituraBlocos(b), b});
            break;
        case Procedimento::EscritaBlocos:
            if (m_enviarDataHora) {
                // This step keeps bloco at -1, by which passoConcluido tells it from a block
                // write.
                m_passos.push_back({QuadroDataHora(m_clock.now())});
                break;
            }
            for (int b = 0; b < kBlocos; ++b)
                if (m_estado.BlocosTransferir[b]) m_passos.push_back({QuadroEscritaBloco(b, m_estado.MatrizPC), b});
            break;
        case Procedimento::Diagnostico: m_passos.push_back({MontaQuadro(m_comando)}); break;
        case Procedimento::PacotesBuffer:
            // Forgotten here so that the first package of a new download isn't taken for a repeat
            // of the last download's.
            m_pacoteAnterior.clear();
            m_passos.push_back({MontaQuadro(kComandoPacotes, QByteArray(1, kProximoPacote))});
            break;
    }
}

void OnLine::proximoPasso() {
    // A stop wins over the remaining steps and over a finished list.
    if (m_parar) return fimDoComando(TDesfecho::Parado);
    if (m_fimLista || m_passo >= m_passos.size()) return fimDoComando(TDesfecho::Respondido);
    // A resend must carry 0x00: repeating the "U" after a lost reply would ask for the next
    // package and skip the lost one.
    const QByteArray reenvio =
        m_procedimento == Procedimento::PacotesBuffer ? MontaQuadro(kComandoPacotes, QByteArray(1, '\0')) : QByteArray();
    // This only sets the exchange up; m_envio has no access to the transport, so the frame leaves
    // in tick when the timer fires.
    m_envio.inicia(m_passos[m_passo].quadro, LimiteEnvios(m_modo), m_transporte.tempoRespostaMs(), reenvio);
    rearma();
}

std::optional<qint64> OnLine::msAteProximo() const {
    // A pending hang-up replaces the exchange's deadline; a time already past gives 0, not a
    // negative wait.
    if (m_desligarEm) return std::max<qint64>(0, *m_desligarEm - m_clock.elapsedMs());
    return m_envio.msAteProximo();
}

void OnLine::rearma() {
    const auto ms = msAteProximo();
    // QTimer takes an int, so the wait is capped at one day, 86,400,000 ms, which fits.
    if (ms) m_timer.start(int(std::min<qint64>(*ms, 24 * 3600 * 1000)));
    else m_timer.stop();
}

void OnLine::tick() {
    if (m_desligarEm) {
        // A wake before the deadline only arms the timer again.
        if (m_clock.elapsedMs() < *m_desligarEm) return rearma();
        // Cleared before the end signal, so its slots find Desligando() false.
        m_desligarEm.reset();
        m_transporte.envia("ATH0\r");
        if (m_modo.monitor) emit FimOnLineMonitor();
        else emit FimOnLine();
        return;
    }
    // A send never ends the exchange; only a wait that runs out does.
    const bool emCurso = m_envio.emCurso();
    if (const auto quadro = m_envio.tick()) {
        m_transporte.envia(*quadro);
        return rearma();
    }
    // Only an exchange that ended within this very call finishes a step. Without the state taken
    // before the tick, a wake on an idle link would finish a step that never ran.
    if (emCurso && !m_envio.emCurso()) return passoConcluido();
    rearma();
}

void OnLine::trataResposta(const QByteArray& resposta) {
    // Replies that arrive while the modem is hanging up are dropped.
    if (m_terminado) return;
    const TContextoResposta contexto = ContextoDe(m_estado);
    // The size is tested first because bytes 3 and 4 are read by index. The check runs over bytes
    // 3 to 39 and must come out as 0. A refusal counts on an idle link too, so this stands before
    // the test of m_comando.
    if (resposta.size() == kTamanhoSenhaRecusada && quint8(resposta[3]) == kSenhaRecusada &&
        dados::krv::CheckSum(resposta.mid(3)) == 0) {
        m_envio.para();
        // The command ends here without fimDoComando, so the transfer flags stay as they are; only
        // a command that was really running is reported.
        const quint8 comando = std::exchange(m_comando, 0);
        emit EncerraAguarde();
        if (comando != 0) emit ComandoConcluido(comando, TDesfecho::Recusado);
        emit ErroConexao(25);
        emit Mensagem(MensagemSenhaRecusada(quint8(resposta[4])));
        return fimDoEnlace(true);
    }
    if (m_comando == 0) {
        // Status replies to the poll while the link is idle.
        const QByteArray status = RespostaDoComando(resposta, kComandoStatus, contexto);
        if (status.isEmpty()) return;
        emit StatusRecebido(status);
        return confereData();
    }
    const bool emCurso = m_envio.emCurso();
    // julga can emit messages and learn results from inside this call, before the step is finished
    // below.
    m_envio.trataResposta(resposta, contexto, [this](const TResposta& r) { return julga(r); });
    if (emCurso && !m_envio.emCurso()) return passoConcluido();
    rearma();
}

// Decides whether a reply settles the current step; false leaves the exchange waiting or
// repeating. For learn commands it also leaves its verdict in m_seguirLista, which passoConcluido
// reads to continue or end the list.
bool OnLine::julga(const TResposta& r) {
    const bool valida = r.resultado == TResultadoResposta::Valida;
    switch (m_procedimento) {
        case Procedimento::Status:
            if (!valida) return false;
            // Without a monitor window at the start, a valid status reply is enough. With one, the
            // reply must also pass ComandoExecutado, which compares it with the operation and
            // parameters sent.
            return !m_modo.monitorAberto ||
                   ComandoExecutado(m_subComando, m_parametros, r.quadro, m_modo.monitor147, m_anuladas, m_zonas);
        // Byte 4 names the first block of the reply; a late reply to another read must not be
        // stored under this step's block.
        case Procedimento::LeituraBlocos: return valida && quint8(r.quadro[4]) == m_passos[m_passo].bloco;
        case Procedimento::Paginas:
        case Procedimento::Diagnostico: return valida;
        case Procedimento::PacotesBuffer:
            // Another command's reply is shown and the same package asked for
            // again; a status reply is the monitor's and not shown.
            if (r.resultado == TResultadoResposta::Outra && quint8(r.quadro[3]) != kComandoStatus)
                emit Mensagem("Not E2: " + QString::fromLatin1(r.quadro));
            // A repeat of the last package counts only after a wait that ran out.
            return valida && (r.quadro != m_pacoteAnterior || m_envio.semResposta());
        case Procedimento::EscritaBlocos: return valida || r.resultado == TResultadoResposta::Confirmada;
        case Procedimento::UmaTroca:
        case Procedimento::ListaAprender: break;
    }
    // Set before the returns below, so a plain confirmation lets the learn list go on, while other
    // replies start from false until armazena says otherwise.
    m_seguirLista = r.resultado == TResultadoResposta::Confirmada;
    if (r.resultado == TResultadoResposta::Confirmada) return true;
    if (!valida) return false;
    // Outside the learn commands a valid reply settles the exchange, and its content is not
    // judged.
    if (!ComandoAprender(m_comando)) return true;
    const TResultadoAprender resultado = enlace::ResultadoAprender(m_comando, quint8(r.quadro[4]));
    if (!resultado.mensagem.isEmpty()) emit Mensagem(resultado.mensagem);
    if (resultado.repete) return false;  // the channel frame goes again, counted
    emit ResultadoAprender(m_comando, resultado.armazena, resultado.fechaDialogo);
    m_seguirLista = resultado.armazena;
    return true;
}

// Must run only once m_envio has an outcome, either from an exchange that just ended or after
// para(), because the outcome is read without a test.
void OnLine::passoConcluido() {
    const TDesfecho desfecho = *m_envio.desfecho();
    if (desfecho != TDesfecho::Respondido) return fimDoComando(desfecho);
    // A reference into m_passos: the push_back in the learn-list case can move the steps, so passo
    // must not be used after it.
    const TPasso& passo = m_passos[m_passo];
    const QByteArray& resposta = m_envio.resposta().quadro;
    switch (m_procedimento) {
        case Procedimento::Status:
            emit StatusRecebido(resposta);
            // The exchange stands on the left of || so that the first-status flag is cleared even
            // when a check was already asked for; on the right it would be skipped.
            m_conferirData = std::exchange(m_primeiroStatus, false) || m_conferirData;
            break;
        case Procedimento::UmaTroca:
            if (m_comando == 0x74) emit HabilitaPrimeiraPagina();
            break;
        case Procedimento::Paginas: guardaPagina(resposta); break;
        case Procedimento::LeituraBlocos:
            guardaBlocos(passo, resposta);
            emit AvancaProgresso(1);
            break;
        case Procedimento::EscritaBlocos:
            if (quint8(resposta[3]) == 0xCA) emit RespostaEscrita(resposta);
            // The date and time belong to no block; going on with -1 would index the images and
            // flags out of range.
            if (passo.bloco < 0) {
                m_enviarDataHora = false;
                break;
            }
            for (int i = 0; i < kBytesPorBloco; ++i) {
                const int pos = Posicao(passo.bloco, i);
                // A settled write makes the panel's image match the computer's for this block.
                m_estado.MatrizPainel[pos] = m_estado.MatrizPC[pos];
            }
            m_estado.BlocosTransferir[passo.bloco] = 0;
            if (passo.bloco == kBlocoCodigosComunicacao) m_codigosGravados = true;
            emit AvancaProgresso(1);
            break;
        case Procedimento::Diagnostico: emit DiagnosticoRecebido(m_comando, resposta); break;
        // Returns without raising m_passo, because the same "U" frame is sent for each new
        // package.
        case Procedimento::PacotesBuffer: return guardaPacote(resposta);
        case Procedimento::ListaAprender: {
            emit AvancaProgresso(1);
            // An accepted entry lets the next one go; a refused one ends the list.
            const auto proximo = m_seguirLista && m_proximoAprender ? m_proximoAprender() : std::nullopt;
            // One more step keeps the list going; without it, raising m_passo reaches the end of
            // m_passos and proximoPasso closes the command.
            if (proximo) m_passos.push_back({MontaQuadro(m_comando, *proximo)});
            break;
        }
    }
    ++m_passo;
    proximoPasso();
}

void OnLine::guardaBlocos(const TPasso& passo, const QByteArray& resposta) {
    const auto lidos = DecodificaBlocos(resposta, ContextoDe(m_estado));
    if (!lidos) return;
    // The range is tested on the step's first block, so the read of block 20 masks its second
    // block, 21, as well.
    const bool mascara = m_mascaraSenha && passo.bloco >= kPrimeiroBlocoSenhas && passo.bloco <= kUltimoBlocoSenhas;
    const QByteArray blocos[2] = {lidos->primeiro, lidos->segundo};
    for (int k = 0; k < 2; ++k) {
        const int bloco = passo.bloco + k;
        if (!BlocoValido(bloco)) break;  // a read copies blocks 0 to 146 only
        for (int i = 0; i < kBytesPorBloco && i < blocos[k].size(); ++i) {
            // Every third byte is hidden: offsets 2, 5 and 8 become 0xFF, while 0, 1, 3 and 4 keep
            // what was read.
            const bool senha = mascara && i % 3 == 2;
            m_estado.MatrizPainel[Posicao(bloco, i)] = senha ? 0xFF : quint8(blocos[k][i]);
        }
        m_estado.BlocosRecebidos[bloco] = 1;
    }
    // Only the requested block's flag is cleared; the second block came along, and if it is
    // flagged its own step still runs.
    m_estado.BlocosTransferir[passo.bloco] = 0;
}

void OnLine::guardaPagina(const QByteArray& resposta) {
    bool fim = false;
    switch (m_comando) {
        case 0x82: fim = EmiteLista(DecodificaSensores(resposta), [this](const auto& d) { emit Sensor(d); }); break;
        case 0x85: fim = EmiteLista(DecodificaControles(resposta), [this](const auto& d) { emit Controle(d); }); break;
        case 0xA1: fim = EmiteLista(DecodificaTeclados(resposta), [this](const auto& d) { emit Teclado(d); }); break;
        case 0xE3: fim = EmiteLista(DecodificaEventos(resposta), [this](const auto& d) { emit EventoBuffer(d); }); break;
        default: break;
    }
    // Pages after the end are not asked for; their progress steps still count.
    const std::size_t passos = fim ? m_passos.size() - m_passo : 1;
    // m_passo still points at the current page, so the count includes it: a 0x82 list ending on
    // page 2 gives 8 - 2 = 6 steps, which with the 2 before make up the full 8.
    for (std::size_t i = 0; i < passos; ++i) emit AvancaProgresso(PassoProgresso(m_comando));
    m_fimLista = fim;
}

// Stores a package and asks for the next. One equal to the last is neither stored nor counted as
// progress, yet the download moves on with "U".
void OnLine::guardaPacote(const QByteArray& resposta) {
    const bool novo = resposta != m_pacoteAnterior;
    m_pacoteAnterior = resposta;
    const auto pacote = DecodificaPacoteBuffer(resposta);
    if (novo && pacote) {
        // Stored before the signal, which carries no data itself.
        m_estado.PacotesBuffer = pacote->registros;
        emit PacoteBuffer();
        emit AvancaProgresso(4);
    }
    // The download ends at the first package that holds an all-0xFF record.
    if (pacote && pacote->fim) return fimDoComando(TDesfecho::Respondido);
    proximoPasso();
}

// Closes the command whatever its outcome, then decides what becomes of the link: used-up sends
// end it with an error, a stop ends it without one, and a finished status may lead to the date
// check.
void OnLine::fimDoComando(TDesfecho desfecho) {
    const quint8 comando = m_comando;
    if (desfecho == TDesfecho::Respondido) {
        // Only an answered command drops all flags.
        m_estado.LimpaBlocosTransferir();
        if (m_procedimento == Procedimento::LeituraBlocos) emit LeituraConcluida();
    }
    // Cleared after a cut-short write too, or the next 0xCA would send the date in place of the
    // blocks.
    if (m_procedimento == Procedimento::EscritaBlocos) m_enviarDataHora = false;
    if (m_procedimento == Procedimento::UmaTroca || m_procedimento == Procedimento::Paginas ||
        m_procedimento == Procedimento::PacotesBuffer)
        emit ProgressoCompleto();
    emit EncerraAguarde();
    // Must be 0 before confereData runs, since PEnviarDataHora refuses while a command is set.
    m_comando = 0;
    emit ComandoConcluido(comando, desfecho);
    if (m_procedimento == Procedimento::ListaAprender) emit AtualizaLista(comando);
    if (desfecho == TDesfecho::EnviosEsgotados) {
        emit ErroConexao(18);
        fimDoEnlace(true);
    } else if (m_parar) {
        fimDoEnlace(false);
    } else if (m_procedimento == Procedimento::Status) {
        confereData();
    }
}

// A date check asked for is made on the status reply just taken: the panel's
// clock is set to the computer's when its date differs.
void OnLine::confereData() {
    // The request is used up even when the dates agree. StatusRecebido goes out before this on
    // both paths, so a slot can first hand over the new date through DefineDataPainel.
    if (std::exchange(m_conferirData, false) && Data_Diferente()) PEnviarDataHora();
}

bool OnLine::Data_Diferente() const {
    // The first ten characters are the date; the time is not compared. An empty or unreadable text
    // gives an invalid date, which counts as no difference, so nothing is written.
    const QDate painel = QDate::fromString(m_dataPainel.left(10), QStringLiteral("dd/MM/yyyy"));
    return painel.isValid() && painel != m_clock.now().date();
}

void OnLine::Para() {
    // Set first, since fimDoComando reads it to end the link once the running command is closed.
    m_parar = true;
    if (m_terminado) return;
    if (m_comando == 0) return fimDoEnlace(false);
    m_envio.para();
    passoConcluido();
}

void OnLine::Cancela() {
    if (m_terminado || m_comando == 0) return;
    m_envio.para();
    // Takes the same way out as Para, but with m_parar untouched fimDoComando leaves the link
    // open.
    passoConcluido();
}

void OnLine::DefineAnuladas(const std::array<bool, 32>& anuladas, int zonas) {
    // julga passes these to ComandoExecutado when it checks a monitor operation.
    m_anuladas = anuladas;
    m_zonas = zonas;
}

void OnLine::fimDoEnlace(bool erro) {
    // From here on Executa and trataResposta turn everything away. On a cable or direct link the
    // end signal goes out at once; on a modem line it waits for the tick that sends "ATH0".
    m_terminado = true;
    m_timer.stop();
    if (!m_modo.cabo && !m_modo.direto) {
        // A modem line is hung up: "+++", a pause, "ATH0". The 147-block
        // panels skip the pause when an error ended the link.
        m_transporte.envia("+++");
        m_desligarEm = m_clock.elapsedMs() + (erro && EhPainel147(m_estado.Produto) ? 0 : m_tempos.esperaDesligarMs);
        return rearma();
    }
    if (m_modo.monitor) emit FimOnLineMonitor();
    else emit FimOnLine();
}

}  // namespace enlace
