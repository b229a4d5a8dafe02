/*
 * Exercises the data module TDM on a database copy, with fake windows that note what it asks of
 * them. A typical test stores or opens a client, calls the module, then checks the result through
 * SQL, through the module's own fields or in the fake's lists. GoogleTest builds a new fixture for
 * each test, but inside a test the current client, Produto and the noted calls carry over, so the
 * order of calls matters. The link tests add a simulated panel and a hand-driven clock, and run
 * timeouts by stepping that clock instead of waiting.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QSqlQuery>
#include <QTest>

#include "JanelasFalsas.h"
#include "RespostaFixture.h"
#include "TransporteFalso.h"
#include "data/TAcessoBD.h"
#include "link/ModelosFabrica.h"
#include "link/TDM.h"
#include "link/TTransporteDireto.h"
#include "link/ThreadStatus.h"
#include "platform/ManualClock.h"
#include "platform/VersaoPrograma.h"
#include "support/TestDatabase.h"

using namespace enlace;
using testsupport::TestDatabase;

namespace {

// A copy of the KRV2.fdb template, its access object and a data module on it.
class TDMTest : public ::testing::Test {
protected:
    // Declaration order matters: the access object is opened from banco, and dm is built on acesso
    // and janelas. Members are destroyed in reverse, so dm goes before what it was built on.
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    TDM dm{acesso, janelas};

    // Reads the column by the name COUNT, so the statement must select a plain count(*) without an
    // alias.
    int conta(const QString& sql, const QVariantList& valores = {}) {
        return acesso.ExecutaLeitura(sql, valores).Valor(0, "COUNT").toInt();
    }
    // Gives the first column of the first row. A result without rows gives an invalid QVariant, so
    // isNull() holds both for a NULL column and for a row that was not found.
    QVariant valor(const QString& sql, const QVariantList& valores = {}) {
        const dados::TClientDataSet linhas = acesso.ExecutaLeitura(sql, valores);
        return linhas.IsEmpty() ? QVariant() : linhas.Valor(0, linhas.Campos().value(0));
    }
    // A stored client of `produto` and its id.
    int novoCliente(int produto, const QString& identificador) {
        // Produto and the open record stay set on return. Tests rely on this to write to the new
        // client's row without opening it again.
        dm.Produto = produto;
        dm.NovoRegistro(identificador);
        dm.GravaRegistro();
        // The id can be read here because GravaRegistro has run; a record fresh from NovoRegistro
        // has no ID_PAINEL yet.
        return dm.DtSetPainel.Valor("ID_PAINEL").toInt();
    }
    // Inserts straight into the table, past GravaEventoBuffer and its check for repeated events,
    // so a test can choose panel, code, zone and time freely. EVENTO is left unset.
    void evento(int idPainel, const QString& codigo, const QString& zona, const QDateTime& quando) {
        acesso.ExecutaSQL(
            "insert into BUFFER_EVENTOS (ID_BUFFER_EVENTOS, ID_PAINEL, COD_EVENTO, ZONA, PARTICAO, DATAHORA) "
            "values (gen_id(GEN_BUFFER_EVENTOS_ID, 1), ?, ?, ?, '1', ?)",
            {idPainel, codigo, zona, quando});
    }
};

// The pattern runs 0 to 255 and starts again, so byte 256 is 0 again. It holds zero bytes and
// values above 127, which a copy or column that treated the image as text would cut or change.
QByteArray todosOsBytes(int tamanho) {
    QByteArray bytes(tamanho, '\0');
    for (int i = 0; i < tamanho; ++i) bytes[i] = char(i % 256);
    return bytes;
}

}  // namespace

// Saves the image twice, first without and then with an Ethernet address, to show that the address
// decides whether GravaEspelho writes. The size is compared before the content so that a truncated
// image is reported as such.
TEST_F(TDMTest, MirrorImageKeepsEveryByte) {
    const int id = novoCliente(161, "867530012345678");
    CopiaTexto(todosOsBytes(kTamanhoImagem), dm.MatrizPC, kBlocos);
    dm.GravaEspelho();  // no Ethernet address kept: nothing stored
    EXPECT_TRUE(valor("select PROGRAMACAO_ESPELHO from KRV_PAINEL where ID_PAINEL = ?", {id}).isNull());

    dm.EnderecoEthernet = "192.168.0.50";
    dm.PortaEthernet = "9000";
    dm.GravaEspelho();
    const QByteArray lido = valor("select PROGRAMACAO_ESPELHO from KRV_PAINEL where ID_PAINEL = ?", {id}).toByteArray();
    EXPECT_EQ(lido.size(), kTamanhoImagem);
    EXPECT_EQ(lido, todosOsBytes(kTamanhoImagem));
}

TEST_F(TDMTest, DefaultProgrammingOf64BlocksChangesBlocks0To63Only) {
    // Holds exactly 64 blocks, 64 * 24 = 1536 bytes, while the matrices in memory are longer. What
    // lies past the stored length must keep its old content.
    const QByteArray padrao(64 * kBytesPorBloco, char(0x5A));
    acesso.ExecutaSQL("insert into PROG_PADRAO (ID, NOME, PADRAO, PRODUTO, MATRIZ) values (1, 'x', 'Sim', '5', ?)",
                      {padrao});
    dm.Produto = 5;
    // The filler differs from the stored 0x5A, so a block that was not copied can be told from one
    // that was.
    dm.MatrizPC.fill(0xAB);
    dm.MatrizPadrao.fill(0xAB);
    dm.CarregaProgPadrao();
    for (int b = 0; b < kBlocos; ++b) {
        // Block 63 ends at byte 63 * 24 + 23 = 1535, the last one stored, and expects 0x5A. Block
        // 64 starts at byte 1536 and expects the filler 0xAB.
        const quint8 esperado = b < 64 ? 0x5A : 0xAB;
        // First and last byte of the block in MatrizPC, then a middle byte in MatrizPadrao:
        // together they catch a copy that is shifted or stops inside a block, and show that both
        // matrices are filled.
        EXPECT_EQ(dm.MatrizPC[b * 24], esperado) << b;
        EXPECT_EQ(dm.MatrizPC[b * 24 + 23], esperado) << b;
        EXPECT_EQ(dm.MatrizPadrao[b * 24 + 11], esperado) << b;
    }
    dm.Produto = 4;  // no default for product 4: nothing copied
    dm.MatrizPC.fill(0xAB);
    dm.CarregaProgPadrao();
    EXPECT_EQ(dm.MatrizPC[0], 0xAB);
}

TEST_F(TDMTest, SavedProgrammingKeepsTheDeviceIdentity) {
    // Row 1 holds a 70-block matrix and is not the default; row 2 is the default and has no
    // matrix. The first half of the test moves between them to see the window's flag follow the
    // current row.
    acesso.ExecutaSQL("insert into PROG_PADRAO (ID, NOME, PADRAO, PRODUTO, MATRIZ) values (1, 'x', 'Não', '5', ?)",
                      {QByteArray(70 * kBytesPorBloco, char(0x22))});
    acesso.ExecutaSQL("insert into PROG_PADRAO (ID, NOME, PADRAO, PRODUTO) values (2, 'y', 'Sim', '6')");
    dm.dtsetProgPadrao.Abre(acesso);
    // The flag is on while the current row is not the default, here the 'Não' row, and goes off on
    // the 'Sim' row.
    EXPECT_TRUE(janelas.definirPadrao);
    dm.dtsetProgPadrao.setAtual(1);
    EXPECT_FALSE(janelas.definirPadrao);
    // Reopening must come back to the row that was current. Falling back to row 0 would also turn
    // the flag on again.
    dm.ReabreDataSet(dm.dtsetProgPadrao);
    EXPECT_EQ(dm.dtsetProgPadrao.Atual(), 1);
    EXPECT_FALSE(janelas.definirPadrao);
    // Back to the row that has a matrix, since CarregaMatrizProgPadrao takes the current row of
    // this data set.
    dm.dtsetProgPadrao.setAtual(0);
    dm.MatrizTela.fill(0x11);
    dm.CarregaMatrizProgPadrao();
    for (int p = 0; p < kTamanhoImagem; ++p) {
        const int bloco = p / 24, offset = p % 24;
        // The kept bytes run without a gap over a block border, from 62 * 24 + 2 = 1490 to 63 * 24
        // + 8 = 1520, 31 bytes in all. Blocks from 70 on keep the filler because the stored matrix
        // ends at byte 1680.
        const bool identidade = (bloco == 62 && offset >= 2) || (bloco == 63 && offset <= 8);
        const quint8 esperado = bloco >= 70 || identidade ? 0x11 : 0x22;
        ASSERT_EQ(dm.MatrizTela[p], esperado) << bloco << "/" << offset;
    }
}

TEST_F(TDMTest, DirectModeInsertsOnceThenFindsTheSavedRow) {
    dm.Produto = 161;
    dm.ModoDireto = true;
    dm.IdDispositivo = "867530012345678";
    dm.NomeCliente = "Loja Centro";
    dm.AbreTabelas("Abrir", "Direto", "");
    EXPECT_TRUE(dm.NovoRegistroPendente);
    EXPECT_EQ(dm.DtSetPainel.Estado(), TRegistro::TEstado::Inserindo);
    EXPECT_EQ(dm.DtSetPainel.Texto("COM_IMEI_MAC"), "867530012345678");
    // The new record exists in memory until GravaRegistro, so leaving direct mode before that call
    // leaves no row behind.
    EXPECT_EQ(conta("select count(*) from KRV_PAINEL"), 0);
    dm.GravaRegistro();
    const int id = dm.DtSetPainel.Valor("ID_PAINEL").toInt();
    EXPECT_EQ(conta("select count(*) from KRV_ENDERECO where ID_PAINEL = ?", {id}), 1);

    // A second module on the same database starts without the first one's state, so it can find
    // the client only through the stored row. Its mode words are in another letter case and must
    // still be understood.
    TDM outra(acesso, janelas);  // the next start
    outra.Produto = 161;
    outra.IdDispositivo = "867530012345678";
    outra.NomeCliente = "Loja Centro Novo";
    outra.AbreTabelas("abrir", "DIRETO", "");
    EXPECT_FALSE(outra.NovoRegistroPendente);
    EXPECT_EQ(outra.DtSetPainel.Estado(), TRegistro::TEstado::Editando);
    EXPECT_EQ(outra.DtSetPainel.Valor("ID_PAINEL").toInt(), id);
    // The name given at this start replaces the stored one in the edited record, and reaches the
    // row with the next GravaRegistro. The count of 1 afterwards shows an update, not a second
    // insert.
    EXPECT_EQ(outra.DtSetPainel.Texto("CAD_NOME_CLIENTE"), "Loja Centro Novo");
    EXPECT_EQ(outra.DtSetEndereco.Estado(), TRegistro::TEstado::Editando);
    EXPECT_EQ(outra.DtSetUsuariosPainel.Estado(), TRegistro::TEstado::Editando);
    outra.GravaRegistro();
    EXPECT_EQ(conta("select count(*) from KRV_PAINEL"), 1);
    EXPECT_EQ(valor("select CAD_NOME_CLIENTE from KRV_PAINEL").toString(), "Loja Centro Novo");

    // Working on the own client list, nothing is located nor inserted.
    TDM fone(acesso, janelas);
    fone.ModoFone = true;
    fone.IdDispositivo = "000";
    fone.AbreTabelas("Abrir", "Direto", "");
    EXPECT_EQ(fone.DtSetPainel.Estado(), TRegistro::TEstado::Fechado);
}

TEST_F(TDMTest, NewSeventyBlockClientIsFilledFromTheDefaultProgramming) {
    // The default programming has to be in PROG_PADRAO before AbreTabelas, because the new client
    // is filled while it is being inserted.
    dm.InsereProgPadraoFabrica(QString::fromUtf8("Fábrica Zentra 8 V2.0 a V2.9"), "Sim", "2.0 a 2.9", 43);
    dm.Produto = 43;
    dm.AbreTabelas("Abrir", "Inserir", "IMEI-43");
    EXPECT_EQ(dm.DtSetPainel.Texto("COM_IMEI_MAC"), "IMEI-43");
    // The factory test finds the same value, 0x20, in this programming's stored matrix at block
    // 63, offset 14.
    EXPECT_EQ(dm.VersaoParametro, 0x20);
    dm.GravaRegistro();
    const int id = dm.DtSetPainel.Valor("ID_PAINEL").toInt();
    EXPECT_EQ(valor("select USU_SENHA_MESTRE from KRV_PAINEL where ID_PAINEL = ?", {id}).toString(), "7469");
    EXPECT_EQ(valor("select ZONA05_NOME from KRV_PAINEL where ID_PAINEL = ?", {id}).toString(), "ZONA 05");
    EXPECT_EQ(valor("select ID_GRUPO from KRV_PAINEL where ID_PAINEL = ?", {id}).toInt(), 3);
    EXPECT_EQ(valor("select ATRIBUTOS01 from KRV_USE_COM where ID_PAINEL = ?", {id}).toInt(), 0xFFFFFF);
    EXPECT_EQ(valor("select count(*) from KRV_USE_COM where ID_PAINEL = ?", {id}).toInt(), 1);
}

TEST_F(TDMTest, GroupsAndTrashCounts) {
    const int a = novoCliente(43, "A");
    novoCliente(43, "B");
    acesso.ExecutaSQL("update KRV_PAINEL set LIXEIRA = 'T', ID_GRUPO = 2 where ID_PAINEL = ?", {a});
    dm.AbreTabelas("Fechar", "", "");
    EXPECT_EQ(janelas.grupos, QStringList({"Todos (1)", "Lixeira (1)", "Clientes (1)"}));
    EXPECT_TRUE(janelas.lixeiraCheia);
    EXPECT_TRUE(janelas.chamadas.contains("InstalaTratadorMensagens"));
    acesso.ExecutaSQL("update KRV_PAINEL set LIXEIRA = 'F', ID_GRUPO = 3");
    // Counting group 2 also updates the trash mark in the windows. With both clients moved back
    // the count is 0 and the mark goes off.
    EXPECT_EQ(dm.ContaPaineisGrupo(2), 0);
    EXPECT_FALSE(janelas.lixeiraCheia);
    dm.AbreTabelas("Abrir", "Editar", "");  // no client chosen in the list
    EXPECT_EQ(janelas.grupos, QStringList({"Clientes (2)"}));

    dm.AbreTelaInicial();
    ASSERT_EQ(dm.qryTelaInicial.RecordCount(), 2);
    // Picks the second row on purpose; an opening that took the first row whatever the choice
    // would pass with row 0.
    dm.qryTelaInicial.setAtual(1);
    dm.AbreTabelas("Abrir", "Editar", "");
    EXPECT_EQ(dm.DtSetPainel.Valor("ID_PAINEL"), dm.qryTelaInicial.Valor("ID_PAINEL"));
    EXPECT_EQ(dm.Produto, 43);
}

// The main list's opening loads the default modem profile's set-up list and flags.
TEST_F(TDMTest, TheStartLoadsTheDefaultModemProfile) {
    TPerfisModem perfis(acesso);
    // The double space must not give an empty command in the set-up list, and no semicolon
    // appears, so pontoEVirgula() is false.
    perfis.InsereModem("Perfil de teste", "V0  E0 S27=1");
    for (const TPerfilModem& p : perfis.Perfis())
        if (p.nome == "Perfil de teste") perfis.DefinePadrao(p.id);
    dm.AbreTelaInicial();
    EXPECT_EQ(dm.ModemPadrao.configuracao, (QStringList{"V0", "E0", "S27=1"}));
    EXPECT_FALSE(dm.ModemPadrao.pontoEVirgula());
}

TEST_F(TDMTest, BufferFilterStaysOnTheCurrentPanel) {
    const int meu = novoCliente(161, "MEU");
    const int outro = novoCliente(161, "OUTRO");
    // The events are one minute apart, which makes the order certain: the buffer lists the newest
    // first, so 1401 at +120 s comes before 3130 and 1130.
    const QDateTime t0(QDate(2026, 12, 1), QTime(8, 0));
    evento(meu, "1130", "01", t0);
    evento(meu, "3130", "01", t0.addSecs(60));
    evento(meu, "1401", "02", t0.addSecs(120));
    evento(outro, "1130", "01", t0.addSecs(180));
    dm.AbreRegistro(meu);

    auto codigos = [&] {
        QStringList c;
        for (int i = 0; i < dm.qryBuffer.RecordCount(); ++i) c << dm.qryBuffer.Dados().Texto(i, "COD_EVENTO");
        return c;
    };
    dm.FiltraBuffer({});
    EXPECT_EQ(codigos(), QStringList({"1401", "3130", "1130"}));
    EXPECT_EQ(janelas.contagemBuffer, 3);

    // A filter is a condition with placeholders, the values for them in order, and a row limit
    // where 0 means no limit.
    dm.FiltraBuffer({"COD_EVENTO in (?, ?) and ZONA = ?", {"1130", "3130", "01"}, 0});
    EXPECT_EQ(codigos(), QStringList({"3130", "1130"}));

    // The condition has to be joined to the panel's as one bracketed unit. In SQL "and" binds
    // tighter than "or", so without brackets the second half would let in the other panel's 1130.
    dm.FiltraBuffer({"ZONA = ? or COD_EVENTO = ?", {"01", "1130"}, 0});
    EXPECT_EQ(codigos(), QStringList({"3130", "1130"}));  // never the other panel's 1130

    // The limit applies after sorting, so 2 keeps the two newest of the three events.
    dm.FiltraBuffer({"", {}, 2});
    EXPECT_EQ(codigos(), QStringList({"1401", "3130"}));

    dm.FiltraBuffer({"COD_EVENTO = ?", {"1'--"}, 0});  // a value is only ever a value
    EXPECT_EQ(codigos(), QStringList());
}

TEST_F(TDMTest, FactoryRowsAreNotDoubledAndComeBack) {
    auto insereTodas = [&] {
        for (const TProgPadraoFabrica& f : ProgPadraoFabrica())
            dm.InsereProgPadraoFabrica(f.nome, f.padrao, f.chave, f.produto);
    };
    // The second run finds all rows in place and must add none, so the count stays at 12.
    insereTodas();
    insereTodas();
    EXPECT_EQ(conta("select count(*) from PROG_PADRAO"), 12);

    const QString nome = QString::fromUtf8("Fábrica Zentra 8 V2.0 a V2.9");
    const QByteArray matriz = valor("select MATRIZ from PROG_PADRAO where NOME = ?", {nome}).toByteArray();
    // 70 blocks of 24 bytes make 1680.
    EXPECT_EQ(matriz.size(), 1680);
    EXPECT_EQ(quint8(matriz[63 * 24 + 14]), 0x20);
    EXPECT_TRUE(dm.ExisteProgPadrao(nome, 43));
    EXPECT_FALSE(dm.ExisteProgPadrao(nome, 30));

    // One row is edited and another deleted before the next run. The run must bring back the
    // deleted row and leave the edited one alone, so a user's changes survive it.
    acesso.ExecutaSQL("update PROG_PADRAO set MATRIZ = ? where NOME = ?", {QByteArray("editada"), nome});
    acesso.ExecutaSQL("delete from PROG_PADRAO where NOME = ?", {QString::fromUtf8("Fábrica 20GPRS V1.2 a V1.9")});
    insereTodas();
    EXPECT_EQ(conta("select count(*) from PROG_PADRAO"), 12);
    EXPECT_EQ(valor("select MATRIZ from PROG_PADRAO where NOME = ?", {nome}).toByteArray(), QByteArray("editada"));

    // Covers both forms of a missing product, NULL and '0'; each becomes '4'. The last check shows
    // that a row with a product of its own is not touched.
    acesso.ExecutaSQL("insert into PROG_PADRAO (ID, NOME, PADRAO) values (100, 'sem produto', 'Não')");
    acesso.ExecutaSQL("insert into PROG_PADRAO (ID, NOME, PADRAO, PRODUTO) values (101, 'zero', 'Não', '0')");
    dm.CorrigeProdutoProgPadrao();
    EXPECT_EQ(conta("select count(*) from PROG_PADRAO where ID in (100, 101) and PRODUTO = '4'"), 2);
    EXPECT_EQ(conta("select count(*) from PROG_PADRAO where PRODUTO = '43'"), 1);
}

TEST_F(TDMTest, BufferEventStoredOnce) {
    EXPECT_EQ(dm.ContaRegistros("id_buffer_eventos", "BUFFER_EVENTOS"), "0");  // no client open
    dm.AbreRegistro(novoCliente(161, "X"));
    // The six values after the "1" are day, month, two-digit year, hour, minute and second: 17,
    // 12, 26, 23, 59, 01 become 2026-12-17 23:59:01.
    const TDadosEventoBuffer e{"1130", "07", "1", "17", "12", "26", "23", "59", "01", "002A"};
    dm.GravaEventoBuffer(e);
    dm.GravaEventoBuffer(e);
    EXPECT_EQ(conta("select count(*) from BUFFER_EVENTOS"), 1);
    EXPECT_EQ(valor("select EVENTO from BUFFER_EVENTOS").toString(), "DISPARO DA ZONA");
    EXPECT_EQ(valor("select DATAHORA from BUFFER_EVENTOS").toDateTime(),
              QDateTime(QDate(2026, 12, 17), QTime(23, 59, 1)));
    EXPECT_EQ(dm.qryBuffer.Atual(), dm.qryBuffer.RecordCount() - 1);
    EXPECT_EQ(janelas.contagemBuffer, 1);

    // Changing just the packet makes a new event, and so does changing just the code. Together
    // with the repeat above this gives 3 rows from 4 calls.
    TDadosEventoBuffer outroPacote = e;
    outroPacote.pacote = "002B";
    dm.GravaEventoBuffer(outroPacote);
    TDadosEventoBuffer semTexto = e;
    semTexto.codigo = "1999";
    dm.GravaEventoBuffer(semTexto);
    EXPECT_EQ(conta("select count(*) from BUFFER_EVENTOS"), 3);
    EXPECT_EQ(valor("select EVENTO from BUFFER_EVENTOS where COD_EVENTO = '1999'").toString(),
              QString::fromUtf8("Evento não Cadastrado"));

    // Values that give no valid date or time throw before anything is stored: "2A" is not a
    // decimal hour and 13 is not a month. The count is still 3 afterwards.
    TDadosEventoBuffer ruim = e;
    ruim.hora = "2A";
    EXPECT_ANY_THROW(dm.GravaEventoBuffer(ruim));
    ruim = e;
    ruim.mes = "13";
    EXPECT_ANY_THROW(dm.GravaEventoBuffer(ruim));
    EXPECT_EQ(conta("select count(*) from BUFFER_EVENTOS"), 3);
}

TEST_F(TDMTest, EthernetPasswordInBCD) {
    // Two digits go in each byte and the result is filled up to three bytes with 0xFF: "1234"
    // gives 12 34 FF, while "907856" fills all three.
    const struct {
        QString senha;
        QByteArray bcd;
    } casos[] = {
        {"1234", QByteArray::fromHex("1234FF")},
        {"907856", QByteArray::fromHex("907856")},
        {"", QByteArray::fromHex("FFFFFF")},  // nothing typed: three 0xFF bytes
    };
    for (const auto& c : casos) {
        dm.GuardaEnderecoEthernet("10.0.0.9", "9000", c.senha);
        EXPECT_EQ(dm.SenhaEthernetBCD().toHex(), c.bcd.toHex()) << c.senha.toStdString();
    }
    dm.LimpaEnderecoEthernet();
    EXPECT_TRUE(dm.EnderecoEthernet.isEmpty());
    EXPECT_TRUE(dm.PortaEthernet.isEmpty());
    EXPECT_EQ(dm.SenhaEthernet, "");  // the last password typed stays
}

TEST_F(TDMTest, StatusGoesToTheProductsDecoderAndSetsThePasswordLength) {
    // The order of the cases matters, since they share one dm. 160 expects the 6 left by product
    // 30, and 163 expects the 4 left by product 5 although its mark is "P". The mark counts in
    // either letter case.
    const struct {
        int produto;
        QString marca;
        const char* decodificador;
        int digitos;
    } casos[] = {
        {4, "P", "DecodificaStatus70", 6},   {30, "p", "DecodificaStatus70", 6},
        {160, "", "DecodificaStatus147", 6},  // a 147-block reply leaves the length as it was
        {5, "", "DecodificaStatus70", 4},    {163, "P", "DecodificaStatus147", 4},
    };
    for (const auto& c : casos) {
        janelas.chamadas.clear();
        janelas.marcaSenha = c.marca;
        dm.Produto = c.produto;
        EXPECT_TRUE(dm.DecodificaStatusPainel("status"));
        EXPECT_EQ(janelas.chamadas, QStringList{c.decodificador}) << c.produto;
        EXPECT_EQ(dm.DigitosSenha, c.digitos) << c.produto;
    }
}

TEST_F(TDMTest, TitleFromTheVersion) {
    EXPECT_EQ(TDM::TituloPrograma("2.1.0.0"), "Software Programador KRV 2.1.0");
    EXPECT_EQ(TDM::TituloPrograma("1.2.3.4"), "Software Programador KRV 1.2.3.4");
    EXPECT_EQ(TDM::TituloPrograma(), TDM::TituloPrograma(platform::kVersaoArquivo));
}

TEST_F(TDMTest, TLSSettingStoredInTheSavedRowOnly) {
    dm.Produto = 163;
    dm.NovoRegistro("867530012345679");
    dm.GravaSSL("T");  // no ID_PAINEL yet: nothing stored
    EXPECT_EQ(conta("select count(*) from KRV_PAINEL where SSL_ENABLED is not null"), 0);

    const int id = novoCliente(163, "867530012345680");
    platform::ManualClock clock;
    TTemposEnlace tempos;
    TTransporteDireto direto(clock, tempos, {});
    // Hooks the transport's signal to the module, so the setting lands in the open client's row as
    // soon as it is emitted, without a GravaRegistro.
    dm.LigaDireto(direto);
    // "F" then "T" on the same row shows that a later setting replaces the earlier one.
    for (const char* valorSSL : {"F", "T"}) {
        emit direto.GravaSSL(valorSSL);  // the setting that worked on the direct link
        EXPECT_EQ(valor("select SSL_ENABLED from KRV_PAINEL where ID_PAINEL = ?", {id}).toString(), valorSSL);
    }
}

TEST_F(TDMTest, LearnedBypassTimeStoredInTheRow) {
    const int id = novoCliente(4, "867530012345681");
    dm.GravaTempoEnganaSecretaria(17);
    EXPECT_EQ(valor("select TEMP_ENGANA_SECRETARIA from KRV_PAINEL where ID_PAINEL = ?", {id}).toInt(), 17);
}

TEST_F(TDMTest, FirstPageReadOnce300msAfterTheIdentification) {
    // The delay runs on a real timer, which needs the event loop; qWait keeps that loop running
    // while it waits.
    dm.HabilitaPrimeiraPagina(true);
    QTest::qWait(TDM::kPrimeiraPaginaMs / 2);
    EXPECT_TRUE(janelas.chamadas.isEmpty());
    // By now two and a half delays have passed, so the single noted call also shows that the timer
    // does not repeat.
    QTest::qWait(TDM::kPrimeiraPaginaMs * 2);
    EXPECT_EQ(janelas.chamadas, QStringList{"RecebePrimeiraPagina"});

    janelas.chamadas.clear();
    dm.HabilitaPrimeiraPagina(true);
    dm.HabilitaPrimeiraPagina(false);  // switched off before it fires
    QTest::qWait(TDM::kPrimeiraPaginaMs * 2);
    EXPECT_TRUE(janelas.chamadas.isEmpty());
}

using J = TJanela;

TEST_F(TDMTest, NoWindowShowingAnswersNothing) {
    janelas.existem = {J::Editor70, J::MonitorZentra32};  // open but hidden
    janelas.comandos = {{J::Editor70, 0x88}};
    EXPECT_EQ(dm.ComandoEmCurso(), 0);
    EXPECT_FALSE(dm.EditorOuMonitorVisivel());
    EXPECT_FALSE(dm.EnganaSecretariaMarcada());
    EXPECT_EQ(dm.TempoEnganaSecretaria(), "");
    EXPECT_EQ(dm.FormMonitorAberto(), J::MonitorZentra32);  // exists, though hidden
}

TEST_F(TDMTest, CommandInCourseOfTheLastShowingWindowInOrder) {
    // The windows are searched in a fixed order, not in the order they were shown: in the last
    // case EditorEthernetV3 is shown first and still wins over Editor70. A linkless monitor falls
    // back to the window before it, a linkless editor does not.
    const struct {
        QList<J> mostradas;
        QMap<J, quint8> comandos;
        quint8 esperado;
    } casos[] = {
        {{J::Editor70}, {{J::Editor70, 0x88}}, 0x88},
        {{J::Editor70, J::MonitorZentra20}, {{J::Editor70, 0x88}}, 0x88},  // a monitor without a link is skipped
        {{J::Editor70, J::MonitorZentra20}, {{J::Editor70, 0x88}, {J::MonitorZentra20, 0x36}}, 0x36},
        {{J::EditorReceptora, J::EditorZentra32}, {{J::EditorReceptora, 0xCA}}, 0},  // an editor without a link: 0
        {{J::EditorEthernetV3, J::Editor70}, {{J::EditorEthernetV3, 0x74}, {J::Editor70, 0x88}}, 0x74},
    };
    // New fake windows and a new module per case keep windows shown by one case out of the next.
    for (const auto& c : casos) {
        TJanelasFalsas j;
        for (J m : c.mostradas) j.mostra(m);
        j.comandos = c.comandos;
        TDM outro(acesso, j);
        EXPECT_EQ(outro.ComandoEmCurso(), c.esperado) << int(c.esperado);
        EXPECT_TRUE(outro.EditorOuMonitorVisivel());
    }
}

TEST_F(TDMTest, OpenMonitorDecidesTheLinksMode) {
    EXPECT_FALSE(dm.ModoEnlace().monitorAberto);
    // Several monitors may exist at once and one has to win: MonitorZentra32 goes before
    // MonitorZentra8V3, and MonitorZentra20, added below, goes before both. The winner decides
    // monitor147.
    janelas.existem = {J::MonitorZentra8V3, J::MonitorZentra32};
    EXPECT_EQ(dm.FormMonitorAberto(), J::MonitorZentra32);
    EXPECT_TRUE(dm.ModoEnlace().monitor147);
    janelas.existem << J::MonitorZentra20;
    dm.ModoCabo = true;
    const TModoEnlace modo = dm.ModoEnlace();
    EXPECT_TRUE(modo.monitorAberto);
    EXPECT_FALSE(modo.monitor147);
    EXPECT_TRUE(modo.cabo);
    EXPECT_EQ(LimiteEnvios(modo), 4);
}

TEST_F(TDMTest, DateWriteOfTheProductsEditorOrMonitor) {
    // Product and mode together choose the window asked: 163 means EditorEthernetV3 when editing
    // and MonitorZentra20V3 when monitoring.
    const struct {
        int produto;
        bool monitor;
        J janela;
    } casos[] = {
        {160, false, J::EditorZentra32}, {162, false, J::EditorV3},         {163, false, J::EditorEthernetV3},
        {4, false, J::Editor70},         {163, true, J::MonitorZentra20V3}, {162, true, J::MonitorZentra8V3},
        {30, true, J::MonitorZentra20},
    };
    for (const auto& c : casos) {
        TJanelasFalsas j;
        TDM outro(acesso, j);
        outro.Produto = c.produto;
        outro.ModoMonitor = c.monitor;
        // The window's answer is set before the window exists, so the first check shows that
        // existence is tested as well and not just the answer.
        j.enviandoDataHora << c.janela;
        EXPECT_FALSE(outro.EnviandoDataHora()) << c.produto;  // the window is not open
        j.existem << c.janela;
        EXPECT_TRUE(outro.EnviandoDataHora()) << c.produto;
    }
}

TEST_F(TDMTest, AnsweringMachineBypassOfTheLastShowingEditor) {
    janelas.mostra(J::Editor70);
    janelas.enganaSecretaria = {{J::Editor70, "12"}};
    EXPECT_TRUE(dm.EnganaSecretariaMarcada());
    EXPECT_EQ(dm.TempoEnganaSecretaria(), "12");
    janelas.mostra(J::EditorLK70);  // unchecked there: it wins
    EXPECT_FALSE(dm.EnganaSecretariaMarcada());
    EXPECT_EQ(dm.TempoEnganaSecretaria(), "");
}

TEST_F(TDMTest, DeviceOnLineStartsTheLinksOfTheWindowsWithoutOne) {
    // Outside monitor mode the monitor is left alone, and EditorReceptora is not started either.
    // Editor70 is started although it is hidden.
    janelas.existem = {J::Editor70, J::EditorZentra32, J::MonitorZentra20, J::EditorReceptora};
    janelas.mostra(J::EditorT520Eth);
    // Having an entry here is what counts as having a link; the value 0 means that no command is
    // in course.
    janelas.comandos = {{J::EditorZentra32, 0}};  // has its link
    dm.IniciaEnlaces();
    EXPECT_EQ(janelas.chamadas, (QStringList{QString("IniciaEnlace %1").arg(int(J::Editor70)),
                                             QString("IniciaEnlace %1").arg(int(J::EditorT520Eth))}));

    janelas.chamadas.clear();
    dm.ModoMonitor = true;
    // Both editors now have links, which leaves MonitorZentra20 as the one to start.
    // EditorReceptora still has none and is again passed over.
    janelas.comandos[J::Editor70] = 0;
    janelas.comandos[J::EditorT520Eth] = 0;
    dm.IniciaEnlaces();
    EXPECT_EQ(janelas.chamadas, QStringList{QString("IniciaEnlace %1").arg(int(J::MonitorZentra20))});

    janelas.chamadas.clear();
    // With all links gone there would be something to start, so the empty list that follows is due
    // to VersaoRecusada alone.
    janelas.comandos.clear();
    dm.VersaoRecusada = true;
    dm.IniciaEnlaces();
    EXPECT_TRUE(janelas.chamadas.isEmpty());
}

TEST_F(TDMTest, DisconnectPressesTheButtonOfEveryShowingEditor) {
    janelas.mostra(J::EditorV3);
    janelas.mostra(J::EditorReceptora);
    janelas.mostra(J::MonitorZentra32);
    janelas.existem << J::Editor70;  // hidden
    dm.DesconectaEditores();
    EXPECT_EQ(janelas.chamadas, (QStringList{QString("Desconecta %1").arg(int(J::EditorV3)),
                                             QString("Desconecta %1").arg(int(J::EditorReceptora))}));
}

TEST_F(TDMTest, ProgressRangeAndSteps) {
    dm.IniciaProgresso(0x93);  // diagnoses have no progress
    EXPECT_TRUE(janelas.progresso.isEmpty());
    dm.IniciaProgresso(0xE2);
    EXPECT_EQ(janelas.progresso, QList<int>{384});
    // A block read counts the marked blocks, here three, so the range is 3 in place of a fixed
    // one.
    for (int b : {0, 2, 50}) dm.BlocosTransferir[b] = 1;
    dm.IniciaProgresso(0x88);
    dm.AvancaProgresso(4);  // nothing shows: one step
    janelas.mostra(J::Editor70);
    dm.AvancaProgresso(4);
    EXPECT_EQ(janelas.progresso, (QList<int>{3, 1, 4}));
}

// Codes 18, 24 and 25 mark the link failed until a block read or a learn
// list starts; other transfers keep the mark.
TEST_F(TDMTest, FailedLinkMarkLastsUntilAReadOrLearnListStarts) {
    for (quint8 comando : {0x88, 0x86, 0x87, 0xA2, 0xCA}) {
        SCOPED_TRACE(comando);
        // Set again on each pass, since the previous command may have cleared the mark.
        dm.MostraErroConexao(25);
        ASSERT_TRUE(dm.Erros().FalhaLink);
        dm.IniciaProgresso(comando);
        EXPECT_EQ(dm.Erros().FalhaLink, comando == 0xCA);
    }
}

// A data module and a link on a simulated 147-block panel, hooked together.
struct EnlaceLigado {
    explicit EnlaceLigado(TDM& dm, TModoEnlace modo = {.cabo = true}) : dm(dm) {
        dm.Produto = 160;
        dm.VersaoParametro = 0x35;
        // Created in the body, after all members exist, and on the heap because FinalizaThread may
        // free it before this struct ends.
        online = new OnLine(clock, tempos, dm, transporte, modo);
        dm.LigaOnLine(*online);
    }
    // The link goes before the transport and clock it uses. If it was freed earlier, the QPointer
    // is null and the delete does nothing.
    ~EnlaceLigado() { delete online.data(); }
    // Delivers what was sent, then jumps the clock to the link's next deadline, until no deadline
    // is left. The limit of 100 rounds keeps a link that goes on setting deadlines from hanging
    // the test.
    void roda() {
        for (int i = 0; i < 100; ++i) {
            transporte.entrega();
            const auto ms = online->msAteProximo();
            // Tests whether there is a deadline at all; a wait of 0 ms still gets its tick.
            if (!ms) break;
            clock.advanceMs(*ms);
            online->tick();
        }
        transporte.entrega();
    }
    TDM& dm;
    platform::ManualClock clock;
    TTemposEnlace tempos;
    sim::SimPainelProgramacao painel{sim::SimPainelProgramacao::Modo::ComTag, 160, 0x35};
    TransporteFalso transporte{&painel};
    QPointer<OnLine> online;
};

TEST_F(TDMTest, LinkRepliesReachTheDecodersAndWindows) {
    EnlaceLigado e(dm);
    e.online->Inicia();
    EXPECT_EQ(janelas.chamadas, QStringList{"ReiniciaStatus"});  // a new link shows no old status

    janelas.chamadas.clear();
    ASSERT_TRUE(e.online->Executa(0x36, QByteArray(4, '\0'), 24, true));
    e.roda();
    ASSERT_EQ(janelas.decodificadas.size(), 1);
    // Byte 3, right after the three-byte KRV header, is the command the reply answers.
    EXPECT_EQ(quint8(janelas.decodificadas[0][3]), 0x36);

    // The date echo sets the clock only while the Zentra 32 monitor exists, from its command byte on.
    janelas.decodificadas.clear();
    ASSERT_TRUE(e.online->PEnviarDataHora());
    e.roda();
    EXPECT_TRUE(janelas.decodificadas.isEmpty());
    janelas.existem << J::MonitorZentra32;
    ASSERT_TRUE(e.online->PEnviarDataHora());
    e.roda();
    ASSERT_EQ(janelas.decodificadas.size(), 1);
    EXPECT_EQ(janelas.decodificadas[0].left(2), QByteArray::fromHex("CADB"));

    // A diagnosis reply goes to its window when it is open; the one-exchange end fills the gauge.
    for (const bool aberta : {false, true}) {
        // The window opens on the second pass, so the same reply is first dropped and then
        // delivered, which leaves one entry.
        if (aberta) janelas.existem << J::DiagnosticoGPRS147;
        ASSERT_TRUE(e.online->Executa(0x95));
        e.roda();
        EXPECT_EQ(janelas.diagnosticos.size(), aberta ? 1 : 0);
    }
    EXPECT_EQ(janelas.diagnosticos[0].first, J::DiagnosticoGPRS147);
    EXPECT_EQ(quint8(janelas.diagnosticos[0].second[3]), 0x95);
    EXPECT_FALSE(janelas.chamadas.contains("PosicionaProgresso 384"));  // diagnoses have no gauge
    ASSERT_TRUE(e.online->Executa(0x92));
    e.roda();
    EXPECT_TRUE(janelas.chamadas.contains("PosicionaProgresso 384"));
    EXPECT_TRUE(janelas.chamadas.contains("EncerraAguarde"));
}

TEST_F(TDMTest, EndingALinkFreesItOnceAModemLineIsHungUp) {
    // The cast gives the null pointer a type: FinalizaThread takes ThreadStatus links too, and a
    // bare nullptr would not say which is meant.
    TDM::FinalizaThread(static_cast<OnLine*>(nullptr), true);  // no link: nothing
    for (const bool cabo : {true, false}) {
        EnlaceLigado e(dm, {.cabo = cabo});
        ASSERT_TRUE(e.online->Executa(0x36, QByteArray(4, '\0'), 24, true));
        TDM::FinalizaThread(e.online.data(), true);
        // An object released with deleteLater is freed when its deferred delete event is handled.
        // No event loop runs here, so the event is pushed through by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // On a cable the link is gone at once. On a modem it must outlive this call, because it
        // still has to send the escape "+++" and then the hang-up command.
        EXPECT_EQ(e.online.isNull(), cabo);
        if (cabo) continue;
        EXPECT_EQ(e.transporte.enviados.last(), "+++");
        // Steps the clock through the waits between the escape and the hang-up; the link is
        // released after that.
        e.roda();
        EXPECT_EQ(e.transporte.enviados.last(), "ATH0\r");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(e.online.isNull());
    }
    platform::ManualClock clock;
    TTemposEnlace tempos;
    TransporteFalso transporte;
    QPointer<ThreadStatus> status = new ThreadStatus(clock, tempos, transporte);
    status->Inicia();
    TDM::FinalizaThread(status.data(), true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(status.isNull());
}

TEST_F(TDMTest, RelayedStatusGoesAtOnceToTheOpenMonitorsDecoder) {
    dm.Produto = 161;
    dm.DecodificaStatusMonitor("s");  // no monitor: nobody decodes
    EXPECT_TRUE(janelas.chamadas.isEmpty());
    janelas.existem << J::MonitorZentra20V3;
    dm.DecodificaStatusMonitor("s");
    // The open monitor stays the same while the product changes, and the decoder changes with it:
    // the product picks the decoder, the monitor just has to exist.
    dm.Produto = 4;
    dm.DecodificaStatusMonitor("s");
    EXPECT_EQ(janelas.chamadas, (QStringList{"DecodificaStatus147", "DecodificaStatus70"}));
}
