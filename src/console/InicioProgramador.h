#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "console/TTipoProgramador.h"

// How the console starts a programmer for the device selected in its grid:
// which start each command bar button asks for, and the program, the window
// that marks it running and the command line of each start. Pure functions:
// running the start is TProgramadores' work.
namespace console {

// The columns of the selected device that the programmers are given.
struct TDispositivoSelecionado {
    QString IdProduto;  // ID_PRODUTO
    QString Nome;       // NOME
    QString Versao;     // VERSAO
    QString Tipo;       // TIPO

    bool operator==(const TDispositivoSelecionado&) const = default;
};

// The logged-in user's rights that the new-protocol programmer is given:
// strings of "T" and "F", one character per right.
struct TPermissoesProgramador {
    QString StringPermissaoProgramador;
    QString StringPermissaoMonitorar;
};

// One start: the program beside the console, the window class whose window
// marks the program as running (empty for the outside new-protocol
// programmer, which has no window on the bus: a process of that program
// marks it), and the arguments, one list item each.
struct TInicioPrograma {
    QString Programa;
    QString ClasseJanela;
    QStringList Parametros;

    bool operator==(const TInicioPrograma&) const = default;
};

// The start of that kind for the device, with the receiver's programmer port
// (dados::PortaProgramador); nullopt for the kinds that start nothing.
std::optional<TInicioPrograma> MontaInicioProgramador(TTipoProgramador tipo, const TDispositivoSelecionado& dispositivo,
                                                      quint16 portaProgramador,
                                                      const TPermissoesProgramador& permissoes);

// The model that the panel programmer is given in programming and monitor
// mode: the device's TIPO, with "V20" after it for a ZENTRA8ORVEL whose
// VERSAO lies, compared as text, from "2.0" up to "3.0" (exclusive).
QString ModeloZentra20(const QString& tipo, const QString& versao);

// The model keyword that the new-protocol programmer is given for a TIPO;
// a type without a keyword of its own is given its TIPO.
QString ModeloNovoProgramador(const QString& tipo);

// The start that each command bar button asks for, by the device's TIPO (and
// VERSAO, compared as text); nullopt where the button starts nothing.
// "Programador T520" (module bar):
std::optional<TTipoProgramador> TipoDeProgramacaoT520(const QString& tipo);
// "Programador Zentra20" (older-panel bar):
TTipoProgramador TipoDeProgramacaoZentra20(const QString& tipo, const QString& versao);
// "Monitoramento" (older-panel bar):
TTipoProgramador TipoDeMonitoramentoZentra20(const QString& tipo);
// "Programador Prog. Linha Tervia" (new-protocol bar):
std::optional<TTipoProgramador> TipoDeProgramacaoNovoProtocolo(const QString& tipo);

// The start that the command bar button of that action tag (tag::) asks for
// the device; nullopt for a button that starts no programmer or a device it
// starts nothing for.
std::optional<TTipoProgramador> ProgramadorDoBotao(int tagAcao, const QString& tipo, const QString& versao);

}  // namespace console
