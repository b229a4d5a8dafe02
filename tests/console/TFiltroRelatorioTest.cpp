/*
 * Seeds six events in a test database and checks which of them a report filter picks, and in what
 * order. Consulta turns the switches and ticked values into SQL text plus bound values, and
 * LeEventosDoRelatorio runs them. One test compares the IDs returned for each case, the other the
 * SQL itself. Both count on the same seed, so changing an event shifts their expected results.
 */
#include <gtest/gtest.h>

#include "console/TFiltroRelatorio.h"
#include "support/TestDatabase.h"

using namespace console;
using namespace dados;

namespace {

// ID, account, event, zone/user, partition, sent, date and time.
struct Semente {
    int id;
    const char* conta;
    const char* evento;
    const char* usuario;
    const char* particao;
    const char* enviado;
    QDateTime dataHora;
};
const QDate Dia1(2026, 3, 1), Dia2(2026, 3, 2), Dia3(2026, 3, 3);
// Dates and partitions sit on the edges the cases probe: event 2 falls half a second before
// midnight, event 3 exactly on it, and partitions come with and without a leading zero.
const Semente Eventos[] = {
    {1, "A001", "1130", "001", "00", "T", QDateTime(Dia1, QTime(8, 0))},
    {2, "A001", "3130", "002", "01", "F", QDateTime(Dia1, QTime(23, 59, 59, 500))},
    {3, "B002", "1250", "003", "02", "T", QDateTime(Dia2, QTime(0, 0))},
    {4, "B002", "1401", "001", "3", "F", QDateTime(Dia2, QTime(12, 30, 15))},
    {5, "C003", "3253", "004", "2", "F", QDateTime(Dia3, QTime(10, 0))},
    // Devices also send partitions that are no number.
    {6, "C003", "1130", "005", "0A", "T", QDateTime(Dia3, QTime(11, 0))},
};

class TFiltroRelatorioTest : public ::testing::Test {
protected:
    void SetUp() override {
        db.useForAccessObject();
        TAcessoBD& acesso = TAcessoBD::getInstance();
        for (const Semente& e : Eventos) {
            acesso.ExecutaSQL(
                "insert into EVENTOS (ID, CONTA, EVENTO, USUARIO, PARTICAO, ENVIADO) values (?, ?, ?, ?, ?, ?)",
                {e.id, e.conta, e.evento, e.usuario, e.particao, e.enviado});
            // The insert stamps the server's time; the seed's own goes in after.
            acesso.ExecutaSQL("update EVENTOS set DATA_HORA = ? where ID = ?", {e.dataHora, e.id});
        }
    }
    // IDs stay in the order the query returned them, so comparing lists checks the sorting as well
    // as the selection.
    QList<int> ids(const TFiltroRelatorio& filtro) {
        const TClientDataSet linhas = LeEventosDoRelatorio(TAcessoBD::getInstance(), filtro.Consulta());
        QList<int> ids;
        for (int i = 0; i < linhas.RecordCount(); ++i) ids << linhas.Inteiro(i, "ID");
        return ids;
    }

    testsupport::TestDatabase db;
};

TFiltroRelatorio::TCriterio ativo(QStringList valores) { return {true, std::move(valores)}; }

// A filter with one criterion ticked, and what is ticked under it.
TFiltroRelatorio com(TFiltroRelatorio::TCriterio TFiltroRelatorio::*criterio, QStringList valores) {
    TFiltroRelatorio f;
    f.*criterio = ativo(std::move(valores));
    return f;
}

}  // namespace

