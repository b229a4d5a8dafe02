#pragma once

#include <array>
#include <functional>

#include "console/TFalha.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfiguracoes.h"
#include "platform/SoundPlayer.h"

namespace console {

// The failure indicators of the main window.
enum class TIndicador { DispPendente, Internet, ServicoRx, SoftMonit, BancoDados };
inline constexpr int NumIndicadores = 5;

// What an indicator shows: its picture, and its label's colour and
// strike-through.
enum class TFigura { Ok, Falha, Desabilitado };
struct TEstadoIndicador {
    TFigura figura = TFigura::Ok;
    bool vermelho = false;  // else black
    bool riscado = false;

    bool operator==(const TEstadoIndicador&) const = default;
};

// The main window's failure alarm, ticked every 500 ms; the window only
// paints the states. Every indicated failure shows its failure picture and
// blinks its label (red and black on alternate ticks). While any failure
// whose alarm is switched on in CONFIGURACAO lasts, the failure sound plays
// in a loop, started once; it stops at the first tick without one. Besides:
// - the internet failure is written to STATUS.FALHA_INTERNET once per change
//   (a write that fails is tried again at the next tick);
// - a lost link to the receiver asks for a reconnection at every tick;
// - the monitoring link, when switched off in MONITORAMENTO, shows the
//   "disabled" picture and a struck-through black label, and never alarms;
// - the database away from the console sounds the alarm of the receiving
//   service's failure: either way no new event reaches the operator.
class TAlarmeDeFalhas {
public:
    static constexpr int IntervaloMs = 500;

    struct TAcoes {
        std::function<bool(bool falha)> gravaFalhaInternet;  // true once written
        std::function<void()> reconectaReceptor;
    };

    TAlarmeDeFalhas(platform::SoundPlayer& som, TAcoes acoes);

    void Tick(TFalhas falhas, const dados::TConfiguracoes& config, bool comunicacaoAtivada,
              const dados::TConfigArquivoIni& ini);

    const TEstadoIndicador& Estado(TIndicador indicador) const { return m_estados[int(indicador)]; }

private:
    // Paints the indicator; true when its failure sounds the alarm.
    bool indica(TIndicador indicador, bool falha, bool alarme);
    void soa(bool alarme, const dados::TConfigArquivoIni& ini);
    void registraInternet(bool falha);

    platform::SoundPlayer& m_som;
    TAcoes m_acoes;
    std::array<TEstadoIndicador, NumIndicadores> m_estados{};
    bool m_somIniciado = false;
    bool m_falhaInternetGravada = false;
};

}  // namespace console
