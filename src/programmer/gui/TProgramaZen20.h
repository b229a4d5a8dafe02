#pragma once

#include <QStringList>
#include <memory>

#include "platform/TAvisosQtNoLog.h"
#include "platform/TLogProgramador.h"
#include "programmer/TEncerramento.h"
#include "programmer/TInicioProgramador.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "programmer/gui/TInibeProtetorTela.h"
#include "programmer/gui/TJanelasProgramador.h"

class QWidget;

namespace enlace {
class TTransporteRelay;
struct TTemposEnlace;
}  // namespace enlace
namespace platform {
class MessageWindow;
class TerminationSignal;
}  // namespace platform

namespace programador {

class TCadastroUsuarios;
class TDiscagemAlarme;
class TPedidoTermino;
class TStatusPainel;
class TfrmMain;

// The panel programmer as a whole: the start (database, upkeep, command line,
// login decision), the first window (the main window in local work, else the
// editor or monitor of the device), the bus presence under kClasse, and one
// shut-down for every way the program ends; asked to end by the system
// (SIGTERM) it leaves as by its exit path, its links ended first.
class TProgramaZen20 {
public:
    explicit TProgramaZen20(QString pastaPrograma);
    ~TProgramaZen20();

    TFabricaJanelas& Fabrica() { return m_fabrica; }
    // The window side, where editors register for their links.
    TJanelasProgramador& Janelas() { return m_janelas; }
    // The dial-up service (exists once the start succeeded).
    TDiscagemAlarme& Discagem() { return *m_discagem; }

    // Runs the program: 0 when it ended normally (also when it had no window
    // to show), 1 when the start failed.
    int Executa(const QStringList& argumentos);

private:
    bool abreFormularioInicial();
    void ligaEnlaces();
    void ligaRelay();
    void atendeTermino();
    int login();
    void trazParaFrente();
    // A start that cannot go on: the message shown (but offscreen, where
    // nobody could answer) and the program's exit code 1.
    int falhou(const QString& mensagem);

    QString m_pasta;
    platform::TLogProgramador m_log;
    platform::TAvisosQtNoLog m_avisosQt{m_log};
    TJanelasProgramador m_janelas;
    TFabricaJanelas m_fabrica;
    TInicioProgramador m_inicio;
    TEncerramento m_encerramento;
    std::unique_ptr<enlace::TTemposEnlace> m_tempos;
    std::unique_ptr<enlace::TTransporteRelay> m_relay;
    std::unique_ptr<platform::MessageWindow> m_barramento;
    std::unique_ptr<TCadastroUsuarios> m_usuarios;
    std::unique_ptr<TStatusPainel> m_status;
    std::unique_ptr<TDiscagemAlarme> m_discagem;
    std::unique_ptr<TPedidoTermino> m_pedidoTermino;
    // Made once the database is open, so that SIGTERM is the program's own
    // and not the database client's, which would drop the connection.
    std::unique_ptr<platform::TerminationSignal> m_sinalTermino;
    TInibeProtetorTela m_protetorTela;
    std::unique_ptr<TfrmMain> m_principal;
    QWidget* m_primeira = nullptr;
};

}  // namespace programador
