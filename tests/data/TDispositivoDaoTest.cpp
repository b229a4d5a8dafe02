/*
 * Checks how devices are stored in the CLIENTE table and found again, with the rows read back both
 * through TDispositivoAction and column by column. Sample devices share one identity and differ in
 * a mark, so a written column shows as a changed value. Replaced executors record the statements
 * or slip in a row from another connection at the critical moment. The later cases play receiver
 * and console against each other: a device is loaded, its row is changed elsewhere, and a save
 * must write just the columns that belong to it.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "data/TDispositivoDao.h"
#include "support/TestDatabase.h"

using namespace dados;

using testsupport::TestDatabase;

namespace {

// Takes the column names from the mapping itself, so the tests follow its sets instead of
// repeating them.
QStringList Nomes(unsigned conjunto) { return TabelaCliente.Nomes(TabelaCliente.Conjunto(conjunto)); }

const QStringList ColunasDaLinha = Nomes(TodaLinha);
// The suffix of partition p stands at p - 1: partitions 1 to 4 use A to D, and from 5 on the
// number itself, as in CONTA_5.
const QStringList Sufixos = {"A", "B", "C", "D", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};

// A device of the given type with a fixed identity (so its key does not
// depend on the other values) and every other property set from `marca`.
TDispositivo exemplo(const QString& tipo, QChar marca) {
    TDispositivo d;
    d.setTipoProduto(tipo);
    d.setIMEI("351234567890123");
    d.setMacAddress("00AABBCCDDEE");
    d.setNumeroDeSerie("SN00000042");
    d.setVersao("5.0");
    const QString m(marca);
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        // Padded to three digits, so with mark a partition 2 gets a002 and partition 16 gets a016.
        d.setContaParticao(p, m + QString::number(p).rightJustified(3, '0'));
        d.setPart(p, "P" + m + QString::number(p));
        d.setSirene(p, "S" + m + QString::number(p));
    }
    d.setStatus("ON-LINE-" + m);
    d.setSituacao("LIBERADO" + m);
    d.setNomeCliente("Nome " + m);
    d.setTelefone("Fone " + m);
    d.setPgm1("PGM1" + m);
    d.setPgm2("PGM2" + m);
    d.setEnt1("ENT1" + m);
    d.setEnt2("ENT2" + m);
    d.setSimCard(m);
    d.setDownload("D" + m);
    d.setNivelSinal("N" + m);
    d.setProblema("PROB" + m);
    d.setParticionado("PT" + m);
    d.setVia("VIA" + m);
    d.setOperadora("OPER" + m);
    d.setFrequencia("FREQ" + m);
    d.setIp(m);
    d.setIPOrigem("10.0.0." + m);
    // The character code sets the numbers: a is 97 and gives 98 to 102, b is 98 and gives 99 to
    // 103. Each property thus differs between the two marks.
    const int n = marca.unicode();
    d.setTimeOut_KeepAlive_GPRS(n + 1);
    d.setTimeOut_KeepAlive_Ethernet(n + 2);
    d.setTimeOut_Desconectar(n + 3);
    d.setIntervaloKeepAliveGPRS(n + 4);
    d.setIntervaloKeepAliveEth(n + 5);
    // True for mark a and false for the others, so the flags change between a and b as well.
    d.setEventoRestauracao(marca == 'a');
    d.setHabilita_Keep_Alive_Automatico(marca == 'a');
    return d;
}

// Records the statements run through the access object.
class RegistraExecucoes : public TExecutorSQL {
public:
    // Only a reference is kept: the list belongs to the test and has to outlive this executor.
    explicit RegistraExecucoes(QStringList& executadas) : m_executadas(executadas) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        // Noted before it runs, so a statement that fails or is repeated is in the list too.
        m_executadas << sql;
        return TExecutorSQL::executa(sql, roda);
    }

private:
    QStringList& m_executadas;
};

// Just before the first insert into CLIENTE runs, another connection inserts
// and commits a row with the same key, as a second receiver thread or program
// identifying the same device would.
class InsereAntesPorOutraConexao : public TExecutorSQL {
public:
    InsereAntesPorOutraConexao(QSqlDatabase outra, QString chave) : m_outra(outra), m_chave(std::move(chave)) {}
    void executa(const QString& sql, const std::function<void()>& roda) override {
        if (!m_feito && sql.startsWith("insert into CLIENTE", Qt::CaseInsensitive)) {
            // Set before anything is sent, so the rival row is inserted once and later inserts, a
            // retry included, pass straight through.
            m_feito = true;
            QSqlQuery outra(m_outra);
            // Goes straight to the other connection and not through the access object, so this
            // executor is not entered again and the row is committed on its own.
            outra.prepare("insert into CLIENTE (ID_PRODUTO, NOME, SITUACAO) values (?, ?, ?)");
            outra.addBindValue(m_chave);
            outra.addBindValue("da outra conexão");
            outra.addBindValue("LIBERADO");
            // Without the rival row the case would not test the race at all, so a failure here is
            // reported.
            if (!outra.exec()) ADD_FAILURE() << outra.lastError().text().toStdString();
        }
        return TExecutorSQL::executa(sql, roda);
    }

private:
    QSqlDatabase m_outra;
    QString m_chave;
    bool m_feito = false;
};

class DispositivoDaoTest : public ::testing::Test {
protected:
    void SetUp() override { db.useForAccessObject(); }
    // Freed after each case, as the singleton would otherwise outlive this case's database.
    void TearDown() override { TDispositivoAction::FreeInstance(); }

    static TDispositivoAction& acao() { return TDispositivoAction::getInstance(); }
    static TClientDataSet linha(const QString& chave) {
        // Reads the raw columns past the device mapping, so that an error in the mapping cannot
        // cancel itself out between writing and reading.
        return TAcessoBD::getInstance().ExecutaLeitura("select * from CLIENTE where ID_PRODUTO = ?", {chave});
    }
    static int linhas() {
        return TAcessoBD::getInstance().ExecutaLeitura("select count(*) as N from CLIENTE").Inteiro(0, "N");
    }
    static void executa(const QString& sql, const QVariantList& parametros = {}) {
        TAcessoBD::getInstance().ExecutaSQL(sql, parametros);
    }

    TestDatabase db;
};

}  // namespace

TEST_F(DispositivoDaoTest, WholeRowIsStoredColumnByColumnWithEightBitTextAndReadBack) {
    QString altos;
    // The 128 upper eight-bit characters are spread over five texts: 42 + 20 + 50 + 15 = 127, and
    // the last one goes to Pgm2 together with an apostrophe.
    for (int c = 0x80; c <= 0xFF; ++c) altos += QChar(c);
    TDispositivo d = exemplo("ZENTRA100MORV", 'a');
    d.setNomeCliente("d'Ávila " + altos.mid(0, 42));
    d.setTelefone(altos.mid(42, 20));
    d.setProblema(altos.mid(62, 50));
    d.setPgm1(altos.mid(112, 15));
    d.setPgm2(altos.mid(127) + "'");
    // One text is empty and the other, IPOrigem, is a null QString; both must be stored as empty.
    d.setMacAddress("");
    d.setIPOrigem(QString());
    acao().criar(d);

    // This type is keyed by its serial number. FALHA_KEEP_ALIVE holds EventoRestauracao as T,
    // whereas HAB_KEEP_ALIVE_AUT holds its flag as the number 1.
    QMap<QString, QVariant> esperado = {
        {"ID_PRODUTO", "SN00000042"},
        {"IMEI", "351234567890123"},
        {"MAC", ""},
        {"NUMERO_DE_SERIE", "SN00000042"},
        {"STATUS", "ON-LINE-a"},
        {"SITUACAO", "LIBERADOa"},
        {"NOME", d.NomeCliente()},
        {"TELEFONE", d.Telefone()},
        {"TIPO", "ZENTRA100MORV"},
        {"VERSAO", "5.0"},
        {"TIMEOUT_KEEP_ALIVE_GPRS", 'a' + 1},
        {"TIMEOUT_KEEP_ALIVE_ETHERNET", 'a' + 2},
        {"TIMEOUT_DESCONECTAR", 'a' + 3},
        {"PGM1", d.Pgm1()},
        {"PGM2", d.Pgm2()},
        {"ENT1", "ENT1a"},
        {"ENT2", "ENT2a"},
        {"SIMCARD", "a"},
        {"DOWNLOAD", "Da"},
        {"NIVEL_SINAL", "Na"},
        {"PROBLEMA", d.Problema()},
        {"PARTICIONADO", "PTa"},
        {"VIA", "VIAa"},
        {"OPERADORA", "OPERa"},
        {"FREQUENCIA", "FREQa"},
        {"IP", "a"},
        {"FALHA_KEEP_ALIVE", "T"},
        {"INTERVALO_KEEP_ALIVE_GPRS", 'a' + 4},
        {"INTERVALO_KEEP_ALIVE_ETH", 'a' + 5},
        {"HAB_KEEP_ALIVE_AUT", 1},
        {"IP_ORIGEM", ""},
    };
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        esperado["CONTA_" + Sufixos[p - 1]] = "a" + QString::number(p).rightJustified(3, '0');
        esperado["PART_" + Sufixos[p - 1]] = "Pa" + QString::number(p);
        esperado["SIRENE_" + Sufixos[p - 1]] = "Sa" + QString::number(p);
    }
    // 31 single columns and 3 for each of 16 partitions make 79. A column added to the mapping
    // fails here until it gets an expected value.
    ASSERT_EQ(esperado.size(), ColunasDaLinha.size());

    const TClientDataSet lido = linha("SN00000042");
    ASSERT_EQ(lido.RecordCount(), 1);
    for (const QString& campo : ColunasDaLinha) {
        const QVariant valor = lido.Valor(0, campo);
        EXPECT_FALSE(valor.isNull()) << campo.toStdString();  // an empty text is stored as empty, not null
        // Compared as text, so 98 from the map equals 98 from the database whatever number type
        // each side uses.
        EXPECT_EQ(valor.toString(), esperado[campo].toString()) << campo.toStdString();
    }

    // A read into a new device gives exactly the mapped columns.
    const auto relido = acao().lerPorId("SN00000042");
    ASSERT_TRUE(relido);
    EXPECT_EQ(relido->ID_Produto(), "SN00000042");
    EXPECT_EQ(relido->IMEI(), d.IMEI());
    EXPECT_EQ(relido->MacAddress(), "");
    EXPECT_EQ(relido->Conta(), "a001");
    EXPECT_EQ(relido->ContaParticao(2), "a002");
    // The accounts of partitions 1 and 2 are read back, but this one stays empty although CONTA_C
    // holds a003. Part(1) and Pgm1 below are likewise stored and not read.
    EXPECT_EQ(relido->ContaParticao(3), "");
    EXPECT_EQ(relido->Situacao(), "LIBERADOa");
    EXPECT_EQ(relido->NomeCliente(), d.NomeCliente());
    EXPECT_EQ(relido->Telefone(), d.Telefone());
    EXPECT_EQ(relido->TipoProduto(), "ZENTRA100MORV");
    EXPECT_EQ(relido->Versao(), "5.0");
    EXPECT_EQ(relido->TimeOut_KeepAlive_GPRS(), 'a' + 1);
    EXPECT_EQ(relido->TimeOut_KeepAlive_Ethernet(), 'a' + 2);
    EXPECT_EQ(relido->TimeOut_Desconectar(), 'a' + 3);
    EXPECT_EQ(relido->Via(), "VIAa");
    EXPECT_TRUE(relido->EventoRestauracao());
    EXPECT_EQ(relido->Status(), "ON-LINE-a");
    EXPECT_TRUE(relido->Habilita_Keep_Alive_Automatico());
    EXPECT_EQ(relido->IntervaloKeepAliveGPRS(), 'a' + 4);
    EXPECT_EQ(relido->IntervaloKeepAliveEth(), 'a' + 5);
    EXPECT_EQ(relido->Part(1), "");
    EXPECT_EQ(relido->Pgm1(), "");
    EXPECT_EQ(relido->IPOrigem(), "");

    acao().apagar("SN00000042");
    EXPECT_FALSE(acao().lerPorId("SN00000042"));
}

TEST_F(DispositivoDaoTest, ReadIntoAPassedDeviceKeepsItsUnmappedValuesAndTakesTheKeepAliveFlagFromOne) {
    acao().criar(exemplo("T520", 'a'));
    const QString chave = exemplo("T520", 'a').ID_Produto();
    // For this type the key is the last six digits of the IMEI 351234567890123.
    ASSERT_EQ(chave, "890123");

    // Filled with mark z, so each value checked below shows whether it came from the row (a) or
    // was left as it was (z).
    TDispositivo alvo = exemplo("OUTRO", 'z');
    ASSERT_TRUE(acao().lerPorId(chave, alvo));
    EXPECT_EQ(alvo.TipoProduto(), "T520");
    EXPECT_EQ(alvo.NomeCliente(), "Nome a");
    // The devices were given VIAa and VIAz, yet a T520 answers GPRS.
    EXPECT_EQ(alvo.Via(), "GPRS");
    EXPECT_TRUE(alvo.Habilita_Keep_Alive_Automatico());
    EXPECT_EQ(alvo.ContaParticao(3), "z003");
    EXPECT_EQ(alvo.Part(5), "Pz5");
    EXPECT_EQ(alvo.Sirene(1), "Sz1");
    EXPECT_EQ(alvo.Pgm1(), "PGM1z");
    EXPECT_EQ(alvo.IPOrigem(), "10.0.0.z");

    // Only 1 means on. alvo is reused and enters the loop with the flag true, so a read that
    // skipped the column would show at the first value.
    for (int valor : {0, 2, -1}) {
        executa("update CLIENTE set HAB_KEEP_ALIVE_AUT = ?", {valor});
        ASSERT_TRUE(acao().lerPorId(chave, alvo));
        EXPECT_FALSE(alvo.Habilita_Keep_Alive_Automatico()) << valor;
    }
    // Null counts as off too and must not leave an older value in place.
    executa("update CLIENTE set HAB_KEEP_ALIVE_AUT = null");
    ASSERT_TRUE(acao().lerPorId(chave, alvo));
    EXPECT_FALSE(alvo.Habilita_Keep_Alive_Automatico());
    // Turns the flag on again after the false reads, which shows that it follows the row in both
    // directions.
    executa("update CLIENTE set HAB_KEEP_ALIVE_AUT = 1");
    ASSERT_TRUE(acao().lerPorId(chave, alvo));
    EXPECT_TRUE(alvo.Habilita_Keep_Alive_Automatico());

    TDispositivo intacto = exemplo("OUTRO", 'z');
    // A key without a row answers false and leaves the passed device untouched.
    EXPECT_FALSE(acao().lerPorId("NENHUM", intacto));
    EXPECT_EQ(intacto.NomeCliente(), "Nome z");
}

// The state columns a family writes: exactly its subset changes, partitions
// C and D of the four-partition panels are "?" except on the two panels that
// report them, and a type without state columns runs no statement at all.
TEST_F(DispositivoDaoTest, StateUpdateWritesOnlyTheColumnsOfTheFamily) {
    using namespace ConjuntoCliente;
    // The sets as the whole row, the modules, the four- and sixteen-partition
    // panels and the console's views know them (the key aside).
    EXPECT_EQ(ColunasDaLinha.size(), 79);
    // Fixed sizes catch a column that enters or leaves a set; the loop below takes its
    // expectations from the same sets and would not notice.
    EXPECT_EQ(Nomes(EstadoModulo).size(), 10);
    EXPECT_EQ(Nomes(EstadoPainel4Particoes).size(), 22);
    EXPECT_EQ(Nomes(EstadoPainel16Particoes).size(), 58);
    EXPECT_EQ(Nomes(EstadoConsole).size(), 19);
    const struct {
        const char* tipo;
        // 0 marks a type without state columns; the loop then expects no statement and no changed
        // column.
        unsigned conjunto;
        // True where the C and D columns hold the device's own values instead of "?", in this
        // table for ZENTRA100MORV and ZENTRA32ZOLT.
        bool particoesCDReais;
    } casos[] = {
        {"OUTRO", EstadoModulo, false},
        {"T520", EstadoModulo, false},
        {"T520ETHERNET", EstadoModulo, false},
        {"ZENTRA100MORV", EstadoPainel16Particoes, true},
        {"ZENTRA20MORV", EstadoPainel4Particoes, false},
        {"ZENTRA20", EstadoPainel4Particoes, false},
        {"ZENTRA20/ORVEL", EstadoPainel4Particoes, false},
        {"VORSANO400", EstadoPainel4Particoes, false},
        {"ZENTRAVORTA", EstadoPainel4Particoes, false},
        {"ZENTRA32ZOLT", EstadoPainel4Particoes, true},
        {"ZENTRAGRELM32", 0, false},
        {"T-520+", 0, false},
        {"PROGRAMADORT520", 0, false},
        {"VELTRACOM20", 0, false},
    };
    const QSet<QString> colunasCD = {"PART_C", "PART_D", "SIRENE_C", "SIRENE_D", "CONTA_C", "CONTA_D"};

    // Alone, or as a grouped write sent at the commit: the same columns written.
    for (const auto& caso : casos)
        for (const bool emGrupo : {false, true}) {
            SCOPED_TRACE(std::string(caso.tipo) + (emGrupo ? ", grouped" : ""));
            const QStringList colunas = caso.conjunto ? Nomes(caso.conjunto) : QStringList();
            const TDispositivo antes = exemplo(caso.tipo, 'a');
            // Same type and identity as antes, hence the same key, but with the other values
            // different, so each column written changes from a to b.
            const TDispositivo depois = exemplo(caso.tipo, 'b');
            const QString chave = antes.ID_Produto();
            acao().criar(antes);
            // Gives VIA a value that neither device yields. A T520 answers GPRS before and after,
            // so a written VIA would otherwise look unchanged.
            executa("update CLIENTE set VIA = 'antes' where ID_PRODUTO = ?", {chave});
            const TClientDataSet linhaAntes = linha(chave);

            QStringList executadas;
            TAcessoBD::getInstance().setExecutor(std::make_unique<RegistraExecucoes>(executadas));
            TAcessoBD::getInstance().EmTransacao([&] { acao()->atualizarAtributosTemporarios(depois); }, emGrupo);
            // The recorder refers to executadas, which ends with this round, so it is replaced
            // before the list goes away.
            TAcessoBD::getInstance().setExecutor(std::make_unique<TExecutorSQL>());
            // The whole set goes out in one statement, not one for each column.
            EXPECT_EQ(executadas.size(), colunas.isEmpty() ? 0 : 1);

            const TClientDataSet linhaDepois = linha(chave);
            QSet<QString> mudaram;
            for (const QString& campo : ColunasDaLinha)
                if (linhaAntes.Valor(0, campo) != linhaDepois.Valor(0, campo)) mudaram << campo;
            QSet<QString> esperadas(colunas.begin(), colunas.end());
            // The key only finds the row and is equal in both devices, so it cannot show up as
            // changed.
            esperadas.remove("ID_PRODUTO");
            EXPECT_EQ(mudaram, esperadas);

            if (esperadas.contains("VIA")) {
                // Through the getter: a module of the T520 family is always on GPRS.
                EXPECT_EQ(linhaDepois.Texto(0, "VIA"), depois.IsT520Family() ? "GPRS" : "VIAb");
            }
            // The intersection limits the check to the columns this family writes. The comparison
            // works both ways: "?" is required where C and D are not reported and forbidden where
            // they are.
            for (const QString& campo : esperadas& colunasCD)
                EXPECT_EQ(linhaDepois.Texto(0, campo) == "?", !caso.particoesCDReais) << campo.toStdString();
            // The next round for this type inserts the same key again, so this row has to go
            // first.
            acao().apagar(chave);
        }
}

TEST_F(DispositivoDaoTest, LastEventIsWrittenByKeyAndReadByImeiAndMacOrBySerialNumber) {
    TDispositivo antigo = exemplo("ZENTRA20", 'a');
    // With "?" as serial number here and another IMEI in novo, a lookup by IMEI and MAC can find
    // only antigo, and one by serial number only novo.
    antigo.setNumeroDeSerie("?");
    TDispositivo novo = exemplo("ZENTRA20MORV", 'a');
    novo.setIMEI("999999999999999");
    acao().criar(antigo);
    acao().criar(novo);
    // Before an event is written the answer is an empty text, not an error.
    EXPECT_EQ(acao()->UltimoEventoPorImeiMac(antigo), "");

    antigo.setUltimoEvento("$12345678901U");
    EXPECT_EQ(acao()->AtualizarUltimoEvento(antigo), 1);
    novo.setUltimoEvento("258");
    EXPECT_EQ(acao()->AtualizarUltimoEvento(novo), 1);
    EXPECT_EQ(acao()->UltimoEventoPorImeiMac(antigo), "$12345678901U");
    EXPECT_EQ(acao()->UltimoEventoPorNumeroDeSerie(novo), "258");
    EXPECT_EQ(acao()->UltimoEventoPorChave(novo), "258");
    EXPECT_EQ(acao()->UltimoEventoPorChave(antigo), "$12345678901U");
    EXPECT_EQ(acao().lerPorId(novo.ID_Produto())->UltimoEvento(), "258");
    // Only ULTIMO_EVENTO is written.
    EXPECT_EQ(linha(antigo.ID_Produto()).Texto(0, "NOME"), "Nome a");

    TDispositivo ausente = exemplo("ZENTRA20", 'a');
    // The text is passed as a value and never run as SQL: the lookup finds nothing, the update
    // changes 0 rows and both devices are still counted.
    ausente.setMacAddress("'; delete from CLIENTE; --");
    EXPECT_EQ(acao()->UltimoEventoPorImeiMac(ausente), "");
    EXPECT_EQ(acao()->AtualizarUltimoEvento(ausente), 0);
    EXPECT_EQ(linhas(), 2);

    // A module without a MAC is found by its IMEI and empty MAC.
    TDispositivo modulo = TDispositivo::Modulo("123456", true, "DORVEX");
    // Set before the insert, but the event is still written by the separate AtualizarUltimoEvento
    // call below before it is looked up.
    modulo.setUltimoEvento("$9");
    acao().criar(modulo);
    acao()->AtualizarUltimoEvento(modulo);
    EXPECT_EQ(acao()->UltimoEventoPorImeiMac(modulo), "$9");
}

TEST_F(DispositivoDaoTest, EachQuotaIsTheNextGeneratorValue) {
    const int primeira = acao()->GetNovaCota();
    EXPECT_EQ(acao()->GetNovaCota(), primeira + 1);
    // In a new database the first value handed out is 1, so the second call gives 2.
    EXPECT_EQ(primeira, 1);
}

TEST_F(DispositivoDaoTest, WholeRowSaveAfterAKeyChangeWritesTheNewKeysRow) {
    TDispositivo d = exemplo("ZENTRA20/ORVEL", 'a');
    // At version 5.0 this model is keyed by its IMEI followed by its MAC.
    const QString chaveImeiMac = d.ID_Produto();
    ASSERT_EQ(chaveImeiMac, "35123456789012300AABBCCDDEE");
    acao().criar(d);
    TDispositivo comSerie = exemplo("ZENTRA20/ORVEL", 'a');
    // At 6.0 the same model is keyed by its serial number, so this device gets a second row,
    // SN00000042, beside the first.
    comSerie.setVersao("6.0");
    acao().criar(comSerie);

    // Moves the key of d to SN00000042 as well. The save therefore lands on the row of comSerie,
    // and the row d was inserted as keeps its old name and version.
    d.setVersao("6.1");
    d.setNomeCliente("depois");
    EXPECT_EQ(acao()->Atualizar(d), 1);
    EXPECT_EQ(linha("SN00000042").Texto(0, "NOME"), "depois");
    EXPECT_EQ(linha("SN00000042").Texto(0, "VERSAO"), "6.1");
    EXPECT_EQ(linha(chaveImeiMac).Texto(0, "NOME"), "Nome a");
    EXPECT_EQ(linha(chaveImeiMac).Texto(0, "VERSAO"), "5.0");

    // The new type changes the key once more, to one without a row. The save answers 0 and inserts
    // nothing, so a caller can tell from the count that nothing was stored.
    d.setTipoProduto("VELTRACOM20");
    EXPECT_EQ(acao()->Atualizar(d), 0);  // no row has that key
}

// The operator releases a pending device in the database while the receiver
// holds it; the receiver's later whole-row saves must not set it back to
// pending. Its own change of the situation (a block) is written.
TEST_F(DispositivoDaoTest, WholeRowSaveKeepsASituationChangedByAnotherConnection) {
    // The last argument, false, makes the new device PENDENTE; with true it would be LIBERADO.
    TDispositivo d = TDispositivo::ProtocoloNovo("SN00000007", "351234567890123", "?", "1.0", "ZENTRA100MORV", false);
    ASSERT_EQ(d.Situacao(), "PENDENTE");
    acao().criar(d);

    QSqlDatabase console = db.open("console");
    ASSERT_TRUE(QSqlQuery(console).exec("execute procedure LIBERAR_DISPOSITIVOS_PENDENTES"));

    // d still holds PENDENTE from before the release. Its status and name must reach the row while
    // the situation is left out.
    d.setStatus("OFF-LINE");
    d.setNomeCliente("salvo");
    EXPECT_EQ(acao()->Atualizar(d), 1);
    acao().atualizar(d);  // the chain's own save behaves the same
    EXPECT_EQ(linha("SN00000007").Texto(0, "SITUACAO"), "LIBERADO");
    EXPECT_EQ(linha("SN00000007").Texto(0, "STATUS"), "OFF-LINE");
    EXPECT_EQ(linha("SN00000007").Texto(0, "NOME"), "salvo");

    d.setSituacao("BLOQUEADO");
    // A change of the situation goes out through this separate call, which writes what d holds
    // over the stored value.
    EXPECT_EQ(acao()->AtualizarSituacao(d), 1);
    EXPECT_EQ(linha("SN00000007").Texto(0, "SITUACAO"), "BLOQUEADO");
}

// The console changes a device's name, telephone, keep-alive settings and
// situation through its own connection while the receiver holds the device;
// the receiver's saves then write only what they own, and the operator's
// values stay.
TEST_F(DispositivoDaoTest, ReceiverSavesLeaveTheColumnsOfTheOperatorAsAnotherConnectionChangedThem) {
    const TDispositivo original = exemplo("ZENTRA20/ORVEL", 'a');
    acao().criar(original);
    const QString chave = original.ID_Produto();
    // Read before the console makes its change, so this copy holds the old values, and a save that
    // wrote them would undo the operator's work.
    const auto recebido = acao().lerPorId(chave);
    ASSERT_TRUE(recebido);
    TDispositivo d = *recebido;

    QSqlDatabase console = db.open("console");
    QSqlQuery alteracao(console);
    ASSERT_TRUE(
        alteracao.exec("update CLIENTE set NOME = 'Pelo console', TELEFONE = '5555', "
                       "TIMEOUT_KEEP_ALIVE_GPRS = 7, INTERVALO_KEEP_ALIVE_GPRS = 6, HAB_KEEP_ALIVE_AUT = 0, "
                       "SITUACAO = 'BLOQUEADO' where ID_PRODUTO = '" +
                       chave + "'"));

    // These four values belong to the receiver and must all be in the row at the end.
    d.setStatus("OFF-LINE");
    d.setVersao("5.5");
    d.setConta("9999");
    d.setEventoRestauracao(false);
    EXPECT_EQ(acao()->AtualizarEstado(d), 1);
    // Changed between the saves, so the final ON-LINE shows that a later save wrote the status
    // again.
    d.setStatus("ON-LINE");
    EXPECT_EQ(acao()->AtualizarSupervisao(d), 1);
    EXPECT_EQ(acao()->atualizarAtributosTemporarios(d), 1);

    const TClientDataSet depois = linha(chave);
    // The first six columns must hold the console's values and the last four the receiver's.
    // setConta appears as CONTA_A, the first partition, and a false EventoRestauracao as F.
    const QMap<QString, QString> esperado = {
        {"NOME", "Pelo console"},
        {"TELEFONE", "5555"},
        {"TIMEOUT_KEEP_ALIVE_GPRS", "7"},
        {"INTERVALO_KEEP_ALIVE_GPRS", "6"},
        {"HAB_KEEP_ALIVE_AUT", "0"},
        {"SITUACAO", "BLOQUEADO"},
        {"STATUS", "ON-LINE"},
        {"VERSAO", "5.5"},
        {"CONTA_A", "9999"},
        {"FALHA_KEEP_ALIVE", "F"},
    };
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(depois.Texto(0, it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
}

TEST_F(DispositivoDaoTest, IdentificationFindsTheRowBySerialNumberOrDerivedKeyAndInsertsOnlyOnce) {
    QStringList executadas;
    TAcessoBD::getInstance().setExecutor(std::make_unique<RegistraExecucoes>(executadas));
    // Counts the inserts tried, not only those that succeed, as the recorder notes a statement
    // before it runs.
    const auto insercoes = [&] {
        return executadas.filter(QRegularExpression("^insert", QRegularExpression::CaseInsensitiveOption)).size();
    };

    // Keyed by its serial number.
    TDispositivo morv = TDispositivo::ProtocoloNovo("SN00000001", "351234567890123", "?", "1.0", "ZENTRA100MORV", true);
    morv.setNomeCliente("cadastrado");
    acao().criar(morv);
    // The same device as a fresh identification would build it, without a name and pending. The
    // result must carry the stored name and LIBERADO instead.
    TDispositivo deNovo =
        TDispositivo::ProtocoloNovo("SN00000001", "351234567890123", "?", "1.0", "ZENTRA100MORV", false);
    auto achado = acao()->LocalizaOuCria("SN00000001", deNovo);
    // The one insert is that of criar above; finding the row must not try another.
    EXPECT_EQ(insercoes(), 1);
    EXPECT_FALSE(achado.criado);
    EXPECT_EQ(achado.dispositivo.NomeCliente(), "cadastrado");
    EXPECT_EQ(achado.dispositivo.Situacao(), "LIBERADO");

    // A panel whose model keys it by IMEI and MAC, though its frame names its serial number.
    TDispositivo orvel =
        TDispositivo::ProtocoloNovo("SN00000002", "351234567890999", "00AABBCCDDEE", "5.2", "ZENTRA20/ORVEL", true);
    // The row's key differs from the serial number that is searched for, so a lookup by serial
    // number alone would miss the row and insert again.
    ASSERT_EQ(orvel.ID_Produto(), "35123456789099900AABBCCDDEE");
    auto criado = acao()->LocalizaOuCria("SN00000002", orvel);
    EXPECT_TRUE(criado.criado);
    EXPECT_EQ(linhas(), 2);
    // Renamed in the database, so the name shows that the later identifications return the stored
    // row and not the device passed in.
    executa("update CLIENTE set NOME = 'painel' where ID_PRODUTO = ?", {orvel.ID_Produto()});
    for (int vez = 0; vez < 2; ++vez) {
        auto outraVez = acao()->LocalizaOuCria("SN00000002", orvel);
        EXPECT_FALSE(outraVez.criado);
        EXPECT_EQ(outraVez.dispositivo.NomeCliente(), "painel");
    }
    EXPECT_EQ(insercoes(), 2);  // none tried for a row that exists
    EXPECT_EQ(linhas(), 2);

    // Created once, then found.
    TDispositivo t520 = TDispositivo::ProtocoloNovo("SN00000003", "351234567890888", "?", "1.0", "T-520+", true);
    // The same device passed twice: the first call inserts it, the second finds it, which brings
    // the total to three inserts and three rows.
    EXPECT_TRUE(acao()->LocalizaOuCria("SN00000003", t520).criado);
    EXPECT_FALSE(acao()->LocalizaOuCria("SN00000003", t520).criado);
    EXPECT_EQ(insercoes(), 3);
    EXPECT_EQ(linhas(), 3);
}

TEST_F(DispositivoDaoTest, IdentificationReadsARowInsertedMeanwhileByAnotherConnection) {
    TDispositivo d = TDispositivo::ProtocoloNovo("SN00000009", "351234567890123", "?", "1.0", "ZENTRA20MORV", false);
    // The rival row appears after LocalizaOuCria has looked and found nothing, but before its own
    // insert, which then meets a duplicate key.
    TAcessoBD::getInstance().setExecutor(std::make_unique<InsereAntesPorOutraConexao>(db.open("outra"), "SN00000009"));

    const auto resultado = acao()->LocalizaOuCria("SN00000009", d);
    // The duplicate key is answered by reading the rival row, so the caller gets a device that it
    // did not create, with the name and situation stored there.
    EXPECT_FALSE(resultado.criado);
    EXPECT_EQ(resultado.dispositivo.NomeCliente(), "da outra conexão");
    EXPECT_EQ(resultado.dispositivo.Situacao(), "LIBERADO");
    EXPECT_EQ(linhas(), 1);

    // Any other failure of the insert still reaches the caller.
    TDispositivo longo = TDispositivo::ProtocoloNovo("SN00000010", "351234567890123", "?", "1.0", "ZENTRA20MORV", true);
    // Forty characters are too long for the column, so this insert fails for another reason than a
    // duplicate key and must not be taken for a lost race.
    longo.setPart(1, QString(40, 'x'));
    EXPECT_THROW(acao()->LocalizaOuCria("SN00000010", longo), EErroBancoDados);
    // The rival insert ran only for the first device and the failed one left nothing, so one row
    // remains.
    EXPECT_EQ(linhas(), 1);
}
