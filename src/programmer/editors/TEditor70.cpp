/*
 * Chooses the blocks each command of the 70-block editor moves, from constant page tables picked
 * by the image layout, and merges finished reads into the working image. The tables are looked up
 * again for each page transfer, so a change of layout takes effect with the next one. executa
 * keeps a copy of the marks in m_pedidos, which the read's signal uses to know what arrived; the
 * command's own completion empties it and so has to come after.
 */
#include "programmer/editors/TEditor70.h"

#include <algorithm>
#include <array>
#include <utility>

#include "link/OnLine.h"
#include "programmer/editors/MembroCadCliente.h"

namespace programador {

using namespace enlace;

namespace {

using F = TFaixaBlocos;

constexpr quint8 kLeBlocos = 0x88;
constexpr quint8 kGravaBlocos = 0xCA;
constexpr quint8 kBaixaBuffer = 0xE2;
constexpr quint8 kStatus = 0x36;
constexpr quint8 kSubStatus = 24;
constexpr int kPaginaCliente = 0;
constexpr int kBlocoReporte10 = 41;
// Layout 1.1 keeps the reporting word in the identity block, hence 62 twice; layout 1.0 has it in
// block 41.
constexpr int kBlocoReporte11 = 62;
constexpr int kBlocoIdentidade = 62;
constexpr int kUltimoEnviarTudo = 61;
constexpr F kBlocosWeb{64, 69};

// Reads (each flag reads the block and the next).
constexpr std::array kLeCliente = {49, 50, 62};
constexpr std::array kLeZonas10 = {0, 2, 49};
constexpr std::array kLeZonas11 = {0, 2, 49, 56, 58, 60};
// These 13 flags cover blocks 8 to 33, the same range kMudaUsuarios may write.
constexpr std::array kLeUsuarios = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
constexpr std::array kLeTempos = {34};
constexpr std::array kLeHorarios = {36};
// Flags may overlap: 42 brings 43 as well, then 43, 45 and 47 bring the rest up to 48.
constexpr std::array kLeTelefones10 = {42, 43, 45, 47};
constexpr std::array kLeTelefones11 = {43, 45, 47};
constexpr std::array kLeComunicacao10 = {6, 28, 30, 41, 51, 53, 55, 57, 59, 61};
constexpr std::array kLeComunicacao11 = {4, 6, 28, 30, 38, 40, 51, 53, 55, 62};
constexpr std::array kLePGM10 = {5};
constexpr std::array kLeOpcoes10 = {49};
constexpr std::array kLeOpcoes11 = {41, 49};
constexpr std::array kLeOpcoesWeb = {41, 49, 64, 66, 68};

// Writes: blocks sent when changed, blocks sent always.
constexpr std::array kSempreCliente = {F{50, 50}};
constexpr std::array kMudaZonas10 = {F{0, 2}};
constexpr std::array kMudaZonas11 = {F{0, 2}, F{56, 61}};
constexpr std::array kSempreZonas11 = {F{3, 3}};
constexpr std::array kMudaUsuarios = {F{8, 33}};
constexpr std::array kMudaTempos = {F{34, 35}};
constexpr std::array kMudaHorarios = {F{36, 37}};
constexpr std::array kMudaTelefones10 = {F{42, 48}};
constexpr std::array kMudaTelefones11 = {F{43, 48}};
constexpr std::array kMudaComunicacao10 = {F{6, 7}, F{28, 30}, F{51, 61}};
constexpr std::array kMudaComunicacao11 = {F{4, 7}, F{28, 30}, F{38, 40}, F{51, 55}};
constexpr std::array kSemprePGM10 = {F{5, 5}};
constexpr std::array kSempreOpcoes = {F{49, 49}};
constexpr std::array kMudaOpcoes11 = {F{41, 42}};
constexpr std::array kMudaOpcoesWeb = {F{41, 42}, kBlocosWeb};

// Cliente, Zonas, Usuários, Tempos, Horários, Telefones, Comunicação, PGM's, Opções, Buffer.
constexpr std::array kLayout10 = {
    TPagina70{kLeCliente, {}, kSempreCliente},           TPagina70{kLeZonas10, kMudaZonas10, {}},
    TPagina70{kLeUsuarios, kMudaUsuarios, {}},           TPagina70{kLeTempos, kMudaTempos, {}},
    TPagina70{kLeHorarios, kMudaHorarios, {}},           TPagina70{kLeTelefones10, kMudaTelefones10, {}},
    TPagina70{kLeComunicacao10, kMudaComunicacao10, {}}, TPagina70{kLePGM10, {}, kSemprePGM10},
    TPagina70{kLeOpcoes10, {}, kSempreOpcoes},           TPagina70{},
};
// The PGM's entry is empty in this layout but holds its place, so that Opções stays at index 8 and
// Buffer at 9. Block 5, which that page moves in 1.0, goes with Comunicação here.
constexpr std::array kLayout11 = {
    TPagina70{kLeCliente, {}, kSempreCliente},
    TPagina70{kLeZonas11, kMudaZonas11, kSempreZonas11},
    TPagina70{kLeUsuarios, kMudaUsuarios, {}},
    TPagina70{kLeTempos, kMudaTempos, {}},
    TPagina70{kLeHorarios, kMudaHorarios, {}},
    TPagina70{kLeTelefones11, kMudaTelefones11, {}},
    TPagina70{kLeComunicacao11, kMudaComunicacao11, {}},
    TPagina70{},
    TPagina70{kLeOpcoes11, kMudaOpcoes11, kSempreOpcoes},
    TPagina70{},
};
constexpr std::array kLayoutWeb = {
    kLayout11[0], kLayout11[1], kLayout11[2],
    kLayout11[3], kLayout11[4], kLayout11[5],
    kLayout11[6], kLayout11[7], TPagina70{kLeOpcoesWeb, kMudaOpcoesWeb, kSempreOpcoes},
    TPagina70{},
};

void CopiaBytes(const TImagem& de, TImagem& para, int posicao, int n) {
    std::copy_n(de.begin() + posicao, n, para.begin() + posicao);
}

}  // namespace

// The web test comes first, so its pages win when both tests hold. Each table has kPaginas
// entries, the bound callers check before indexing, and the spans point at constant data that
// lasts as long as the program.
std::span<const TPagina70> Paginas70(const TEstadoProgramacao& estado) {
    if (estado.UsaAcessoWeb()) return kLayoutWeb;
    return estado.UsaLayoutV11() ? std::span<const TPagina70>(kLayout11) : kLayout10;
}

TEditor70::TEditor70(TEstadoProgramacao& estado, QObject* parent)
    : TQuadroEditor(parent), m_estado(estado), m_visitadas(kPaginas, false) {
    m_estado.MarcaBlocosFixos();
}

void TEditor70::defineEnlace(OnLine* online) {
    if (m_online) disconnect(m_online, nullptr, this, nullptr);
    m_online = online;
    m_pedidos.fill(0);
    emit enlaceMudou(online);
    if (!online) return;
    m_visitadas.assign(kPaginas, false);
    m_conhecidos.fill(0);
    connect(online, &OnLine::LeituraConcluida, this, &TEditor70::copiaBlocosRecebidos);
    connect(online, &OnLine::ComandoConcluido, this, &TEditor70::comandoConcluido);
}

void TEditor70::desconectou() {
    defineEnlace(nullptr);
    m_visitadas.assign(kPaginas, false);
    m_estado.MarcaBlocosFixos();
    m_conhecidos.fill(0);
    emit desconectado();
}

bool TEditor70::livre() const { return m_online && m_online->Comando() == 0 && !m_online->Terminado(); }

bool TEditor70::executa(quint8 comando, QByteArray parametros, quint8 subComando) {
    // Kept because marks in BlocosTransferir are cleared as blocks move: a block marked here and
    // cleared there at the end was transferred.
    m_pedidos = m_estado.BlocosTransferir;
    if (m_online->Executa(comando, std::move(parametros), subComando, true)) return true;
    m_pedidos.fill(0);
    m_estado.LimpaBlocosTransferir();
    return false;
}

bool TEditor70::inalterado(int bloco) const {
    const auto inicio = bloco * kBytesPorBloco;
    // The known mark is needed besides the comparison: equal bytes left from an earlier link say
    // nothing about the panel now connected.
    return m_conhecidos[bloco] &&
           std::equal(m_estado.MatrizPC.begin() + inicio, m_estado.MatrizPC.begin() + inicio + kBytesPorBloco,
                      m_estado.MatrizPainel.begin() + inicio);
}

bool TEditor70::algumPedidoNaoRecebido() const {
    for (int b = 0; b < kBlocos; ++b)
        if (m_estado.BlocosTransferir[b] && !m_estado.BlocosRecebidos[b]) return true;
    return false;
}

bool TEditor70::visitaPagina(int pagina) {
    if (pagina < 0 || pagina >= kPaginas || !m_online || m_visitadas[pagina] || pagina == kPaginaBuffer) return false;
    // The first visit of the client page while linked: the panel's clock is
    // set when it differs from the computer's.
    if (pagina == kPaginaCliente && !std::exchange(m_dataConferida, true)) m_online->VerificarDataHora();
    const bool lida = receberPagina(pagina, false);
    m_visitadas[pagina] = true;
    return lida;
}

bool TEditor70::receberPagina(int pagina, bool peloUsuario) {
    if (!livre() || pagina < 0 || pagina >= kPaginas || pagina == kPaginaBuffer) return false;
    ImagemToda = false;
    m_estado.LimpaBlocosTransferir();
    for (int b : Paginas70(m_estado)[pagina].leitura) m_estado.BlocosTransferir[b] = 1;
    m_paginaLida = pagina;
    // Only the flagged block is tested, not its neighbour: a visit of Tempos looks at 34 and reads
    // nothing if that was received. A page with an empty table has no flag and so no read either.
    if (!peloUsuario && !algumPedidoNaoRecebido()) {
        m_estado.LimpaBlocosTransferir();
        return false;
    }
    return executa(kLeBlocos);
}

bool TEditor70::enviarPagina(int pagina) {
    if (!livre() || pagina < 0 || pagina >= kPaginas || pagina == kPaginaBuffer) return false;
    if (ValidaEnvio && !ValidaEnvio(pagina)) return false;
    // Follows the check that may refuse and precedes the comparison, so that what it writes into
    // the working image is compared too.
    if (PreparaEnvio) PreparaEnvio();
    m_estado.LimpaBlocosTransferir();
    const TPagina70& p = Paginas70(m_estado)[pagina];
    for (const F& f : p.seMudou)
        for (int b = f.de; b <= f.ate; ++b) m_estado.BlocosTransferir[b] = !inalterado(b);
    // Runs second, so a block in both lists would still be sent. Opções in layout 1.1 sends 41 and
    // 42 if changed and 49 in any case.
    for (const F& f : p.sempre)
        for (int b = f.de; b <= f.ate; ++b) m_estado.BlocosTransferir[b] = 1;
    return executa(kGravaBlocos);
}

bool TEditor70::receberTudo() {
    if (!livre()) return false;
    // Marked before the signal goes out: if the window answers by visiting the page, visitaPagina
    // returns at once and no page read gets in ahead of the full one.
    m_visitadas[kPaginaZonas] = true;
    emit mostraPagina(kPaginaZonas);
    ImagemToda = true;
    m_estado.LimpaBlocosTransferir();
    // Flags 0, 2 and so on up to 62 bring blocks 0 to 63; the web blocks 64 to 69 come only with
    // the options page.
    for (int b = 0; b <= kBlocoIdentidade; b += 2) m_estado.BlocosTransferir[b] = 1;
    return executa(kLeBlocos);
}

bool TEditor70::enviarTudo() {
    if (!livre()) return false;
    if (PreparaEnvio) PreparaEnvio();
    m_estado.LimpaBlocosTransferir();
    for (int b = 0; b <= kUltimoEnviarTudo; ++b) m_estado.BlocosTransferir[b] = 1;
    // In layout 1.0 block 41 is the reporting block, which enviarReporte alone writes.
    if (!m_estado.UsaLayoutV11()) m_estado.BlocosTransferir[kBlocoReporte10] = 0;
    // receberTudo does not bring the web blocks, so the working image may lack them; those neither
    // read nor loaded are held back.
    if (m_estado.UsaAcessoWeb())
        for (int b = kBlocosWeb.de; b <= kBlocosWeb.ate; ++b) m_estado.BlocosTransferir[b] = m_carregados[b];
    return executa(kGravaBlocos);
}

bool TEditor70::enviarDataHora() {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    m_pedidos.fill(0);
    return m_online->PEnviarDataHora();
}

bool TEditor70::enviarReporte() {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    const bool v11 = m_estado.UsaLayoutV11();
    const int bloco = v11 ? kBlocoReporte11 : kBlocoReporte10;
    const int inicio = bloco * kBytesPorBloco;
    // Layout 1.0 compares one byte and 1.1 two, but the full block is written. A block unknown in
    // this link counts as changed.
    bool mudou = !m_conhecidos[bloco] || m_estado.MatrizPC[inicio] != m_estado.MatrizPainel[inicio];
    if (v11) mudou = mudou || m_estado.MatrizPC[inicio + 1] != m_estado.MatrizPainel[inicio + 1];
    m_estado.BlocosTransferir[bloco] = mudou;
    return executa(kGravaBlocos);
}

bool TEditor70::baixarBuffer() {
    if (!livre()) return false;
    m_estado.LimpaBlocosTransferir();
    return executa(kBaixaBuffer);
}

bool TEditor70::solicitaStatus() {
    if (!livre()) return false;
    return m_online->Executa(kStatus, QByteArray(4, '\0'), kSubStatus);
}

void TEditor70::blocosCarregados(int de, int ate) {
    // Clipped to the panel's own blocks: 60 to 80 marks 60 to 69.
    for (int b = std::max(de, 0); b <= std::min(ate, kBlocosPainel70 - 1); ++b) m_carregados[b] = 1;
}

TEstadoBotoes TEditor70::botoes(int paginaAtual) const {
    return EstadoBotoes(MembroCadCliente(m_estado.Produto), Flags, m_online != nullptr, m_estado.BlocosRecebidos, false,
                        paginaAtual == kPaginaBuffer);
}

// The working image becomes the saved copy, then takes the blocks read:
// each flag brought its block and the next (never past the 70 blocks); the
// identity block gives only the reporting word and the version byte, so the
// IMEI and MAC the working image holds stay.
void TEditor70::copiaBlocosRecebidos() {
    // Saved before the loop, or the copy would already hold the blocks just read.
    m_estado.MatrizSalva = m_estado.MatrizPC;
    for (int b = 0; b < kBlocosPainel70; ++b) {
        if (!m_pedidos[b]) continue;
        for (int lido = b; lido <= std::min(b + 1, kBlocosPainel70 - 1); ++lido) {
            m_conhecidos[lido] = 1;
            m_carregados[lido] = 1;
            // Block 62 can arrive as a neighbour: flag 61 of Comunicação in layout 1.0 brings it,
            // and it becomes known while the working image keeps its own bytes.
            if (lido != kBlocoIdentidade && lido != kBlocoIdentidade + 1)
                CopiaBytes(m_estado.MatrizPainel, m_estado.MatrizPC, Posicao(lido, 0), kBytesPorBloco);
        }
        // Holds only when 62 itself was flagged, as by Cliente, by Comunicação in layout 1.1 and
        // by receberTudo.
        if (b == kBlocoIdentidade) {
            CopiaBytes(m_estado.MatrizPainel, m_estado.MatrizPC, Posicao(kBlocoIdentidade, 0), 2);
            CopiaBytes(m_estado.MatrizPainel, m_estado.MatrizPC, Posicao(kBlocoVersao, kOffsetVersao), 1);
        }
    }
    m_pedidos.fill(0);
    // Listeners find the blocks read in MatrizPC, while MatrizTela still has the old display.
    emit blocosCopiados();
    m_estado.MatrizTela = m_estado.MatrizPainel;
    emit exibir(ImagemToda ? kTodasPaginas : m_paginaLida);
}

// Qt lets a slot take fewer arguments than its signal carries, so the outcome is left out here. A
// requested block whose mark is gone was written: with 34 and 35 requested and 35 still marked,
// only 34 becomes known.
void TEditor70::comandoConcluido(quint8 comando) {
    // Blocks written reached the device copy: it is known in this link.
    if (comando == kGravaBlocos)
        for (int b = 0; b < kBlocos; ++b)
            if (m_pedidos[b] && !m_estado.BlocosTransferir[b]) m_conhecidos[b] = 1;
    m_pedidos.fill(0);
}

}  // namespace programador