// Each criterion alone and together, in both combine modes, on the seeded
// events: exactly the expected rows, newest first.
TEST_F(TFiltroRelatorioTest, CadaCriterioNosEventosSemeados) {
    TEventosInternos internos;
    internos.setCodigo(TTipoEventoInterno::Reset_Sistema, "3253");
    // An internal event reaches the filter as its configured code: entry 0 must bring 3253, which
    // is event 5, while 1130 brings events 1 and 6.
    const QStringList codigos = CodigosEventosInternos(internos, {0}) + QStringList{"1130"};

    // Times left out widen the range to whole days: Dia1 to Dia1 takes event 2 at 23:59:59.500 but
    // not event 3 at midnight.
    const auto comDatas = [](QDate de, QDate ate, std::optional<QTime> horaDe = {}, std::optional<QTime> horaAte = {}) {
        TFiltroRelatorio f;
        f.datas = {true, de, ate, horaDe, horaAte};
        return f;
    };
    struct Caso {
        const char* nome;
        TFiltroRelatorio filtro;
        QList<int> esperados;
    };
    TFiltroRelatorio contasENaoEnviados;
    contasENaoEnviados.contas = ativo({"B002"});
    contasENaoEnviados.situacao = ativo({"F"});
    TFiltroRelatorio semMarcas = com(&TFiltroRelatorio::contas, {});
    semMarcas.particoes = ativo({});
    // The same two criteria joined the other way: B002 has events 3 and 4, the unsent are 2, 4 and
    // 5, so both together give 4 and either one gives 2 to 5.
    TFiltroRelatorio qualquer = contasENaoEnviados;
    qualquer.peloMenosUm = true;
    // Partitions 0 and 2 must find 00, 02 and 2 but leave out 0A. The two timed ranges differ by
    // one second at each end, which drops event 1 at 8:00:00 and event 4 at 12:30:15.
    const QList<Caso> casos{
        {"nenhum", {}, {6, 5, 4, 3, 2, 1}},
        {"chave sem marcas", semMarcas, {6, 5, 4, 3, 2, 1}},
        {"contas", com(&TFiltroRelatorio::contas, {"A001"}), {2, 1}},
        {"zonas", com(&TFiltroRelatorio::zonasUsuarios, {"001"}), {4, 1}},
        {"eventos internos e externos", com(&TFiltroRelatorio::eventos, codigos), {6, 5, 1}},
        {"partições 0 e 2", com(&TFiltroRelatorio::particoes, {"0", "2"}), {5, 3, 1}},
        {"enviados", com(&TFiltroRelatorio::situacao, {"T"}), {6, 3, 1}},
        {"não enviados", com(&TFiltroRelatorio::situacao, {"F"}), {5, 4, 2}},
        {"um dia inteiro", comDatas(Dia1, Dia1), {2, 1}},
        {"limites incluídos", comDatas(Dia1, Dia2, QTime(8, 0), QTime(12, 30, 15)), {4, 3, 2, 1}},
        {"limites excluídos", comDatas(Dia1, Dia2, QTime(8, 0, 1), QTime(12, 30, 14)), {3, 2}},
        {"todos os critérios", contasENaoEnviados, {4}},
        {"pelo menos um", qualquer, {5, 4, 3, 2}},
        {"partição 3 sem o zero", com(&TFiltroRelatorio::particoes, {"3"}), {4}},
    };
    for (const Caso& c : casos) EXPECT_EQ(ids(c.filtro), c.esperados) << c.nome;
}

// The statement holds places, never the values; the clauses come in their
// order and "pelo menos um" joins them with " or ".
TEST_F(TFiltroRelatorioTest, ClausulasComValoresLigados) {
    TFiltroRelatorio f;
    // The sent state is set first yet its clause comes last, so the order of assignment does not
    // reach the SQL.
    f.situacao = ativo({"T"});
    f.contas = ativo({"A'01"});
    f.particoes = ativo({"0", "2"});
    f.peloMenosUm = true;
    const TConsultaRelatorio c = f.Consulta();
    EXPECT_EQ(c.sql,
              "select * from EVENTOS where (CONTA in (?)) or (PARTICAO in (?, ?, ?, ?)) or "
              "(ENVIADO in (?)) order by DATA_HORA desc, ID desc");
    // Each partition takes two places, as given and padded to two digits, so two ticks yield four
    // values.
    EXPECT_EQ(c.valores, (QVariantList{"A'01", "0", "00", "2", "02", "T"}));
    EXPECT_EQ(ids(f).size(), 4);  // the quote is a value like any other
    EXPECT_EQ(TFiltroRelatorio{}.Consulta().sql, "select * from EVENTOS order by DATA_HORA desc, ID desc");
}
