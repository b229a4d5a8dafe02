/*
 * Maps the windows' controls to the rights that govern them and works out which are usable.
 * ControlesHabilitados reads the access string once, walks the fixed table and answers a hash from
 * object name to usable or not, leaving it to the windows to apply it. The names tie the table to
 * the windows by text alone, so renaming a control means changing its row too.
 */
#include "console/ControlesGuardados.h"

#include "console/BarraComandos.h"
#include "console/DireitosAcesso.h"

namespace console {

// Each number is a position in the access string, so changing one makes existing strings govern
// another control. Several controls may share a right, as pgBancoDeDados and actManutencaoBanco do
// with 6, but a name must appear once, since a later row would overwrite the earlier answer in the
// hash.
const QList<TControleGuardado>& ControlesGuardados() {
    static const QList<TControleGuardado> controles{
        // The settings window's pages and "Salvar".
        {"pgGeral", 0},
        {"pgMonitoramento", 1},
        {"pgTempos", 2},
        {"pgEventosInternos", 3},
        {"pgRelatorio", 5},
        {"pgBancoDeDados", 6},
        {"pgInternet", 7},
        {"actSalvar", 8},
        // The main window's external events page and its ribbon button, and
        // the maintenance on demand (the database page's button).
        {"pgEventosExternos", 4},
        {"btnEventosExternos", 4},
        {"actManutencaoBanco", 6},
        // The device list's actions, and the commands of the selected device
        // (which its bar also governs).
        {"actEditarDispositivo", 9},
        {"actApagarDispositivo", 10},
        {"actLiberarPendentes", 11},
        {"actSelecionarColunas", 12},
        {"actUpDownload", tag::UpDownload},
        {"actCancelUpDownload", tag::CancelUpDownload},
        {"actPgm1", tag::Pgm1},
        {"actPgm2", tag::Pgm2},
        {"actProgramacaoT520", tag::ProgramacaoT520},
        {"actAtualizarT520", tag::AtualizarT520},
        {"actReiniciar", tag::Reiniciar},
        {"actDesconectar", tag::Desconectar},
        {"actAtualizarZentra20", tag::AtualizarZentra20},
        {"actProgramacaoZentra20", tag::ProgramacaoZentra20},
        {"actMonitoramentoZentra20", tag::MonitoramentoZentra20},
        {"actAtualizarNovoProtocolo", tag::AtualizarNovoProtocolo},
        {"actMonitorarNovoProtocolo", tag::MonitorarNovoProtocolo},
        {"actDesconectarNovoProtocolo", tag::DesconectarNovoProtocolo},
        {"actProgramacaoNovoProtocolo", tag::ProgramacaoNovoProtocolo},
        // The tools.
        {"actRelatorio", DireitosAcesso::Relatorio},
        {"actUsuarios", DireitosAcesso::Usuarios, true},
        {"pgUsuarios", DireitosAcesso::Usuarios, true},
        {"actPerfil", DireitosAcesso::PerfisDeUsuarios, true},
        {"pgPerfil", DireitosAcesso::PerfisDeUsuarios, true},
        {"actLogoff", DireitosAcesso::SemDireito, true},
    };
    return controles;
}

// Both conditions must hold: with every right granted but management off, actUsuarios is still
// unusable. With an empty access string and management on, only actLogoff stays usable, because it
// has no right to fail.
QHash<QString, bool> ControlesHabilitados(const QString& acesso, bool gerenciamentoDeUsuarios) {
    const DireitosAcesso direitos(acesso);
    QHash<QString, bool> habilitados;
    for (const TControleGuardado& c : ControlesGuardados())
        habilitados.insert(c.nome, direitos.Concede(c.direito) && (gerenciamentoDeUsuarios || !c.soComGerenciamento));
    return habilitados;
}

}  // namespace console
