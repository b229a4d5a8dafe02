/*
 * Turns the wireless page's buttons into runs of the command chain or into one learn or change
 * command, and puts the outcome into the device tables. A confirmed dialog takes one of two paths:
 * with ProgramacaoArquivo set its device is stored at once, otherwise it waits in m_pendente until
 * the link reports a result for the same command. The tables and the programming state are shared
 * references that outlive this object. m_listasMostradas, once set, stays set and lets
 * GuardaNaImagem write the lists.
 */
#include "programmer/editors/TSemFioZentra32.h"

#include "link/OnLine.h"
#include "programmer/editors/TabelasSemFio.h"
#include "programmer/editors/TiposSemFio.h"

namespace programador {

using namespace enlace;

TSemFioZentra32::TSemFioZentra32(TEstadoProgramacao& estado, TDispositivosSemFio& dispositivos, IJanelaSemFio& janela,
                                 QObject* parent)
    : QObject(parent),
      m_estado(estado),
      m_dispositivos(dispositivos),
      m_janela(janela),
      m_cadeia(estado, dispositivos) {
    // Every list the runs change holds what the panel reported.
    connect(&m_cadeia, &TCadeiaSemFio::tabelaMudou, this, [this](TTipoDispositivo tipo) {
        m_listasMostradas = true;
        emit tabelaMudou(tipo);
    });
    connect(&m_cadeia, &TCadeiaSemFio::mensagem, this, [this](const QString& texto) { m_janela.Mensagem(texto); });
}

TSemFioZentra32::~TSemFioZentra32() {
    for (const TTipoDispositivo tipo : kTiposSemFio) {
        tabela(tipo).Esvazia();
        tabela(tipo).EditarAtual = false;
    }
}

void TSemFioZentra32::acompanha(TEditor147& quadro) {
    // Takes the link the frame already has, since the signal connected next reports only later
    // changes.
    defineEnlace(quadro.enlace());
    connect(&quadro, &TEditor147::enlaceMudou, this, &TSemFioZentra32::defineEnlace);
    connect(&quadro, &TEditor147::desconectado, this, &TSemFioZentra32::desconectou);
    connect(&quadro, &TEditor147::leituraSemFio, this, &TSemFioZentra32::LeTudo);
    connect(&quadro, &TEditor147::envioSemFio, this, &TSemFioZentra32::EnviaTudo);
}

void TSemFioZentra32::defineEnlace(OnLine* online) {
    // Drops the old connections first; otherwise a former link could still deliver results here,
    // and setting the same link twice would handle each signal twice.
    if (m_online) disconnect(m_online, nullptr, this, nullptr);
    m_online = online;
    m_pendente.reset();
    m_cadeia.defineEnlace(online);
    if (!online) return;
    connect(online, &OnLine::ResultadoAprender, this, &TSemFioZentra32::resultado);
    // The panel's answer to a learn command (refused, already learned, list full) is shown here.
    connect(online, &OnLine::Mensagem, this, [this](const QString& texto) {
        if (m_online && ComandoAprenderSemFio(m_online->Comando())) m_janela.Mensagem(texto);
    });
    connect(online, &OnLine::ComandoConcluido, this, [this](quint8 comando, TDesfecho) {
        // Clears the waiting device whatever the outcome, so a command that ended without a result
        // leaves nothing for a later one to match.
        if (m_pendente && m_pendente->comando == comando) m_pendente.reset();
    });
}

void TSemFioZentra32::desconectou() {
    defineEnlace(nullptr);
    for (const TTipoDispositivo tipo : {TTipoDispositivo::Sensor, TTipoDispositivo::Controle}) {
        ApagaDoPainel(tabela(tipo));
        emit tabelaMudou(tipo);
    }
}

void TSemFioZentra32::defineIdPainel(std::function<QVariant()> idPainel) {
    // Copied here before the parameter is moved into the chain; in the other order this copy would
    // come from a moved-from function.
    m_idPainel = idPainel;
    m_cadeia.IdPainel = std::move(idPainel);
}

TTabelaDispositivos& TSemFioZentra32::tabela(TTipoDispositivo tipo) { return TabelaSemFio(m_dispositivos, tipo); }

bool TSemFioZentra32::livre() const {
    // A run of the chain counts as busy whatever the link's current command is.
    return m_online && m_online->Comando() == 0 && !m_online->Terminado() && !m_cadeia.Ativa();
}

bool TSemFioZentra32::alterando(TTipoDispositivo tipo) {
    const TTabelaDispositivos& t = tabela(tipo);
    // The row is checked again because the list may have shrunk since the dialog opened; a mark
    // without its row makes the confirmation a new learn.
    return t.EditarAtual && t.Atual() >= 0 && t.Atual() < t.Quantidade();
}

void TSemFioZentra32::Aprender(TTipoDispositivo tipo) {
    ProgramacaoArquivo = false;
    // With the mark cleared, Confirma chooses the learn command instead of the change command.
    tabela(tipo).EditarAtual = false;
    m_janela.AbreDialogo(tipo, std::nullopt);
}

void TSemFioZentra32::Editar(TTipoDispositivo tipo, int linha) {
    TTabelaDispositivos& t = tabela(tipo);
    if (linha < 0 || linha >= t.Quantidade()) return;
    t.setAtual(linha);
    // The row's origin decides the path in Confirma: a row from a file is changed in the table
    // only, a row from the panel by command.
    ProgramacaoArquivo = LinhaDoArquivo(t.Linha(linha));
    t.EditarAtual = true;
    m_janela.AbreDialogo(tipo, EntradaDaLinha(tipo, t.Linha(linha)));
}

void TSemFioZentra32::Apagar(TTipoDispositivo tipo, int linha) {
    TTabelaDispositivos& t = tabela(tipo);
    if (linha < 0 || linha >= t.Quantidade()) return;
    ProgramacaoArquivo = false;
    // The link is tested after the question, because it may drop or become busy while the user
    // answers.
    if (!m_janela.Pergunta(QString::fromUtf8(TipoSemFio(tipo).perguntaApagar)) || !livre()) return;
    m_cadeia.Inicia({{tipo, TPassoSemFio::Acao::Comando, ParametrosApagar(t.Linha(linha)), TipoSemFio(tipo).apagar}});
}

void TSemFioZentra32::ApagarTodos(TTipoDispositivo tipo) {
    if (tabela(tipo).Quantidade() == 0) return;
    ProgramacaoArquivo = false;
    // An empty list has already returned, so the user is not asked about nothing.
    if (!m_janela.Pergunta(QString::fromUtf8(TipoSemFio(tipo).perguntaApagarTodos)) || !livre()) return;
    m_cadeia.Inicia({{tipo, TPassoSemFio::Acao::Comando, {}, TipoSemFio(tipo).apagarTodos}});
}

void TSemFioZentra32::Atualizar(TTipoDispositivo tipo) {
    ProgramacaoArquivo = false;
    if (livre()) m_cadeia.Inicia({{tipo, TPassoSemFio::Acao::Le}});
}

void TSemFioZentra32::AprenderTodos(TTipoDispositivo tipo) {
    if (livre()) m_cadeia.Inicia({{tipo, TPassoSemFio::Acao::AprendeArquivo}});
}

void TSemFioZentra32::LeTudo() { m_cadeia.Inicia(TCadeiaSemFio::Leitura(), TCadeiaSemFio::kSemEnlaceLeitura); }

void TSemFioZentra32::EnviaTudo() { m_cadeia.Inicia(TCadeiaSemFio::Envio(), TCadeiaSemFio::kSemEnlaceEnvio); }

TSemFioZentra32::TConfirmacao TSemFioZentra32::Confirma(TTipoDispositivo tipo, const TEntradaAprender& entrada) {
    // The entry is checked before the link, so a refusal is reported even while disconnected.
    if (const auto recusa = ConfereEntrada(tipo, entrada)) return {TDesfechoDialogo::Recusado, recusa};
    // Without a link "OK" changes nothing, not even the lists of a file.
    if (!m_online) return {TDesfechoDialogo::Nada, std::nullopt};
    const TDispositivoSemFio d = DispositivoDaEntrada(tipo, entrada);
    if (ProgramacaoArquivo) {
        m_listasMostradas = true;
        // Keeps the editing mark only if its row still exists, before the device is stored.
        tabela(tipo).EditarAtual = alterando(tipo);
        // Devices stored on this path carry "1"; those the panel confirmed are stored by resultado
        // with "0".
        GravaDispositivo(m_dispositivos, tipo, d, "1", m_idPainel());
        emit tabelaMudou(tipo);
        return {TDesfechoDialogo::Fecha, std::nullopt};
    }
    if (!livre()) return {TDesfechoDialogo::Nada, std::nullopt};
    const quint8 comando = alterando(tipo) ? TipoSemFio(tipo).alterar : TipoSemFio(tipo).aprender;
    // The record must be in the shared state before the command starts.
    m_estado.RegistroAprender = RegistroAprender(tipo, d);
    if (!m_online->Executa(comando)) return {TDesfechoDialogo::Nada, std::nullopt};
    // Set only after the command went out, so a failed start leaves no device waiting.
    m_pendente = TPendente{tipo, d, comando};
    return {TDesfechoDialogo::Aguarda, std::nullopt};
}

void TSemFioZentra32::DialogoFechado(TTipoDispositivo tipo) { tabela(tipo).EditarAtual = false; }

// The two flags act separately: a result may store the device, close the dialog, both or neither.
// Results of other commands, such as the chain's, do not match m_pendente and are ignored. The
// waiting device is not cleared here but when the command concludes.
void TSemFioZentra32::resultado(quint8 comando, bool armazena, bool fechaDialogo) {
    if (!m_pendente || m_pendente->comando != comando) return;
    const TTipoDispositivo tipo = m_pendente->tipo;
    if (armazena) {
        m_listasMostradas = true;
        tabela(tipo).EditarAtual = alterando(tipo);
        GravaDispositivo(m_dispositivos, tipo, m_pendente->dispositivo, "0", m_idPainel());
        emit tabelaMudou(tipo);
    }
    if (fechaDialogo) m_janela.FechaDialogo(tipo);
}

void TSemFioZentra32::MostraArquivo() {
    ProgramacaoArquivo = true;
    m_listasMostradas = true;
    // The lists are read from the display image, while GuardaNaImagem writes them to the working
    // image.
    LeTabelasSemFio(m_estado.MatrizTela, m_dispositivos, m_idPainel());
    for (const TTipoDispositivo tipo : kTiposSemFio) emit tabelaMudou(tipo);
}

void TSemFioZentra32::GuardaNaImagem() {
    if (m_listasMostradas) GravaTabelasSemFio(m_dispositivos, m_estado.MatrizPC);
}

}  // namespace programador
