/*
 * Runs at most one telephone dial-up at a time on the data module's serial line. Opening the port
 * and completing the dialling data are separate calls, which IniciaConectaAlarme does not make
 * itself. A running ConectaAlarme reports by signals that are routed to the data module or passed
 * on from here. m_alarme doubles as the busy mark: the start sets it and FimConectaAlarme clears
 * it, then hands a linked line to the visible editors or resets their buttons.
 */
#include "programmer/TDiscagemAlarme.h"

#include "link/TDM.h"
#include "link/TPerfisModem.h"
#include "link/TPortaSerial.h"
#include "link/TTransporteSerial.h"
#include "programmer/TEditoresEnlace.h"

namespace programador {

using enlace::TJanela;

namespace {

// The editors a dial-up serves: the panel editors and the LK70's.
const TJanela kEditoresDiscagem[] = {TJanela::Editor70, TJanela::EditorZentra32, TJanela::EditorV3,
                                     TJanela::EditorEthernetV3, TJanela::EditorLK70};

// The 147-block editor of a product; none for the others.
std::optional<TJanela> Editor147DoProduto(int produto) {
    switch (produto) {
        case 160: return TJanela::EditorZentra32;
        case 161:
        case 162: return TJanela::EditorV3;
        case 163: return TJanela::EditorEthernetV3;
        default: return std::nullopt;
    }
}

}  // namespace

TDiscagemAlarme::TDiscagemAlarme(enlace::TDM& dm, TEditoresEnlace& editores, const platform::Clock& clock,
                                 QObject* parent)
    : QObject(parent), m_dm(dm), m_editores(editores), m_clock(clock) {}

TDiscagemAlarme::~TDiscagemAlarme() { delete m_alarme; }

int TDiscagemAlarme::Porta() const { return enlace::TPerfisModem(m_dm.Acesso()).LeConfig().portaSerial; }

std::optional<enlace::TFalhaPortaModem> TDiscagemAlarme::AbrePortaModem(bool editorPainel) {
    return enlace::ConectaPorTelefone(m_dm.PortaSerial(), Porta(), editorPainel);
}

enlace::TDadosDiscagem TDiscagemAlarme::CompletaDados(enlace::TDadosDiscagem dados) {
    // Must come first, since the two ModemPadrao reads below take whatever profile the data module
    // holds.
    m_dm.CarregaModemPadrao();
    const enlace::TConfigDiscagem config = enlace::TPerfisModem(m_dm.Acesso()).LeConfig();
    dados.configuracao = m_dm.ModemPadrao.configuracao;
    dados.pontoEVirgula = m_dm.ModemPadrao.pontoEVirgula();
    dados.modoDiscagem = config.pulso ? QStringLiteral("ATDP") : QStringLiteral("ATDT");
    dados.pausa = config.pausa;
    dados.digitoExterno = config.digitoExterno;
    return dados;
}

enlace::ConectaAlarme* TDiscagemAlarme::IniciaConectaAlarme(enlace::TDadosDiscagem dados) {
    // The caller must expect null: a second start is refused before any flag changes, also while
    // an end is still waiting in the event queue.
    if (m_alarme) return nullptr;
    m_dm.Conectado = false;
    m_dm.ModemComandos = true;
    m_dm.ModoCabo = false;
    m_alarme = new enlace::ConectaAlarme(m_clock, m_dm.Serial(), m_dm.Transporte(), m_dm, std::move(dados));
    m_dm.Discagem = m_alarme;
    // The lambdas refer to the data module itself, so it must outlive this object, whose
    // destruction drops these connections.
    enlace::TDM& dm = m_dm;
    connect(m_alarme, &enlace::ConectaAlarme::ErroConexao, this, [&dm](int codigo) { dm.MostraErroConexao(codigo); });
    connect(m_alarme, &enlace::ConectaAlarme::TempoEnganaAprendido, this, [this, &dm](int segundos) {
        dm.GravaTempoEnganaSecretaria(segundos);
        emit TempoEnganaAprendido(segundos);
    });
    connect(m_alarme, &enlace::ConectaAlarme::FechaPorta, this, [&dm] { dm.FechaPortaModem(); });
    connect(m_alarme, &enlace::ConectaAlarme::Ocorrencia, &dm.Depuracao, &enlace::TDepuracaoEnlace::Conta);
    connect(m_alarme, &enlace::ConectaAlarme::RespostaLK70, this, &TDiscagemAlarme::RespostaLK70);
    // Queued: the end is taken once the dial-up's own signal has returned,
    // since taking it frees the dial-up.
    connect(m_alarme, &enlace::ConectaAlarme::Fim, this, &TDiscagemAlarme::FimConectaAlarme, Qt::QueuedConnection);
    // Marked before the start: an end raised inside IniciaAposAbertura waits in the queue, so its
    // button reset comes after this.
    marcaBotoes(true, false);
    m_alarme->IniciaAposAbertura();
    return m_alarme;
}

void TDiscagemAlarme::FimConectaAlarme() {
    if (!m_alarme) return;
    // Read while the pointer is still set. Clearing it below already allows a new dial-up, even
    // from a handler of ConectaAlarmeEncerrado.
    const bool linkado = m_alarme->Linkado();
    m_alarme->deleteLater();
    m_alarme.clear();
    if (!linkado)
        marcaBotoes(false, true);
    else
        for (TJanela j : kEditoresDiscagem)
            if (IEditorEnlace* e = m_editores.Visivel(j)) {
                e->IniciaEnlace();
                if (j != TJanela::EditorLK70) e->IniciaStatus();
            }
    emit ConectaAlarmeEncerrado(linkado);
}

// The connect buttons: of the 70-block editor and the current product's
// 147-block editor, or (`todos`) of every editor a dial-up serves.
void TDiscagemAlarme::marcaBotoes(bool conectado, bool todos) {
    const auto editor147 = Editor147DoProduto(m_dm.Produto);
    for (TJanela j : kEditoresDiscagem) {
        const bool marcar = todos || j == TJanela::Editor70 || j == editor147;
        if (IEditorEnlace* e = m_editores.Editor(j); e && marcar) e->MarcaConectado(conectado);
    }
}

}  // namespace programador
