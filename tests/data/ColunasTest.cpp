/*
 * Holds the column descriptions used by the DAOs against the real database, in both structure and
 * content. One builder per entity supplies a filled example, and the template confere takes it
 * through the same path for each DAO: compare the columns, insert, update, read the raw row, then
 * read an entity. Values are compared as text that carries their type, so a column that comes back
 * with the right digits but the wrong type still fails. The tables share one database and one
 * connection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/TConfiguracoes.h"
#include "data/TDispositivoDao.h"
#include "data/TEventoDao.h"
#include "data/TEventosExternosDAO.h"
#include "data/TEventosInternos.h"
#include "data/TMonitoramento.h"
#include "data/TStatus.h"
#include "support/TestDatabase.h"

using namespace dados;

using testsupport::TestDatabase;

namespace {

// A value of every column each table writes, none of them the default.
TDispositivo dispositivo() {
    TDispositivo d;
    d.setTipoProduto("ZENTRA100MORV");
    d.setNumeroDeSerie("SN00000077");
    d.setIMEI("351234567890123");
    d.setMacAddress("00AABBCCDDEE");
    d.setVersao("5.1");
    // Partitions are numbered from 1. The letter and number make each value unique, as C1, P1 and
    // S1 for the first, so a column bound to the wrong partition or the wrong field shows up.
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        d.setContaParticao(p, QString("C%1").arg(p));
        d.setPart(p, QString("P%1").arg(p));
        d.setSirene(p, QString("S%1").arg(p));
    }
    d.setStatus("ON-LINE");
    d.setSituacao("LIBERADO");
    // The apostrophe and the accented letters show that text survives both the SQL and the
    // character set conversion.
    d.setNomeCliente("Farmácia d'Ávila");
    d.setTelefone("5551234");
    // The two keep-alive limits differ by one on purpose of comparison: equal values would hide an
    // exchange of the two columns.
    d.setTimeOut_KeepAlive_GPRS(11);
    d.setTimeOut_KeepAlive_Ethernet(12);
    d.setTimeOut_Desconectar(2);
    d.setPgm1("ACIONADA");
    d.setPgm2("DESACIONADA");
    d.setEnt1("ABERTA");
    d.setEnt2("FECHADA");
    d.setSimCard("2");
    d.setDownload("SIM");
    d.setNivelSinal("27");
    d.setProblema("NÃO");
    d.setParticionado("SIM");
    d.setVia("ETHERNET");
    d.setOperadora("CLARO");
    d.setFrequencia("1800");
    d.setIp("2");
    d.setEventoRestauracao(true);
    d.setIntervaloKeepAliveGPRS(9);
    d.setIntervaloKeepAliveEth(4);
    d.setHabilita_Keep_Alive_Automatico(true);
    d.setIPOrigem("10.1.2.3");
    d.setUltimoEvento("258");
    return d;
}

TEvento evento() {
    TEvento e = TEvento::DoDispositivo("0457113001012", "DISPARO DA ZONA", "356789012345678", "AABBCCDDEEFF", "",
                                       "Farmácia d'Ávila", "GPRS", "ZENTRA20", "SN00000077");
    // Set by hand because confere stores a const entity through criar, so a newly generated ID
    // could not come back to it for the later read.
    e.setID(4242);
    e.setEnviado(true);
    // A fixed moment in whole seconds, so the compared text depends neither on the clock nor on
    // how finely the database keeps fractions.
    e.setDataHora(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    e.setControle("I");
    e.setReplicacao("TFTFFFFFFFFFFFFFFFFF");
    e.setHab_Enviar(false);
    return e;
}

TConfiguracoes configuracoes() {
    TConfiguracoes c;
    c.setPorta(3060);
    c.setTime_Out_Keep_Alive_GPRS_Default(11);
    c.setTime_Out_Keep_Alive_ETHE_Default(6);
    c.setTime_Out_Desconectar_Default(2);
    c.setLiberarAutomaticamente(true);
    c.setEndereco_IP_Servidor("192.168.10.20");
    c.setAlarme_falha_internet_ativado(true);
    c.setAlarme_falha_com_serial_ativado(false);
    c.setAlarme_disp_pendente_ativado(true);
    c.setAviso_chegada_eventos("FALHA");
    c.setIniciar_Com_Windows_Ativado(true);
    c.setAlarme_falha_servico_ativado(true);
    c.setGerenciamentoDeUsuarioHabilitado(true);
    c.setIntervaloKeepAliveGPRS_Default(10);
    c.setIntervaloKeepAliveEth_Default(5);
    c.setHabilita_Keep_Alive_Automatico_Default(true);
    c.setHabilita_Manutencao(true);
    c.setHorario_Primei_Mant(QDateTime(QDate(2000, 1, 1), QTime(14, 30, 0)));
    c.setDias_Mant("TFTFTFT");
    return c;
}

TMonitoramento monitoramento() {
    TMonitoramento m;
    m.setPorta_Serial(3);
    m.setComunicacao_Ativada(true);
    m.setNum_receptora("07");
    m.setGrupo_receptora("4");
    m.setbaudrate(9600);
    m.setdatabits(7);
    m.setstopbit(TStopBits::sbTwo);
    m.setparidade(TParity::ptEven);
    m.setProtocolo(TProtocoloComunicacao::pcCMPLUS);
    m.setFormato_Data_MCDI("MM/DD");
    m.setSoftware_SSM(true);
    m.setIntervalo_heartbeat(30);
    m.setIntervalo_heartbeat_perdido(10);
    m.setGetNum_tentativas_heartbeat(3);
    m.setCaractere_Resposta(QString(QChar(6)));
    return m;
}

TEventosInternos eventosInternos() {
    TEventosInternos e;
    for (int k = 0; k < TEventosInternos::NumeroDeTipos; ++k) {
        const auto tipo = static_cast<TTipoEventoInterno>(k);
        // Each type gets its own code and the permissions alternate: type 0 has 1300 and true,
        // type 1 has 1301 and false. A shift by one position would therefore change both values.
        e.setCodigo(tipo, QString::number(1300 + k));
        e.setPermissao(tipo, k % 2 == 0);
    }
    e.setParticao("01");
    e.setZona("002");
    e.setConta("0999");
    return e;
}

TEventosExternos eventoExterno() {
    TEventosExternos e;
    e.setCod_Evento("1130");
    e.setDescricao("DISPARO DA ZONA");
    e.setEnviar(true);
    return e;
}

TStatus status() {
    TStatus s;
    s.setFalha_Comunicacao("T");
    s.setFalha_Internet("F");
    return s;
}

// A column as its table describes it, in the database's words.
TestDatabase::Column comoNoBanco(const char* nome, TFormato formato) {
    // A true/false flag kept as a letter is a text column to the database, while the 1/0 flag is a
    // SMALLINT. Only text has a width to compare; the other types carry 0, and db.columns has to
    // report the same for the descriptions to match.
    switch (formato.tipo) {
        case TTipoColuna::Texto:
        case TTipoColuna::FlagTF: return {nome, "VARCHAR", formato.largura};
        case TTipoColuna::Inteiro: return {nome, "INTEGER", 0};
        case TTipoColuna::Flag10: return {nome, "SMALLINT", 0};
        case TTipoColuna::Momento: return {nome, "TIMESTAMP", 0};
    }
    // Reached only by a value outside the enumeration; the nameless column it yields matches none
    // in the database, so the comparison fails.
    return {};
}

// A value as a test failure shows it; a null is not an empty text.
std::string texto(const QVariant& valor) {
    // The type name is part of the text: the integer 3 gives "3 (int)" and the text 3 gives "3
    // (QString)", which are not equal.
    return valor.isNull() ? "<null>" : QString("%1 (%2)").arg(valor.toString(), valor.typeName()).toStdString();
}

// "NAME TYPE width" of each column, sorted.
std::vector<std::string> descricao(const QList<TestDatabase::Column>& colunas) {
    std::vector<std::string> linhas;
    for (const auto& c : colunas) linhas.push_back(QString("%1 %2 %3").arg(c.name, c.type).arg(c.width).toStdString());
    // Sorting makes the order of declaration irrelevant, while a missing, extra or repeated column
    // still changes the list.
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// The table names exactly the database's columns, each with its type and
// width. A row written from `escrito` (inserted, then every column the entity
// gives updated, for the columns an insert does not keep) reads back with the
// values written, in the row and in an entity read by its key.
template <class DaoT>
void confere(TestDatabase& db, TAcessoBD& acesso, const typename DaoT::Entidade& escrito) {
    const auto& tabela = DaoT::Colunas();
    using C = typename DaoT::Coluna;
    // Adds the table name to every failure below, since the same lines run for each DAO.
    SCOPED_TRACE(tabela.nome);

    QList<TestDatabase::Column> descritas;
    for (const auto& c : tabela.colunas) descritas << comoNoBanco(c.nome, c.formato);
    EXPECT_EQ(descricao(descritas), descricao(db.columns(tabela.Nome())));

    // A column without valorDe has nothing to write from the entity, so it is checked for type and
    // width only.
    QList<C> escritas;
    for (const auto& c : tabela.colunas)
        if (c.valorDe) escritas << c.id;
    DaoT dao(acesso);
    dao.criar(escrito);
    // Exactly one row must change. A one-row table is updated without a key, so for it the 1 also
    // shows that the inserted row is the only one. The test of this table stops here otherwise, as
    // the reads below would prove nothing.
    ASSERT_EQ(dao.atualizarColunas(escrito, escritas), 1);

    // A one-row table is read with no condition, so the key stays empty and the list of bound
    // values must be empty too; otherwise there is one marker and one value.
    const QString chave = tabela.umaLinha ? QString() : tabela.Valor(escrito, tabela.Chave()).toString();
    const QString onde = tabela.umaLinha ? QString() : " where " + tabela.Nome(tabela.Chave()) + " = ?";
    const TClientDataSet linha = acesso.ExecutaLeitura("select * from " + tabela.Nome() + onde,
                                                       tabela.umaLinha ? QVariantList() : QVariantList{chave});
    ASSERT_EQ(linha.RecordCount(), 1);
    // The written value goes through DoArmazenado with the column's type before the comparison,
    // since the entity may hold it in another type and texto would report that as a difference.
    for (C c : escritas)
        EXPECT_EQ(texto(tabela.Lido(linha, 0, c)),
                  texto(DoArmazenado(tabela[c].formato.tipo, tabela.Valor(escrito, c))))
            << tabela[c].nome;

    // Starts from default values, so a field that the read fails to fill differs from any written
    // value that is not the default.
    typename DaoT::Entidade lido{};
    ASSERT_TRUE(dao.lerPorId(chave, lido));
    for (const auto& c : tabela.colunas) {
        // A column without defineEm is written but never put back into the entity; comparing it
        // would set a default against the written value.
        if (!c.defineEm) continue;
        EXPECT_EQ(texto(tabela.Valor(lido, c.id)), texto(tabela.Valor(escrito, c.id))) << c.nome;
    }
}

}  // namespace

TEST(Colunas, EachTableMatchesTheDatabaseAndARowWrittenReadsBackTheSame) {
    TestDatabase db;
    TAcessoBD acesso(db.open("colunas"));
    // A failed ASSERT inside confere returns from that call only, so the remaining tables are
    // still checked.
    confere<TDispositivoDao>(db, acesso, dispositivo());
    confere<TEventoDao>(db, acesso, evento());
    confere<TConfiguracoesDao>(db, acesso, configuracoes());
    confere<TMonitoramentoDao>(db, acesso, monitoramento());
    confere<TEventosInternosDAO>(db, acesso, eventosInternos());
    confere<TEventosExternosDAO>(db, acesso, eventoExterno());
    confere<TStatusDao>(db, acesso, status());
}
