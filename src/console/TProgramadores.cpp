/*
 * Turns a request for a programmer into a start description, checks whether that program runs
 * already and otherwise launches it from the program folder. Each way out has its own result, and
 * only a failed launch shows a message.
 */
#include "console/TProgramadores.h"

#include <QCoreApplication>

#include "platform/MessageBus.h"
#include "platform/Programs.h"

namespace console {

namespace {

// An empty window class marks a program that is recognised by its process instead of by a window
// on the bus.
bool EmExecucao(const TInicioPrograma& inicio) {
    return inicio.ClasseJanela.isEmpty() ? platform::programaEmExecucao(inicio.Programa)
                                         : platform::windowExists(inicio.ClasseJanela);
}

}  // namespace

TProgramadores::TProgramadores(IMensagens& mensagens)
    : TProgramadores(mensagens, QCoreApplication::applicationDirPath()) {}

TProgramadores::TProgramadores(IMensagens& mensagens, QString pastaProgramas)
    : m_mensagens(mensagens), m_pastaProgramas(std::move(pastaProgramas)) {}

TProgramadores::TResultado TProgramadores::Rodar(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo,
                                                 quint16 portaProgramador,
                                                 const TPermissoesProgramador& permissoes) const {
    const std::optional<TInicioPrograma> inicio =
        MontaInicioProgramador(tipo, dispositivo, portaProgramador, permissoes);
    if (!inicio) return TResultado::NadaAIniciar;
    if (EmExecucao(*inicio)) return TResultado::EmExecucao;
    QString motivo;
    if (platform::iniciaPrograma(m_pastaProgramas, inicio->Programa, inicio->Parametros, &motivo))
        return TResultado::Iniciado;
    // Both texts go into one arg() call, so a "%1" or "%2" inside the program name is not taken
    // for a placeholder.
    m_mensagens.Erro(QString::fromUtf8("Não foi possível iniciar o programa %1.\n%2").arg(inicio->Programa, motivo));
    return TResultado::NaoIniciado;
}

}  // namespace console
