/*
 * Checks which controls of the console a user's rights string enables. Governa() states the
 * expected control names for each position of the string, and Habilitados() reduces the console's
 * answer to the names that are switched on. Whole sets are compared, so a control enabled in
 * excess fails as well as a missing one. Logging off is expected even with no right at all.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "console/ControlesGuardados.h"
#include "console/DireitosAcesso.h"

using namespace console;

namespace {

// Each right and every control it governs, as the rights' table of the
// console lists them.
const QHash<int, QStringList>& Governa() {
    // Built on the first call and kept, so the reference returned stays valid for the whole run.
    static const QHash<int, QStringList> governa{
        {0, {"pgGeral"}},
        {1, {"pgMonitoramento"}},
        {2, {"pgTempos"}},
        {3, {"pgEventosInternos"}},
        {4, {"pgEventosExternos", "btnEventosExternos"}},
        {5, {"pgRelatorio"}},
        {6, {"pgBancoDeDados", "actManutencaoBanco"}},
        {7, {"pgInternet"}},
        {8, {"actSalvar"}},
        {9, {"actEditarDispositivo"}},
        {10, {"actApagarDispositivo"}},
        {11, {"actLiberarPendentes"}},
        {12, {"actSelecionarColunas"}},
        {13, {"actUpDownload"}},
        {14, {"actCancelUpDownload"}},
        {15, {"actPgm1"}},
        {16, {"actPgm2"}},
        {17, {"actProgramacaoT520"}},
        {18, {"actAtualizarT520"}},
        {19, {"actReiniciar"}},
        {20, {"actDesconectar"}},
        {21, {"actAtualizarZentra20"}},
        {22, {"actProgramacaoZentra20"}},
        {23, {"actRelatorio"}},
        {24, {"actUsuarios", "pgUsuarios"}},
        {25, {"actPerfil", "pgPerfil"}},
        {26, {"actMonitoramentoZentra20"}},
        {27, {"actAtualizarNovoProtocolo"}},
        {28, {"actMonitorarNovoProtocolo"}},
        {29, {"actDesconectarNovoProtocolo"}},
        {30, {"actProgramacaoNovoProtocolo"}},
    };
    return governa;
}

QSet<QString> Habilitados(const QString& acesso, bool gerenciamento) {
    QSet<QString> nomes;
    // Held in a local variable because the loop's two iterators must come from the same hash.
    const QHash<QString, bool> controles = ControlesHabilitados(acesso, gerenciamento);
    for (auto it = controles.begin(); it != controles.end(); ++it)
        if (it.value()) nomes.insert(it.key());
    return nomes;
}

QString SoODireito(int direito) {
    QString acesso = DireitosAcesso::Nenhum();
    // The position is the number of the right: 8 puts the single 'T' where actSalvar is decided.
    // It must lie inside the string that Nenhum() returns.
    acesso[direito] = 'T';
    return acesso;
}

}  // namespace

// A user holding one right may use exactly what that right governs (and log
// off), for every right.
TEST(ControlesGuardadosTest, CadaDireitoHabilitaSoOQueGoverna) {
    for (int direito = 0; direito < DireitosAcesso::NumeroDeDireitos; ++direito) {
        SCOPED_TRACE(direito);
        const QStringList& governados = Governa().value(direito);
        // value() gives an empty list for a missing key, so a right added to the console without a
        // row in Governa() stops here.
        ASSERT_FALSE(governados.isEmpty());
        QSet<QString> esperados(governados.begin(), governados.end());
        esperados << "actLogoff";
        EXPECT_EQ(Habilitados(SoODireito(direito), true), esperados);
    }
}

TEST(ControlesGuardadosTest, SemDireitosOuSemGerenciamentoDeUsuarios) {
    QSet<QString> todos;
    for (const QStringList& nomes : Governa()) todos.unite(QSet<QString>(nomes.begin(), nomes.end()));
    todos << "actLogoff";
    EXPECT_EQ(Habilitados(DireitosAcesso::Todos(), true), todos);
    EXPECT_EQ(Habilitados("", true), QSet<QString>{"actLogoff"}) << "an empty string grants nothing";
    // Without user management these controls stay off even for a user with all rights. Logging off
    // is in the list too, as there is then no user to log off.
    const QSet<QString> deUsuarios{"actUsuarios", "pgUsuarios", "actPerfil", "pgPerfil", "actLogoff"};
    EXPECT_EQ(Habilitados(DireitosAcesso::Todos(), false), todos - deUsuarios);
    // A string of 20 characters refuses every right from 20 on.
    const QSet<QString> vinte = Habilitados(QString(20, 'T'), true);
    // The 20 letters cover rights 0 to 19: right 11 is granted, while 20 and 23 lie past the end
    // and count as refused.
    EXPECT_TRUE(vinte.contains("actLiberarPendentes"));
    EXPECT_FALSE(vinte.contains("actDesconectar"));
    EXPECT_FALSE(vinte.contains("actRelatorio"));
}
