/*
 * Decides which blocks of the panel's image each command moves and merges finished reads into the
 * working image. A transfer checks that the link is idle, clears the marks in BlocosTransferir,
 * sets its own and leaves through executa, which keeps a copy of them in m_pedidos. The link
 * answers by signals: one merges a read, the other closes the command and empties m_pedidos, so
 * for a read the merge has to come first.
 */
#include "programmer/editors/TEditor147.h"

#include <algorithm>
#include <utility>

#include "link/ComandoExecutado.h"
#include "link/OnLine.h"

namespace programador {

using namespace enlace;

namespace {

constexpr quint8 kLeBlocos = 0x88;
constexpr quint8 kGravaBlocos = 0xCA;
constexpr quint8 kCanal = 0x89;
constexpr quint8 kBaixaBuffer = 0xE3;
constexpr quint8 kStatus = 0x36;
constexpr quint8 kSubStatus = 24;
constexpr int kPaginaCliente = 0;

void CopiaBloco(const TImagem& de, TImagem& para, int bloco) {
    const auto inicio = de.begin() + bloco * kBytesPorBloco;
    std::copy(inicio, inicio + kBytesPorBloco, para.begin() + bloco * kBytesPorBloco);
}

}  // namespace

TEditor147::TEditor147(const TMembro147& membro, TEstadoProgramacao& estado, QObject* parent)
    : TQuadroEditor(parent), m_membro(membro), m_estado(estado), m_visitadas(membro.paginas.size(), false) {
    m_estado.MarcaBlocosFixos();
}

// The old link must still exist here, as its signals are cut first. Listeners hear of a null link
// too, because the signal goes out before the early return. m_carregados is kept, since the
// working image outlasts a link.
void TEditor147::defineEnlace(OnLine* online) {
    if (m_online) disconnect(m_online, nullptr, this, nullptr);
    m_online = online;
    m_pedidos.fill(0);
    emit enlaceMudou(online);
    if (!online) return;
    m_visitadas.assign(m_visitadas.size(), false);
    m_conhecidos.fill(0);
    connect(online, &OnLine::LeituraConcluida, this, &TEditor147::copiaBlocosRecebidos);
    connect(online, &OnLine::ComandoConcluido, this, &TEditor147::comandoConcluido);
}

void TEditor147::desconectou() {
    defineEnlace(nullptr);
    m_visitadas.assign(m_visitadas.size(), false);
    m_estado.MarcaBlocosFixos();
    m_conhecidos.fill(0);
    ImagemCarregada = false;
    emit desconectado();
}

bool TEditor147::livre() const { return m_online && m_online->Comando() == 0 && !m_online->Terminado(); }

// Callers have passed livre and set their marks. The copy is taken first because marks are cleared
// as blocks move, and comandoConcluido compares the two; a refused command drops both.
bool TEditor147::executa(quint8 comando, QByteArray parametros, quint8 subComando) {
    m_pedidos = m_estado.BlocosTransferir;
    if (m_online->Executa(comando, std::move(parametros), subComando, true)) return true;
    m_pedidos.fill(0);
    m_estado.LimpaBlocosTransferir();
    return false;
}

void TEditor147::flagaFaixas(std::span<const TFaixaBlocos> faixas) {
    for (const TFaixaBlocos& f : faixas)
        for (int b = f.de; b <= f.ate; ++b) m_estado.BlocosTransferir[b] = 1;
}

// A block not yet known in this link counts as changed even when its bytes match, since
// MatrizPainel may still hold another link's data.
bool TEditor147::inalterado(int bloco) const {
    const auto inicio = bloco * kBytesPorBloco;
    return m_conhecidos[bloco] &&
           std::equal(m_estado.MatrizPC.begin() + inicio, m_estado.MatrizPC.begin() + inicio + kBytesPorBloco,
                      m_estado.MatrizPainel.begin() + inicio);
}

bool TEditor147::algumPedidoNaoRecebido() const {
    for (int b = 0; b < kBlocos; ++b)
        if (m_estado.BlocosTransferir[b] && !m_estado.BlocosRecebidos[b]) return true;
    return false;
}

// Only the client page reaches the exchange, so opening another page first does not use up the
// clock check, which is made once per editor, not once per link.
bool TEditor147::visitaPagina(int pagina) {
    if (pagina < 0 || pagina >= int(m_visitadas.size())) return false;
    if (!m_online || m_visitadas[pagina] || pagina == m_membro.paginaBuffer) return false;
    // The window's first visit of the client page while linked: the panel's
    // clock is set when its date differs from the computer's.
    if (pagina == kPaginaCliente && !std::exchange(m_dataConferida, true)) m_online->VerificarDataHora();
    const bool lida = receberPagina(pagina, false);
    // Set after the read, because receberPagina looks at this mark to recognise the first visit of
    // paginaSempreLida.
    m_visitadas[pagina] = true;
    return lida;
}

bool TEditor147::receberPagina(int pagina, bool peloUsuario) {
    if (!livre() || pagina < 0 || pagina >= int(m_visitadas.size()) || pagina == m_membro.paginaBuffer) return false;
    ImagemToda = false;
    DetectandoCanal = false;
    m_estado.LimpaBlocosTransferir();
    flagaFaixas(m_membro.paginas[pagina].leitura);
    m_paginaLida = pagina;
    if (!peloUsuario) {
        const bool primeiraLeitura = pagina == m_membro.paginaSempreLida && !m_visitadas[pagina];
        // One missing block is enough: with 10 and 12 flagged and only 10 received, both are read.
        // A loaded image stops the reads of visits, which would copy the panel's blocks over it; a
        // user's request skips this test.
        if (!(algumPedidoNaoRecebido() || primeiraLeitura) || ImagemCarregada) {
            m_estado.LimpaBlocosTransferir();
            return false;
        }
    }
    if (!executa(kLeBlocos)) return false;
    if (pagina == m_membro.paginaSemFio) emit leituraSemFio();
    return true;
}

bool TEditor147::enviarPagina(int pagina) {
    if (!livre() || pagina < 0 || pagina >= int(m_visitadas.size()) || pagina == m_membro.paginaBuffer) return false;
    if (PreparaEnvio && !PreparaEnvio()) return false;
    m_estado.LimpaBlocosTransferir();
    flagaFaixas(m_membro.paginas[pagina].escrita);
    // Takes back the marks of unchanged blocks: a page that writes 10 to 12, all within
    // ultimoComparado, sends 10 and 12 when 11 equals the device copy.
    for (int b = 0; b <= m_membro.ultimoComparado; ++b)
        if (inalterado(b)) m_estado.BlocosTransferir[b] = 0;
    if (!executa(kGravaBlocos)) return false;
    if (pagina == m_membro.paginaSemFio) emit envioSemFio();
    return true;
}

bool TEditor147::receberTudo() {
    if (!livre()) return false;
    ImagemToda = true;
    m_estado.LimpaBlocosTransferir();
    const quint8 versao = VersaoDaImagem(m_estado.MatrizTela);
    // Every second block is enough, as a flag reads its block and the next: 0 brings 0 and 1, 2
    // brings 2 and 3.
    for (int b = 0; b < kBlocos; b += 2)
        if (!NuncaEnviado(m_membro, b, versao)) m_estado.BlocosTransferir[b] = 1;
    m_visitadas[m_membro.paginaSempreLida] = true;
    if (m_membro.paginaSemFio >= 0) m_visitadas[m_membro.paginaSemFio] = true;
    if (!executa(kLeBlocos)) return false;
    if (m_membro.paginaSemFio >= 0) emit leituraSemFio();
    return true;
}

bool TEditor147::enviarTudo() {
    if (!livre()) return false;
    if (PreparaEnvio && !PreparaEnvio()) return false;
    m_estado.LimpaBlocosTransferir();
    const quint8 versao = VersaoDaImagem(m_estado.MatrizTela);
    for (int b = 0; b < kBlocos; ++b) {
        if (NuncaEnviado(m_membro, b, versao) || NaFaixa(m_membro.foraDoEnviarTudo, b)) continue;
        // Within the compared range a loaded image sends unchanged blocks too. Past it only
        // m_carregados counts, so a block neither read nor loaded stays out even when
        // ImagemCarregada is true.
        const bool envia = b <= m_membro.ultimoComparado ? ImagemCarregada || !inalterado(b) : bool(m_carregados[b]);
        m_estado.BlocosTransferir[b] = envia;
    }
    if (!executa(kGravaBlocos)) return false;
    if (m_membro.paginaSemFio >= 0) emit envioSemFio();
    return true;
}

bool TEditor147::enviarDataHora() {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    m_pedidos.fill(0);
    return m_online->PEnviarDataHora();
}

bool TEditor147::enviarReporte() {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    // The reporting-enable word: the first two bytes of the identity block.
    const int inicio = m_membro.blocoIdentidade * kBytesPorBloco;
    // Only these two bytes decide, though the whole block is written: once the block is known, a
    // difference in its third byte alone flags nothing.
    const bool mudou = !m_conhecidos[m_membro.blocoIdentidade] ||
                       m_estado.MatrizPC[inicio] != m_estado.MatrizPainel[inicio] ||
                       m_estado.MatrizPC[inicio + 1] != m_estado.MatrizPainel[inicio + 1];
    m_estado.BlocosTransferir[m_membro.blocoIdentidade] = mudou;
    return executa(kGravaBlocos);
}

bool TEditor147::enviarCanal(int canalBaseZero) {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    return executa(kCanal, QByteArray(1, char(canalBaseZero)));
}

bool TEditor147::detectarCanal() {
    if (m_membro.paginaSemFio < 0 || !receberPagina(m_membro.paginaSemFio, true)) return false;
    // Set last, because receberPagina resets it to false. The read is asked for as the user's, so
    // blocks already received do not stop it.
    DetectandoCanal = true;
    return true;
}

bool TEditor147::baixarBuffer() {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    return executa(kBaixaBuffer);
}

bool TEditor147::solicitaStatus() {
    if (!livre()) return false;
    return m_online->Executa(kStatus, QByteArray(4, '\0'), kSubStatus);
}

void TEditor147::blocosCarregados(int de, int ate) {
    // The range is clipped to the image: -3 to 5 marks 0 to 5.
    for (int b = std::max(de, 0); b <= std::min(ate, kBlocos - 1); ++b) m_carregados[b] = 1;
}

TEstadoBotoes TEditor147::botoes(int paginaAtual) const {
    return EstadoBotoes(m_membro, Flags, m_online != nullptr, m_estado.BlocosRecebidos, ImagemCarregada,
                        paginaAtual == m_membro.paginaBuffer);
}

void TEditor147::copiaBlocosRecebidos() {
    const int identidade = m_membro.blocoIdentidade;
    for (int b = 0; b < kBlocos; ++b) {
        if (!m_pedidos[b]) continue;
        // A read brings the block and the next one, never past the image.
        for (int lido = b; lido <= std::min(b + 1, kBlocos - 1); ++lido) {
            m_conhecidos[lido] = 1;
            m_carregados[lido] = 1;
            // The identity block and the one after it become known but keep their working bytes,
            // so enviarReporte can still see a reporting word that differs from the panel's.
            if (lido != identidade && lido != identidade + 1)
                CopiaBloco(m_estado.MatrizPainel, m_estado.MatrizPC, lido);
        }
        // The identity block gives the working image only the version byte.
        if (b == identidade) {
            const int versao = Posicao(kBlocoVersao, kOffsetVersao);
            m_estado.MatrizPC[versao] = m_estado.MatrizPainel[versao];
        }
    }
    m_pedidos.fill(0);
    // The display image follows the device copy, but for the bytes the panel does not supply.
    const TImagem tela = m_estado.MatrizTela;
    // Takes the whole device copy, not just the blocks read, hence the saved display. Both ends of
    // a preserved range count: 5 to 7 restores three bytes.
    m_estado.MatrizTela = m_estado.MatrizPainel;
    for (const TFaixaPosicoes& f : m_membro.preservadosNaTela)
        std::copy(tela.begin() + f.de, tela.begin() + f.ate + 1, m_estado.MatrizTela.begin() + f.de);
    emit exibir(ImagemToda ? kTodasPaginas : m_paginaLida);
}

// A mark that is gone means the block was moved: with 8 and 9 requested and 9 still marked, only 8
// becomes known.
void TEditor147::comandoConcluido(quint8 comando, TDesfecho desfecho) {
    // Blocks written reached the device copy: it is known in this link.
    if (comando == kGravaBlocos)
        for (int b = 0; b < kBlocos; ++b)
            if (m_pedidos[b] && !m_estado.BlocosTransferir[b]) m_conhecidos[b] = 1;
    m_pedidos.fill(0);
    // The blocks a cut-short transfer did not move keep their marks.
    if (comando == kGravaBlocos || comando == kLeBlocos)
        if (const auto incompleta =
                TransferenciaIncompleta(m_membro, comando == kGravaBlocos, desfecho, m_estado.BlocosTransferir))
            emit transferenciaIncompleta(*incompleta);
}

}  // namespace programador
