/*
 * Edits a module's image and exchanges it with the device over a cable link. The fields are
 * displayed from the data module's MatrizTela and encoded into Matriz, while MatrizDispositivo
 * holds what the link read and MatrizSalva what was last saved. Reads and writes mark blocks in
 * the shared BlocosTransferir and then start a command, which is refused while another is running.
 * A finished read comes back through aposLeitura to the display. IniciaEnlace creates the link,
 * and fimEnlace releases it once its end signal arrives.
 */
#include "programmer/modules/TEditorModulo.h"

#include <algorithm>

#include "campos/Enderecos.h"
#include "link/TDM.h"

namespace programador {

using enlace::kBytesPorBloco;
using enlace::OnLineModulo;

const QString TEditorModulo::kCampoRequerido = QStringLiteral("Campo requerido!");

namespace {

// The blocks each SIM's APN, login and password take.
constexpr std::array<std::array<int, 4>, TEditorModulo::kSims> kBlocosSim = {{{4, 5, 54, 55}, {6, 7, 56, 57}}};
// The fields of a SIM group, by their number.
constexpr const char* kCamposSim[] = {"edtAPN%1", "edtLogin%1", "edtSenhaSimCard%1", "edtPIN%1"};

// The device's identity in the image: never a change of the user's.
constexpr int kInicioIdentidade = campos::Posicao(62, 2);
// One past the last identity byte, so it can serve as the start of the range that follows.
constexpr int kFimIdentidade = campos::Posicao(63, 8) + 1;

QString CampoSim(const char* padrao, int sim) { return QString::fromLatin1(padrao).arg(sim); }

bool BlocoIgual(const enlace::TMatrizModulo& a, const enlace::TMatrizModulo& b, int bloco) {
    const auto inicio = bloco * kBytesPorBloco;
    return std::equal(a.begin() + inicio, a.begin() + inicio + kBytesPorBloco, b.begin() + inicio);
}

}  // namespace

TEditorModulo::TEditorModulo(const TDescricaoEditorModulo& descricao, enlace::TDM& dm, const platform::Clock& clock,
                             QObject* parent)
    : QObject(parent),
      m_descricao(descricao),
      m_dm(dm),
      m_clock(clock),
      m_paginasLidas(descricao.paginas.size(), false) {
    // Called last because the description's rules receive this editor and may use its members.
    criaMotor();
}

TEditorModulo::~TEditorModulo() {
    if (m_online) {
        // Disconnecting first keeps signals from the dying link out of an editor that is being
        // destroyed. The link is deleted here because QObject would delete its children only after
        // m_imagens, which was handed to the link, is gone.
        m_online->disconnect(this);
        delete m_online;
    }
}

void TEditorModulo::criaMotor() {
    m_motor = std::make_unique<campos::TMotorCampos>(
        m_descricao.tabela, campos::TAreaImagem(m_imagens.Matriz.data(), enlace::kTamanhoMatrizModulo),
        campos::TAreaImagem(m_dm.MatrizTela, enlace::kTamanhoMatrizModulo), m_descricao.produto);
    if (m_descricao.registraRegras) m_descricao.registraRegras(*this);
}

void TEditorModulo::Preenche() {
    m_imagens.Matriz.fill(0xFF);
    for (int b : m_descricao.blocosZero)
        std::fill_n(m_imagens.Matriz.begin() + b * kBytesPorBloco, kBytesPorBloco, quint8(0));
    // Both images start equal, so the fill alone is not a change.
    m_imagens.MatrizSalva = m_imagens.Matriz;
}

QByteArray TEditorModulo::Matriz() const {
    return QByteArray(reinterpret_cast<const char*>(m_imagens.Matriz.data()), enlace::kTamanhoMatrizModulo);
}

void TEditorModulo::CarregaImagem(const QByteArray& bytes, campos::EMotivo motivo) {
    // Shorter data replaces the front only: 100 bytes leave the other 1436 as Preenche set them.
    // Data beyond the image's size is cut.
    const qsizetype n = std::min<qsizetype>(bytes.size(), enlace::kTamanhoMatrizModulo);
    const auto* dados = reinterpret_cast<const quint8*>(bytes.constData());
    std::copy_n(dados, n, m_dm.MatrizTela.begin());
    // The working image gets the raw bytes as well, so those no field covers survive until the
    // next save or write.
    std::copy_n(dados, n, m_imagens.Matriz.begin());
    ExibeMatriz(campos::kTodasPaginas, motivo);
}

void TEditorModulo::ExibeMatriz(int pagina, campos::EMotivo motivo) {
    if (motivo == campos::EMotivo::Leitura) {
        // Only a link read takes the device's image. For the other reasons the caller has already
        // filled MatrizTela, and copying here would overwrite it.
        std::copy(m_imagens.MatrizDispositivo.begin(), m_imagens.MatrizDispositivo.end(), m_dm.MatrizTela.begin());
        copiaLidos();
    }
    m_motor->exibe(pagina, motivo);
    if (m_descricao.aposExibir) m_descricao.aposExibir(*this);
    // A SIM whose APN is set is configured by hand.
    if (m_descricao.simsSeguemApn)
        for (int sim = 1; sim <= kSims; ++sim)
            if (!NaoDetectar(sim) && !Texto(CampoSim(kCamposSim[0], sim)).isEmpty()) DefineNaoDetectar(sim, true);
    // Emitted last, so that receivers also see the SIM ticks set above.
    emit exibido();
}

// The blocks a read brought go whole into the working image: the bytes no
// field shows travel back unchanged.
void TEditorModulo::copiaLidos() {
    // An entry of 4 copies blocks 4 and 5. The bound on k drops the second block of a pair that
    // starts at the last block.
    for (int b : m_lendo)
        for (int k = b; k <= b + 1 && k < enlace::kBlocosModulo; ++k)
            std::copy_n(m_imagens.MatrizDispositivo.begin() + k * kBytesPorBloco, kBytesPorBloco,
                        m_imagens.Matriz.begin() + k * kBytesPorBloco);
}

bool TEditorModulo::MatrizAlterada() const {
    const auto& a = m_imagens.Matriz;
    const auto& s = m_imagens.MatrizSalva;
    // Compares the parts before and after the identity separately, so identity bytes brought by a
    // read do not enable saving.
    return !std::equal(a.begin(), a.begin() + kInicioIdentidade, s.begin()) ||
           !std::equal(a.begin() + kFimIdentidade, a.end(), s.begin() + kFimIdentidade);
}

void TEditorModulo::IniciaEnlace(enlace::ITransporte* transporte) {
    if (m_online) return;
    // All blocks start as received except the listed ones, so the wait for a complete set in
    // ComandoConcluido is a wait for those.
    m_imagens.BlocosRecebidos.fill(1);
    for (int b : m_descricao.naoRecebidos) m_imagens.BlocosRecebidos[b] = 0;
    // A new link may be to another device, so each page has to be read again.
    std::fill(m_paginasLidas.begin(), m_paginasLidas.end(), false);
    m_enviarTudo = false;
    m_online = new OnLineModulo(m_descricao.enlace, m_clock, m_dm.Tempos, transporte ? *transporte : m_dm.Transporte(),
                                m_dm.BlocosTransferir, m_imagens, this);
    m_dm.LigaOnLineModulo(*m_online);
    connect(m_online, &OnLineModulo::LeituraConcluida, this, &TEditorModulo::aposLeitura);
    connect(m_online, &OnLineModulo::ComandoConcluido, this, [this] {
        // Once true, this stays true until the link ends, and VisitaPagina then stops reading
        // pages by itself.
        m_enviarTudo = m_enviarTudo || std::all_of(m_imagens.BlocosRecebidos.begin(), m_imagens.BlocosRecebidos.end(),
                                                   [](quint8 r) { return r != 0; });
        emit estadoMudou();
    });
    // Queued, so the link is not released while it is still inside its own emit. An end during
    // Inicia() is also handled later, after enlaceMudou(true) has gone out.
    connect(m_online, &OnLineModulo::FimOnLineModulo, this, &TEditorModulo::fimEnlace, Qt::QueuedConnection);
    m_dm.ModoCabo = true;
    m_online->Inicia();
    emit enlaceMudou(true);
}

void TEditorModulo::Desconecta() {
    // Only asks for the end; m_online stays set until fimEnlace runs.
    if (m_online) m_online->Termina();
}

void TEditorModulo::fimEnlace() {
    // A second end signal finds no link and is ignored.
    if (!m_online) return;
    m_online->deleteLater();
    m_online = nullptr;
    m_enviarTudo = false;
    m_dm.DesconectaCabo();
    emit enlaceMudou(false);
}

void TEditorModulo::aposLeitura() {
    ExibeMatriz(m_receberTudo ? campos::kTodasPaginas : m_paginaAtual, campos::EMotivo::Leitura);
}

void TEditorModulo::VisitaPagina(int pagina) {
    // Recorded even without a link, because aposLeitura uses it to choose the page to display.
    m_paginaAtual = pagina;
    if (!m_online || m_enviarTudo || pagina < 0 || pagina >= Paginas() || m_paginasLidas[pagina]) return;
    // Marked only when the read was really started, so a page visited while the link was busy is
    // tried again on the next visit.
    if (ReceberPagina(pagina)) m_paginasLidas[pagina] = true;
}

void TEditorModulo::marcaBlocos(std::span<const int> blocos, bool sePares) {
    for (int b : blocos) {
        m_dm.BlocosTransferir[b] = 1;
        // copiaLidos later uses this list to know which blocks the read brought.
        if (sePares) m_lendo.push_back(b);
    }
}

int TEditorModulo::marcaAlterados(std::span<const int> blocos) {
    int marcados = 0;
    for (int b : blocos) {
        // A block is skipped only if its device content is known on this link and equals the
        // working image. With one such block, one that differs and one not yet known, two are
        // marked.
        const bool igual =
            m_imagens.ConhecidosNoEnlace[b] && BlocoIgual(m_imagens.Matriz, m_imagens.MatrizDispositivo, b);
        if (igual) continue;
        m_dm.BlocosTransferir[b] = 1;
        ++marcados;
    }
    return marcados;
}

bool TEditorModulo::executa(quint8 comando) {
    const bool enviado = m_online && m_online->Executa(comando);
    // Emitted for a refused command too, so the state is refreshed either way.
    emit estadoMudou();
    return enviado;
}

bool TEditorModulo::ReceberTudo() {
    m_dm.LimpaBlocosTransferir();
    if (!m_online || m_online->Comando() != 0) return false;
    m_receberTudo = true;
    // Blocks left from an earlier read would otherwise be copied again over edits made since.
    m_lendo.clear();
    for (const TPaginaModulo& p : m_descricao.paginas) marcaBlocos(p.leitura, true);
    return executa(OnLineModulo::kLer);
}

bool TEditorModulo::ReceberPagina(int pagina) {
    m_dm.LimpaBlocosTransferir();
    if (!m_online || m_online->Comando() != 0 || pagina < 0 || pagina >= Paginas()) return false;
    m_receberTudo = false;
    m_lendo.clear();
    marcaBlocos(m_descricao.paginas[pagina].leitura, true);
    return executa(OnLineModulo::kLer);
}

std::optional<TRecusaModulo> TEditorModulo::ConfereConta() const {
    if (!Texto(m_descricao.campoConta).isEmpty()) return std::nullopt;
    return TRecusaModulo{0, m_descricao.campoConta, kCampoRequerido, kBalaoMs};
}

std::optional<TRecusaModulo> TEditorModulo::EnviarPagina(int pagina, bool* enviado) {
    // Preset so that a refusal, a missing or busy link and a page without changes all report
    // nothing sent. An empty result therefore means only that no check refused.
    if (enviado) *enviado = false;
    m_dm.LimpaBlocosTransferir();
    // The checks come before the link test, so a refusal is reported even when no link is open.
    if (auto recusa = ConfereConta()) return recusa;
    if (m_descricao.confereEnvio)
        if (auto recusa = m_descricao.confereEnvio(*this, pagina)) return recusa;
    if (!m_online || m_online->Comando() != 0 || pagina < 0 || pagina >= Paginas()) return std::nullopt;
    if (marcaAlterados(m_descricao.paginas[pagina].escrita) > 0) {
        const bool foi = executa(OnLineModulo::kGravar);
        if (enviado) *enviado = foi;
    }
    return std::nullopt;
}

std::optional<TRecusaModulo> TEditorModulo::EnviarTudo(bool* enviado) {
    if (enviado) *enviado = false;
    m_dm.LimpaBlocosTransferir();
    if (auto recusa = ConfereConta()) return recusa;
    if (m_descricao.confereEnvio)
        if (auto recusa = m_descricao.confereEnvio(*this, campos::kTodasPaginas)) return recusa;
    if (!m_online || m_online->Comando() != 0) return std::nullopt;
    int marcados = 0;
    // A block listed by two pages is counted twice; the sum serves only to tell whether there is
    // anything to send.
    for (const TPaginaModulo& p : m_descricao.paginas) marcados += marcaAlterados(p.escrita);
    if (marcados > 0) {
        const bool foi = executa(OnLineModulo::kGravar);
        if (enviado) *enviado = foi;
    }
    return std::nullopt;
}

bool TEditorModulo::EnviarReporte() {
    m_dm.LimpaBlocosTransferir();
    if (!m_online || m_online->Comando() != 0) return false;
    // The command starts only if at least one block was marked, so false can also mean that
    // nothing differed.
    return marcaAlterados(m_descricao.reporte) > 0 && executa(OnLineModulo::kGravar);
}

void TEditorModulo::DefineNaoDetectar(int sim, bool marcado) {
    // SIMs are numbered from 1, and at() throws for a number outside the array.
    m_naoDetectar.at(sim - 1) = marcado;
    if (!marcado) {
        // Unticking erases the SIM's settings in the working image: for SIM 2, blocks 6, 7, 56 and
        // 57.
        for (int b : kBlocosSim.at(sim - 1))
            std::fill_n(m_imagens.Matriz.begin() + b * kBytesPorBloco, kBytesPorBloco, quint8(0xFF));
    } else if (m_descricao.simsSeguemApn) {
        // Ticking writes the group's texts back into the image.
        for (const char* padrao : kCamposSim) {
            const QString nome = CampoSim(padrao, sim);
            // A product whose table lacks one of these fields simply skips it.
            if (m_motor->campo(nome)) m_motor->altera(nome, m_motor->valor(nome));
        }
    }
    emit simMudou(sim);
}

bool TEditorModulo::CampoVisivel(const QString& campo) const {
    // Without a rule in the description, the field is visible.
    return !m_descricao.campoVisivel || m_descricao.campoVisivel(*this, campo);
}

bool TEditorModulo::CampoHabilitado(const QString& campo) const {
    return !m_descricao.campoHabilitado || m_descricao.campoHabilitado(*this, campo);
}

void TEditorModulo::SaiDoCampo(const QString& campo) {
    if (m_descricao.aoSair) m_descricao.aoSair(*this, campo);
}

void TEditorModulo::DefineConfigurarPIN(int sim, bool marcado) {
    m_configurarPin.at(sim - 1) = marcado;
    emit simMudou(sim);
}

}  // namespace programador
