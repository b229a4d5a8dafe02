#pragma once

#include <QSet>
#include <QString>

namespace console {

// The command bar under the device grid and the device actions it enables,
// as a function of the selected device and the user's rights.

enum class TBarra { Nenhuma, T520, Zentra20, NovoProtocolo };

// Tags (the user's rights) of the device actions.
namespace tag {
constexpr int UpDownload = 13;
constexpr int CancelUpDownload = 14;
constexpr int Pgm1 = 15;
constexpr int Pgm2 = 16;
constexpr int ProgramacaoT520 = 17;
constexpr int AtualizarT520 = 18;
constexpr int Reiniciar = 19;
constexpr int Desconectar = 20;
constexpr int AtualizarZentra20 = 21;
constexpr int ProgramacaoZentra20 = 22;
constexpr int MonitoramentoZentra20 = 26;
constexpr int AtualizarNovoProtocolo = 27;
constexpr int MonitorarNovoProtocolo = 28;
constexpr int DesconectarNovoProtocolo = 29;
constexpr int ProgramacaoNovoProtocolo = 30;
}  // namespace tag

// Every device action's tag ("Controle de dispositivos").
const QList<int>& TagsAcoesDispositivo();

struct TEstadoBarra {
    TBarra barra = TBarra::Nenhuma;
    bool habilitada = false;  // an off-line device's bar is disabled
    // "Programação" and "Monitorar" of the panel bars (hidden for the
    // VORSANO receivers, which show only "Atualizar" and "Desconectar").
    bool programacaoEMonitorar = true;
    QSet<int> tagsHabilitadas;  // the device actions enabled

    bool Habilitada(int tagAcao) const { return tagsHabilitadas.contains(tagAcao); }
};

// The user may use the action of that tag: 'T' at the tag's position of the
// access string (positions past its end are refused).
bool TemDireito(const QString& acesso, int tagAcao);

// The bar of a device of that type, version and STATUS for a user with that
// access string. A type that no rule names (also an empty one, when no device
// is selected) shows no bar, so that no bar acts on a device it was not made
// for.
TEstadoBarra EstadoBarraComandos(const QString& tipo, const QString& versao, const QString& status,
                                 const QString& acesso);

}  // namespace console
