#include "console/TProgramadores.h"

#include "platform/MessageBus.h"
#include "platform/Programs.h"

namespace console {

namespace {

bool EmExecucao(const TInicioPrograma& inicio) {
    return inicio.ClasseJanela.isEmpty() ? platform::programaEmExecucao(inicio.Programa)
                                         : platform::windowExists(inicio.ClasseJanela);
}

}  // namespace

TProgramadores::TProgramadores(QString pastaProgramas) : m_pastaProgramas(std::move(pastaProgramas)) {}

TProgramadores::TResultado TProgramadores::Rodar(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo,
                                                 quint16 portaProgramador,
                                                 const TPermissoesProgramador& permissoes) const {
    const std::optional<TInicioPrograma> inicio =
        MontaInicioProgramador(tipo, dispositivo, portaProgramador, permissoes);
    if (!inicio) return TResultado::NadaAIniciar;
    if (EmExecucao(*inicio)) return TResultado::EmExecucao;
    return platform::iniciaPrograma(m_pastaProgramas, inicio->Programa, inicio->Parametros) ? TResultado::Iniciado
                                                                                            : TResultado::NaoIniciado;
}

}  // namespace console
