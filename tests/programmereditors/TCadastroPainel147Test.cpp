/*
 * Checks how a client's programming moves between the factory files, the user's files, the
 * database row, the editor's fields and a panel. The Cadastro fixture joins a temporary program
 * folder, a test database, the data module, an editor and a fake window whose answers are set
 * beforehand. The tests open a new or stored record, edit through the motor, save or leave, and
 * compare bytes in the images, files and columns. The data module's images are shared state:
 * MatrizPC is the working copy, MatrizSalva the saved one it is compared with and MatrizTela the
 * one shown. Linha adds a simulated panel where reading and sending matter.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "../link/JanelasFalsas.h"
#include "DialogosEditorFalsos.h"
#include "TransporteFalso.h"
#include "data/TAcessoBD.h"
#include "link/Imagem.h"
#include "link/OnLine.h"
#include "link/TDM.h"
#include "platform/ManualClock.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/ArquivosProgramacao.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TCadastroPainel147.h"
#include "programmer/editors/TEditorZentra32.h"
#include "sim/SimPainelProgramacao.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

using namespace programador;
using campos::EMotivo;
using enlace::kTamanhoImagem;
using enlace::Posicao;
using testsupport::TestDatabase;

namespace {

QByteArray Le(const QString& caminho) { return LeArquivoProgramacao(caminho).bytes; }

// Copies the bytes from de up to but not including ate, so a result kept in a variable is a
// snapshot that later changes to the image don't touch. The template takes the data module's
// images and the simulated panel's alike.
template <std::size_t N>
QByteArray Bytes(const std::array<quint8, N>& imagem, int de = 0, int ate = kTamanhoImagem) {
    return QByteArray(reinterpret_cast<const char*>(imagem.data()) + de, ate - de);
}

// A Zentra 32 editor's storage on a programmer database of its own, in a
// program folder holding the factory files. `mostra` false leaves the display
// out, so the images hold exactly what was loaded.
class Cadastro {
public:
    explicit Cadastro(bool mostra = true) : m_mostra(mostra) {
        QDir(pasta.path()).mkpath("DB");
        // The factory files are copied so that a test can delete one without touching the source
        // tree. This runs after the cadastro member is built, so the files have to be looked up
        // when a record is opened, not at construction.
        for (const QString& nome : QDir(testsupport::sourceDir() + "/DB").entryList({"*.txt"}))
            QFile::copy(testsupport::sourceDir() + "/DB/" + nome, pasta.filePath("DB/" + nome));
        dm.Produto = 160;
        dm.VersaoParametro = 0x40;
    }

    // Reads the copy in the temporary folder, the same file the code under test loads, so the
    // expected bytes follow the factory files when those change.
    QByteArray fabrica(const QString& versao = "4.0") {
        return Le(pasta.filePath("DB/ProgramacaoPadrao_Zentra32_v" + versao + ".txt"));
    }
    // Starts a new record and opens it, then types the client's name as a user would. Without a
    // name the field is left untouched, which the tests of a refused save need.
    void abreNovo(const QString& nome = {}) {
        dm.NovoRegistro("860000000000001");
        cadastro.Abre();
        if (!nome.isEmpty()) editor.motor().altera("edtNomeCliente", nome);
    }
    // The data module has to stand on the record before Abre, which takes the client from there.
    void abre(int id) {
        dm.AbreRegistro(id);
        cadastro.Abre();
    }
    int id() { return dm.DtSetPainel.Valor("ID_PAINEL").toInt(); }
    // Reads a single column straight from the table, past the editor and its images. Table and
    // column names are joined into the text because SQL can't bind them, while the id is bound. A
    // missing row gives a null QVariant, which turns into 0 or an empty string in a comparison.
    QVariant coluna(int id, const QString& nome, const QString& tabela = "KRV_PAINEL") {
        const dados::TClientDataSet linhas =
            acesso.ExecutaLeitura("select " + nome + " from " + tabela + " where ID_PAINEL = ?", {id});
        return linhas.IsEmpty() ? QVariant() : linhas.Valor(0, linhas.Campos().value(0));
    }
    int linhas(const QString& tabela) {
        // The count gets the alias QTDE because the result is read by column name.
        return acesso.ExecutaLeitura("select count(*) QTDE from " + tabela).Inteiro(0, "QTDE");
    }

    // The order of these members matters: the database comes before the access object, that before
    // the data module, and the editor, window and folder before cadastro, which receives them all.
    // Destruction runs the other way, so cadastro goes first.
    QTemporaryDir pasta;
    TestDatabase banco{TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    enlace::TDM dm{acesso, janelas};
    TEditorZentra32 editor{dm};
    DialogosEditorFalsos janela;

private:
    bool m_mostra;

public:
    TCadastroPainel147 cadastro{dm,
                                {editor.quadro(), editor.motor(),
                                 [this](EMotivo motivo) {
                                     // The flag is read at each load, not when the lambda is made.
                                     // With false the editor's fields aren't refreshed, so a byte
                                     // pattern that means nothing to them stays as it was loaded.
                                     if (m_mostra) editor.carrega(motivo);
                                 },
                                 [this] { editor.ajustaRings(); }},
                                ArmazenamentoZentra32(),
                                janela,
                                pasta.path()};
};

}  // namespace

TEST(TCadastroPainel147, NovoRegistroMostraAFabricaSemAlteracaoAteUmaEdicao) {
    Cadastro c;
    c.abreNovo();
    ASSERT_EQ(c.fabrica().size(), kTamanhoImagem);
    // The editor has shown the image by now, so a field that rewrote its bytes in another form
    // while being displayed would make this comparison fail.
    EXPECT_EQ(Bytes(c.dm.MatrizPC), c.fabrica()) << "the display changes no byte of the factory file";
    EXPECT_TRUE(c.janela.mensagens.isEmpty());
    EXPECT_EQ(c.editor.motor().texto("edtSenhaComumMestre"), TSenhas147::kMestreFabrica);
    EXPECT_FALSE(c.cadastro.HaAlteracao());
    EXPECT_TRUE(c.cadastro.PerguntaSalvar);
    c.editor.motor().altera("edtNomeParticao1", "SALA");
    EXPECT_TRUE(c.cadastro.HaAlteracao());
}

TEST(TCadastroPainel147, ArquivoDe3072BytesVoltaIgualEDeixaOsBlocosAlem127) {
    Cadastro c;
    c.abreNovo("Loja Centro");
    // Blocks 128-146 of the working image hold something the file lacks.
    for (int i = 128 * 24; i < kTamanhoImagem; ++i) c.dm.MatrizPC[i] = quint8(i);
    // 128 blocks of 24 bytes are the 3072 of the file; the 19 blocks after them are kept here to
    // prove that opening the file leaves them alone.
    const QByteArray alem = Bytes(c.dm.MatrizPC, 128 * 24);
    QByteArray arquivo = c.fabrica().left(128 * 24);
    arquivo.replace(Posicao(30, 0), 4, "LOJA");
    // An account is stored as one hexadecimal digit per half byte, so 0x12 0xAB has to appear as
    // 12AB.
    arquivo[Posicao(25, 0)] = char(0x12);
    arquivo[Posicao(25, 1)] = char(0xAB);
    const QString entrada = c.pasta.filePath("entrada.txt");
    QFile f(entrada);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
    f.close();

    c.janela.arquivoAbrir = entrada;
    ASSERT_TRUE(c.cadastro.Abrir());
    EXPECT_EQ(c.janela.pastaPedida, QDir(c.pasta.path()).filePath("Programação"));
    EXPECT_EQ(Bytes(c.dm.MatrizPC, 0, 128 * 24), arquivo);
    EXPECT_EQ(Bytes(c.dm.MatrizPC, 128 * 24), alem);
    EXPECT_EQ(c.editor.motor().texto("edtNomeParticao1"), "LOJA");
    EXPECT_EQ(c.editor.motor().texto("edtConta1"), "12AB");
    // Opening a file also renews the saved image, so the client counts as unchanged although its
    // bytes now differ from the factory's.
    EXPECT_FALSE(c.cadastro.HaAlteracao());

    // The name is given without an extension; the save has to add .txt, and the result is read
    // from saida.txt.
    c.janela.arquivoSalvar = c.pasta.filePath("saida");
    EXPECT_EQ(c.cadastro.SalvaArquivo(), TCadastroPainel147::EArquivo::Gravado);
    EXPECT_EQ(c.janela.nomeProposto, "Loja Centro_Zentra32_v4.0.txt");
    const QString saida = c.pasta.filePath("saida.txt");
    EXPECT_EQ(Le(saida), arquivo);
    // The mask keeps the owner, group and other bits and drops Qt's separate bits for the current
    // user (0x0700), which depend on who runs the test. What remains has to be read and write for
    // the owner alone.
    EXPECT_EQ(QFile::permissions(saida) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        << "the file carries panel passwords";
    // A file that existed readable by all is narrowed when written over.
    QFile::setPermissions(saida, QFile::permissions(saida) | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    c.janela.arquivoSalvar = saida;
    EXPECT_EQ(c.cadastro.SalvaArquivo(), TCadastroPainel147::EArquivo::Gravado);
    EXPECT_EQ(QFile::permissions(saida) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(TCadastroPainel147, EspelhoComTodosOsBytesVoltaIgual) {
    Cadastro c(false);
    c.abreNovo("Todos");
    // The counter wraps at 256, so the image holds every byte value, zero included, and a column
    // handled as text would cut or change it.
    for (int i = 0; i < kTamanhoImagem; ++i) c.dm.MatrizPC[i] = quint8(i);
    const QByteArray padrao = Bytes(c.dm.MatrizPC);
    ASSERT_TRUE(c.cadastro.SalvaCliente());
    // The id is read after the save because a new row has none until it is stored.
    const int id = c.id();
    EXPECT_EQ(c.coluna(id, "PROGRAMACAO_ESPELHO").toByteArray(), padrao);

    // Wiping the working image first means the bytes compared below can come from nowhere but the
    // stored row.
    c.dm.MatrizPC.fill(0);
    c.abre(id);
    EXPECT_EQ(Bytes(c.dm.MatrizPC), padrao);
    EXPECT_EQ(c.cadastro.NomeCliente(), "Todos");
}

TEST(TCadastroPainel147, ClienteBDepoisDeANaoGuardaBytesDeA) {
    Cadastro c(false);
    c.abreNovo("A");
    c.dm.MatrizPC.fill(0xA5);
    ASSERT_TRUE(c.cadastro.SalvaCliente());
    const int a = c.id();
    // B's mirror is an older one of 128 blocks.
    c.abreNovo("B");
    ASSERT_TRUE(c.cadastro.SalvaCliente());
    const int b = c.id();
    // Saving writes a mirror of the whole image, so the short one has to be put into the table
    // directly.
    QSqlQuery q(c.banco.open("teste"));
    q.prepare("update KRV_PAINEL set PROGRAMACAO_ESPELHO = ? where ID_PAINEL = ?");
    q.addBindValue(QByteArray(128 * 24, char(0x3C)));
    q.addBindValue(b);
    ASSERT_TRUE(q.exec());

    // A is opened first to leave 0xA5 throughout the shared image. B's mirror then covers 3072
    // bytes, and the 456 after them would still be A's if opening did not fill them from the
    // factory file.
    c.abre(a);
    EXPECT_EQ(Bytes(c.dm.MatrizPC), QByteArray(kTamanhoImagem, char(0xA5)));
    c.abre(b);
    EXPECT_EQ(Bytes(c.dm.MatrizPC, 0, 128 * 24), QByteArray(128 * 24, char(0x3C)));
    EXPECT_EQ(Bytes(c.dm.MatrizPC, 128 * 24), c.fabrica().mid(128 * 24)) << "the rest from the factory file";
    EXPECT_EQ(Bytes(c.dm.MatrizTela), Bytes(c.dm.MatrizPC));
}

TEST(TCadastroPainel147, ProgramacaoPadraoDaVersaoEArquivoQueFalta) {
    Cadastro c;
    c.abreNovo("Versao");
    // Each factory file shows without a byte changed; version byte 0 counts as 4.0.
    for (const auto& [versao, arquivo] : {std::pair{0x15, "1.0"}, {0x2A, "2.0"}, {0x35, "3.0"}, {0x00, "4.0"}}) {
        c.dm.VersaoPainel = quint8(versao);
        EXPECT_EQ(c.cadastro.ArquivoPadraoVersao(),
                  QDir(c.pasta.path()).filePath(QString("DB/ProgramacaoPadrao_Zentra32_v%1.txt").arg(arquivo)));
        ASSERT_TRUE(c.cadastro.ProgramacaoPadrao());
        ASSERT_EQ(c.fabrica(arquivo).size(), kTamanhoImagem);
        EXPECT_EQ(Bytes(c.dm.MatrizPC), c.fabrica(arquivo)) << arquivo;
        EXPECT_FALSE(c.cadastro.HaAlteracao());
    }

    // No file for version 5: the platform's error, and nothing changes.
    c.editor.motor().altera("edtNomeParticao1", "SALA");
    // The edit just made sets the working image apart from the saved one, so a failed load that
    // copied either over the other would show in these snapshots.
    const enlace::TImagem antes = c.dm.MatrizPC, salva = c.dm.MatrizSalva, tela = c.dm.MatrizTela;
    c.dm.VersaoPainel = 0x51;
    EXPECT_FALSE(c.cadastro.ProgramacaoPadrao());
    ASSERT_EQ(c.janela.mensagens.size(), 1);
    // Opening the same missing file here yields the error text of the platform and language the
    // test runs on, so no wording is fixed in the test.
    QFile falta(c.cadastro.ArquivoPadraoVersao());
    ASSERT_FALSE(falta.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.janela.mensagens[0], falta.fileName() + "\r" + falta.errorString());
    EXPECT_EQ(c.janela.tipos[0], ETipoMensagem::Erro);
    EXPECT_EQ(c.dm.MatrizPC, antes);
    EXPECT_EQ(c.dm.MatrizSalva, salva);
    EXPECT_EQ(c.dm.MatrizTela, tela);
    // A cancelled open dialog changes nothing either.
    EXPECT_FALSE(c.cadastro.Abrir());
    EXPECT_EQ(c.dm.MatrizPC, antes);
}

// Changes one byte at a time over the whole image, 147 x 24 = 3528 cases, and asks whether that
// alone counts as an edit.
TEST(TCadastroPainel147, AlteracaoComoTabela) {
    const TArmazenamento147& m = ArmazenamentoZentra32();
    enlace::TImagem salva{};
    for (int bloco = 0; bloco < enlace::kBlocos; ++bloco)
        for (int offset = 0; offset < enlace::kBytesPorBloco; ++offset) {
            // In blocks 60 to 63 just six bytes count: 1, 2, 5 and 8 of block 60, and 0 and 1 of
            // block 62. A change at 60/5 is an edit, one at 60/3 or 63/0 is not. The display
            // copies the panel's IMEI and MAC into blocks 62 and 63, and showing them must not
            // make a client look edited.
            const bool conta = (bloco < 60 || bloco > 63) || (bloco == 60 && QList{1, 2, 5, 8}.contains(offset)) ||
                               (bloco == 62 && offset < 2);
            enlace::TImagem trabalho = salva;
            trabalho[Posicao(bloco, offset)] = 1;
            EXPECT_EQ(HaAlteracao(m, trabalho, salva), conta) << bloco << "/" << offset;
        }
}

namespace {

// A client being edited: name, a partition account, names of a zone, a PGM
// and a partition, and the passwords the check asks for.
void Edita(Cadastro& c) {
    auto& m = c.editor.motor();
    // Typed in lower case on purpose: the column is expected to hold 12AB.
    m.altera("edtConta1", "12ab");
    m.altera("edtIdentificacao01", "PORTA");
    m.altera("edtNomePGM2", "LUZ");
    m.altera("edtNomeParticao3", "GALPAO");
    m.altera("edtSenhaUsuarioComum01", "2222");
}

}  // namespace

TEST(TCadastroPainel147, SalvarGravaAsColunasEmUmaTransacaoConfirmada) {
    Cadastro c;
    c.abreNovo("Loja");
    // The device identifier and the TLS choice are set outside the image; they end up in
    // COM_IMEI_MAC and SSL_ENABLED.
    c.dm.IdDispositivo = "860000000000001";
    c.cadastro.UsaTLS = false;
    Edita(c);
    c.janela.arquivoSalvar = c.pasta.filePath("loja.txt");
    ASSERT_TRUE(c.cadastro.Salvar(true));
    EXPECT_FALSE(c.cadastro.HaAlteracao());
    const int id = c.id();
    // Seen through another connection: committed.
    QSqlQuery q(c.banco.open("outra"));
    ASSERT_TRUE(
        q.exec("select ID_GRUPO, VERSAO_DO_PRODUTO, PRODUTO, COM_IMEI_MAC, COM_CONTA_PARTICAO_A, "
               "COM_CONTA_PARTICAO_B, CAD_NOME_CLIENTE, ZONA01_NOME, ZONA02_NOME, PGM2_NOME, PART3_NOME, "
               "SSL_ENABLED, PROGRAMACAO_ESPELHO from KRV_PAINEL where ID_PAINEL = " +
               QString::number(id)));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toString(), "4.0");
    EXPECT_EQ(q.value(2).toInt(), 160);
    EXPECT_EQ(q.value(3).toString(), "860000000000001");
    EXPECT_EQ(q.value(4).toString(), "12AB");
    // Partition B's account was never typed, so its factory bytes are stored as FFFF, whereas the
    // untouched zone 2 name becomes an empty string.
    EXPECT_EQ(q.value(5).toString(), "FFFF");
    EXPECT_EQ(q.value(6).toString(), "Loja");
    EXPECT_EQ(q.value(7).toString(), "PORTA");
    EXPECT_EQ(q.value(8).toString(), "");
    EXPECT_EQ(q.value(9).toString(), "LUZ");
    EXPECT_EQ(q.value(10).toString(), "GALPAO");
    EXPECT_EQ(q.value(11).toString(), "F");
    EXPECT_EQ(q.value(12).toByteArray(), Bytes(c.dm.MatrizPC));
    // A client is one row in each of three tables; a save that missed the two dependent ones would
    // pass all the checks above.
    for (const char* tabela : {"KRV_ENDERECO", "KRV_USE_COM"}) {
        ASSERT_TRUE(q.exec(QString("select count(*) from %1 where ID_PAINEL = %2").arg(tabela).arg(id)));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1) << tabela;
    }
    // The file gets the first 128 blocks, while the row's mirror, checked above, holds the whole
    // image.
    EXPECT_EQ(Le(c.pasta.filePath("loja.txt")), Bytes(c.dm.MatrizPC, 0, 128 * 24));

    // Opened again from the list (no device identifier): the stored one stays.
    c.dm.IdDispositivo.clear();
    c.abre(id);
    EXPECT_EQ(c.cadastro.NomeCliente(), "Loja");
    EXPECT_FALSE(c.cadastro.UsaTLS);
    EXPECT_EQ(c.editor.motor().texto("edtIdentificacao01"), "PORTA");
    EXPECT_FALSE(c.cadastro.HaAlteracao());
    c.editor.motor().altera("edtNomePGM1", "SIRENE");
    c.janela.arquivoSalvar.clear();  // the file dialog cancelled: the record is saved all the same
    ASSERT_TRUE(c.cadastro.Salvar(true));
    EXPECT_EQ(c.coluna(id, "PGM1_NOME").toString(), "SIRENE");
    EXPECT_EQ(c.coluna(id, "COM_IMEI_MAC").toString(), "860000000000001");
    // The second save has to update the row it opened; a count of two would mean it had inserted
    // the client again.
    EXPECT_EQ(c.linhas("KRV_PAINEL"), 1);
}

TEST(TCadastroPainel147, SalvarRecusaSemNomeOuComSenhaErrada) {
    Cadastro c;
    c.abreNovo();
    // The argument changes the wording of the balloon for a missing name: kBalaoNome with false,
    // kCampoRequerido with true. The page, focus and beep are checked for the first alone, and
    // limpa empties the records between attempts.
    EXPECT_FALSE(c.cadastro.Salvar(false));
    EXPECT_EQ(c.janela.baloes,
              (QList<DialogosEditorFalsos::TBalao>{{"edtNomeCliente", TCadastroPainel147::kBalaoNome, 5000}}));
    EXPECT_EQ(c.janela.paginas, QStringList{"0/"});
    EXPECT_EQ(c.janela.focados, QStringList{"edtNomeCliente"});
    EXPECT_EQ(c.janela.bipes, 1);
    c.janela.limpa();
    EXPECT_FALSE(c.cadastro.Salvar(true));
    EXPECT_EQ(c.janela.baloes.value(0).texto, TCadastroPainel147::kCampoRequerido);
    c.janela.limpa();
    c.editor.motor().altera("edtNomeCliente", "Loja");
    // User 04 repeats the master's factory password, so this save gets past the name and fails at
    // the password check.
    c.editor.motor().altera("edtSenhaUsuarioComum04", TSenhas147::kMestreFabrica);
    c.editor.motor().altera("edtNumRings", 1);
    EXPECT_FALSE(c.cadastro.Salvar(true));
    // The ring correction comes before the password check, so it stays in the field even though
    // the save is refused.
    EXPECT_EQ(c.editor.motor().valor("edtNumRings").toInt(), 2) << "rings 1 becomes 2 first";
    EXPECT_EQ(c.janela.baloes.value(0).texto, "O usuário mestre já possui esta senha.");
    EXPECT_EQ(c.linhas("KRV_PAINEL"), 0);
    EXPECT_TRUE(c.cadastro.HaAlteracao());
}

TEST(TCadastroPainel147, BancoQueRecusaAGravacao) {
    Cadastro c;
    {
        QSqlQuery ddl(c.banco.open("ddl"));
        // The exception has to exist before the trigger that raises it. The trigger refuses the
        // row in KRV_USE_COM, so zero rows in all three tables below prove that the save is undone
        // as a whole.
        ASSERT_TRUE(ddl.exec("create exception E_RECUSA 'gravação recusada'"));
        ASSERT_TRUE(ddl.exec("create trigger T_RECUSA for KRV_USE_COM before insert as begin exception E_RECUSA; end"));
    }
    c.abreNovo("Loja");
    Edita(c);
    c.janela.arquivoSalvar = c.pasta.filePath("loja.txt");
    EXPECT_FALSE(c.cadastro.Salvar(true));
    ASSERT_EQ(c.janela.mensagens.size(), 1);
    EXPECT_TRUE(c.janela.mensagens[0].contains("gravação recusada")) << c.janela.mensagens[0].toStdString();
    EXPECT_EQ(c.janela.tipos[0], ETipoMensagem::Erro);
    EXPECT_TRUE(c.cadastro.HaAlteracao()) << "not marked saved";
    for (const char* tabela : {"KRV_PAINEL", "KRV_ENDERECO", "KRV_USE_COM"}) EXPECT_EQ(c.linhas(tabela), 0) << tabela;
    // The record has to stay an insertion without an id; otherwise the next attempt would try to
    // update a row that was never stored.
    EXPECT_EQ(c.dm.DtSetPainel.Estado(), enlace::TRegistro::TEstado::Inserindo) << "still a new row";
    EXPECT_TRUE(c.dm.DtSetPainel.Valor("ID_PAINEL").isNull());

    // "Sair" still asks; Yes tries again, reports and stays.
    c.janela.limpa();
    c.janela.respostas = {true};
    // False means the window has to stay open: the answer was yes, but the save it started failed
    // again.
    EXPECT_FALSE(c.cadastro.Sair(true));
    EXPECT_EQ(c.janela.perguntas, QStringList{TCadastroPainel147::kPerguntaSair});
    EXPECT_EQ(c.janela.mensagens.size(), 1);
    EXPECT_EQ(c.linhas("KRV_PAINEL"), 0);

    // No closes without a second question.
    c.janela.limpa();
    EXPECT_TRUE(c.cadastro.Sair(true));
    EXPECT_TRUE(c.cadastro.Fecha(true));
    // One question is recorded over both calls, so the answer given to Sair also holds for the
    // Fecha that follows it.
    EXPECT_EQ(c.janela.perguntas, QStringList{TCadastroPainel147::kPerguntaSair});
    // A file name was ready for the first save, yet a refused record must not leave a file that
    // looks like a saved client.
    EXPECT_FALSE(QFile::exists(c.pasta.filePath("loja.txt")));
}

TEST(TCadastroPainel147, SairComSimGravaArquivoRegistroECopia) {
    Cadastro c;
    c.abreNovo("Loja");
    // True means the window may close. The argument tells whether saving is possible at all: with
    // false, changes are left without a question.
    EXPECT_TRUE(c.cadastro.Sair(true)) << "nothing changed: no question";
    EXPECT_TRUE(c.janela.perguntas.isEmpty());
    Edita(c);
    EXPECT_TRUE(c.cadastro.Sair(false)) << "\"Salvar\" disabled: no question";
    EXPECT_TRUE(c.janela.perguntas.isEmpty());

    // Yes with a password that fails the check stays.
    c.editor.motor().altera("edtSenhaComumMestre", "");
    c.janela.respostas = {true};
    // Saying yes runs the same password check as a save; a blank master gives a message and stops
    // before the database is touched.
    EXPECT_FALSE(c.cadastro.Sair(true));
    EXPECT_EQ(c.janela.mensagens, QStringList{TSenhas147::kMensagemEmBranco});
    EXPECT_EQ(c.linhas("KRV_PAINEL"), 0);

    c.janela.limpa();
    c.editor.motor().altera("edtSenhaComumMestre", "1357");
    c.janela.respostas = {true};
    c.janela.arquivoSalvar = c.pasta.filePath("loja.txt");
    EXPECT_TRUE(c.cadastro.Sair(true));
    EXPECT_EQ(c.janela.perguntas.size(), 1);
    EXPECT_EQ(c.linhas("KRV_PAINEL"), 1);
    // Leaving with yes does the full save: the row is stored and the file of 128 blocks is
    // written, as with the button.
    EXPECT_EQ(Le(c.pasta.filePath("loja.txt")), Bytes(c.dm.MatrizPC, 0, 128 * 24));
    EXPECT_FALSE(c.cadastro.HaAlteracao());
    EXPECT_TRUE(c.cadastro.PerguntaSalvar);
    // The saved image now equals the working one, so closing finds nothing to ask about and the
    // count stays at one.
    EXPECT_TRUE(c.cadastro.Fecha(true));
    EXPECT_EQ(c.janela.perguntas.size(), 1) << "saved: closing asks nothing";

    // Closing with changes and an empty name: the message, and the close is cancelled.
    c.editor.motor().altera("edtNomeCliente", "");
    c.editor.motor().altera("edtNomePGM1", "X");
    c.janela.limpa();
    c.janela.respostas = {true};
    EXPECT_FALSE(c.cadastro.Fecha(true));
    EXPECT_EQ(c.janela.mensagens, QStringList{TCadastroPainel147::kCadastreNome});
    c.cadastro.Fechou();
    // The version lives in the data module, which outlasts the editor. Closing puts it back to 0,
    // the value for which the 4.0 factory file is chosen.
    EXPECT_EQ(c.dm.VersaoPainel, 0);
}

TEST(TCadastroPainel147, SemPermissaoAsSenhasSoSeOcultamNaTela) {
    Cadastro c;
    // Passwords show when the second character is 1. A string too short to have one hides them, so
    // a missing permission never reveals anything.
    for (const auto& [permissoes, ocultas] : {std::pair{"111", false}, {"101", true}, {"1", true}, {"", true}}) {
        c.dm.PermissoesUsuario = permissoes;
        EXPECT_EQ(c.cadastro.SenhasOcultas(), ocultas) << permissoes;
    }
    c.abreNovo("Loja");
    c.janela.arquivoSalvar = c.pasta.filePath("loja.txt");
    // The loop left the permissions empty, so this save runs with the passwords hidden; it still
    // has to write the real ones and not the mask.
    ASSERT_TRUE(c.cadastro.Salvar(true));
    EXPECT_EQ(c.editor.motor().texto("edtSenhaComumMestre"), TSenhas147::kMestreFabrica);
    // Byte 768 is 32 x 24, the start of the master password: 7469 in two bytes, then 0xFF as the
    // unused third byte of four-digit mode.
    EXPECT_EQ(Le(c.pasta.filePath("loja.txt")).mid(768, 3), QByteArray("\x74\x69\xFF", 3));
    EXPECT_EQ(c.coluna(c.id(), "PROGRAMACAO_ESPELHO").toByteArray().mid(768, 3), QByteArray("\x74\x69\xFF", 3));
}

namespace {

// Another editor window on the same data module (whose images outlive the
// editors).
struct OutroEditor {
    explicit OutroEditor(Cadastro& c)
        : editor(c.dm),
          cadastro{c.dm,
                   {editor.quadro(), editor.motor(), [this](EMotivo motivo) { editor.carrega(motivo); },
                    [this] { editor.ajustaRings(); }},
                   ArmazenamentoZentra32(),
                   janela,
                   c.pasta.path()} {}
    // The editor and the window come before cadastro, which is built from both. The load lambda
    // captures this, so the object must not be copied or moved.
    TEditorZentra32 editor;
    DialogosEditorFalsos janela;
    TCadastroPainel147 cadastro;
};

// A cable link from the data module to a simulated panel, run on a manual clock.
struct Linha {
    Linha(enlace::TDM& dm, TEditor147& quadro, const QByteArray& imagem) : quadro(quadro) {
        // The panel's image is set before the link exists, so the first read already finds it. The
        // bytes given must not exceed the panel's image.
        std::copy(imagem.begin(), imagem.end(), painel.imagem.begin());
        online = std::make_unique<enlace::OnLine>(clock, tempos, dm, transporte,
                                                  enlace::TModoEnlace{.cabo = true, .conectado = true});
        quadro.defineEnlace(online.get());
        // Assigning the whole structure puts the flags not named here back to their defaults, so
        // nothing from an earlier link remains.
        quadro.Flags = {.Conectado = true, .ModoCabo = true};
    }
    // The frame holds a plain pointer to online, so it has to be disconnected while the link still
    // exists; the members are destroyed after this body. The frame must therefore outlive the
    // Linha.
    ~Linha() { quadro.desconectou(); }
    void roda() { RodaEnlace(*online, transporte, clock); }

    TEditor147& quadro;
    platform::ManualClock clock;
    enlace::TTemposEnlace tempos;
    sim::SimPainelProgramacao painel{sim::SimPainelProgramacao::Modo::ComTag, 160, 0x35};
    TransporteFalso transporte{&painel};
    std::unique_ptr<enlace::OnLine> online;
};

}  // namespace

TEST(TCadastroPainel147, LidoEditadoSalvoEEnviadoPorOutroEditorAOutroPainel) {
    Cadastro c;
    c.abreNovo("Loja");
    QByteArray primeiro = c.fabrica("3.0");
    primeiro.replace(Posicao(91, 15), 5, "FUNDO");
    // A pattern unlike any factory content marks the blocks past 127, which travel in the row's
    // mirror but not in the file.
    for (int i = 128 * 24; i < kTamanhoImagem; ++i) primeiro[i] = char(i * 7);
    QByteArray enviado;
    {
        // The inner scope ends the first link before the second panel is connected on the same
        // data module.
        Linha linha(c.dm, c.editor.quadro(), primeiro);
        ASSERT_TRUE(c.editor.quadro().receberTudo());
        linha.roda();
        EXPECT_EQ(c.editor.motor().texto("edtIdentificacao32"), "FUNDO");
        c.editor.motor().altera("edtNomeParticao2", "SALA");
        c.janela.arquivoSalvar = c.pasta.filePath("loja.txt");
        ASSERT_TRUE(c.cadastro.Salvar(true));
        enviado = Bytes(c.dm.MatrizPC);
    }
    const int id = c.id();
    // Another client passes through the data module's images meanwhile.
    c.dm.MatrizPC.fill(0x11);
    c.dm.MatrizTela.fill(0x11);

    // A second editor on the same data module starts without the first one's fields, so what it
    // sends has to come from the stored row.
    OutroEditor outro(c);
    c.dm.AbreRegistro(id);
    outro.cadastro.Abre();
    EXPECT_EQ(Bytes(c.dm.MatrizPC), enviado);
    // This panel starts from the 4.0 image, so the bytes in which it differs from the first
    // panel's have to arrive over the link.
    Linha segunda(c.dm, outro.editor.quadro(), c.fabrica());
    ASSERT_TRUE(outro.editor.quadro().enviarTudo());
    segunda.roda();
    const TMembro147& membro = MembroZentra32();
    QByteArray esperado = primeiro;
    // Partition names lie nine bytes apart in block 30: the first at offset 0, the second at 9.
    // Four bytes are replaced, and the rest of the name stays as read.
    esperado.replace(Posicao(30, 9), 4, "SALA");
    for (int b = 0; b < enlace::kBlocos; ++b) {
        // Blocks never sent to a version 0x35 panel, or left out of the full send, keep the second
        // panel's own bytes and can't be compared.
        if (NuncaEnviado(membro, b, 0x35) || NaFaixa(membro.foraDoEnviarTudo, b)) continue;
        EXPECT_EQ(Bytes(segunda.painel.imagem, b * 24, b * 24 + 24), esperado.mid(b * 24, 24)) << "block " << b;
    }
}

TEST(TCadastroPainel147, EnviarPassaPelaConferenciaDeSenhas) {
    Cadastro c;
    c.abreNovo("Loja");
    c.editor.motor().altera("edtSenhaUsuarioComum09", TSenhas147::kInstaladorFabrica);
    Linha linha(c.dm, c.editor.quadro(), c.fabrica());
    // The send is asked of the frame, not of cadastro, so the password check has to be attached to
    // the frame itself. Both the full send and the password page must stop before a single frame
    // goes out.
    EXPECT_FALSE(c.editor.quadro().enviarTudo());
    EXPECT_FALSE(c.editor.quadro().enviarPagina(2));
    EXPECT_TRUE(linha.transporte.enviados.isEmpty());
    EXPECT_EQ(c.janela.baloes.value(0).texto, "O usuário instalador já possui esta senha.");
}

TEST(TCadastroPainel147, SemOArquivoDeFabricaONovoClienteNaoHerdaOAnterior) {
    Cadastro c(false);
    c.dm.MatrizPC.fill(0x5A);  // an earlier client's bytes
    const QString arquivo = c.pasta.filePath("DB/ProgramacaoPadrao_Zentra32_v4.0.txt");
    ASSERT_TRUE(QFile::remove(arquivo));
    c.abreNovo("Novo");
    QFile falta(arquivo);
    ASSERT_FALSE(falta.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.janela.mensagens, QStringList{arquivo + "\r" + falta.errorString()});
    // With no factory file to load, the image is filled with 0xFF, so neither the earlier 0x5A
    // bytes nor a mixture of the two clients is left.
    EXPECT_EQ(Bytes(c.dm.MatrizPC), QByteArray(kTamanhoImagem, char(0xFF)));
}

// What the window holds goes with a save and a send: the wireless lists into
// the row's mirror as into the file, and an address typed and not yet left.
TEST(TCadastroPainel147, SalvarEEnviarLevamOQueAJanelaMostra) {
    Cadastro c;
    c.abreNovo("Loja");
    // The save has to call this hook before it builds the mirror; the byte 0xB2 in the stored
    // column proves the order.
    c.cadastro.GravaSemFioNaImagem = [&] { c.dm.MatrizPC[Posicao(104, 0)] = 0xB2; };
    // The fake window shows a text the motor has not received, like an address box that still has
    // the focus. Saving has to take it in first.
    c.janela.textosMostrados["ipaddCOM_ETH_IP_LOCAL"] = "10.1.2.3";
    c.janela.arquivoSalvar.clear();  // the record alone
    ASSERT_TRUE(c.cadastro.Salvar(true));
    const QByteArray espelho = c.coluna(c.id(), "PROGRAMACAO_ESPELHO").toByteArray();
    EXPECT_EQ(quint8(espelho[Posicao(104, 0)]), 0xB2);
    EXPECT_EQ(c.editor.motor().texto("ipaddCOM_ETH_IP_LOCAL"), "10.1.2.3");
    EXPECT_EQ(espelho, Bytes(c.dm.MatrizPC));

    Linha linha(c.dm, c.editor.quadro(), c.fabrica());
    c.janela.textosMostrados["ipaddCOM_ETH_IP_LOCAL"] = "10.9.9.9";
    ASSERT_TRUE(c.editor.quadro().enviarPagina(6));
    // The link is never run here: the typed address has to be in the motor as soon as the send is
    // accepted, before any block goes out.
    EXPECT_EQ(c.editor.motor().texto("ipaddCOM_ETH_IP_LOCAL"), "10.9.9.9");
}

// A file or factory image loaded while linked, whatever the link, is sent
// whole by "Enviar tudo"; loaded off line it is not marked, and the link
// that starts later reads the panel as usual.
TEST(TCadastroPainel147, ImagemCarregadaSoComEnlace) {
    Cadastro c;
    c.abreNovo("Loja");
    ASSERT_TRUE(c.cadastro.ProgramacaoPadrao());
    EXPECT_FALSE(c.editor.quadro().ImagemCarregada);
    Linha linha(c.dm, c.editor.quadro(), c.fabrica());
    // Replaces the cable flags set by Linha with a remote connection, since the mark must not
    // depend on the kind of link.
    c.editor.quadro().Flags = {.ConectadoRemoto = true};
    ASSERT_TRUE(c.cadastro.ProgramacaoPadrao());
    EXPECT_TRUE(c.editor.quadro().ImagemCarregada);
    EXPECT_TRUE(c.editor.quadro().botoes(0).enviarTudo);
}

// Opening a stored client decides the wireless option that depends on
// another: "Simula disparo" only with "Inibe sensor" ticked, and neither
// under the 30 supervision time, whatever the editor held before.
TEST(TCadastroPainel147, AberturaDecideAOpcaoSemFioDependente) {
    const QString opcoes = "gboxOpcoesSensorSemFio";
    // Box 4 is bit 0x10 of the options and depends on bit 0x08. In the third case both are stored
    // as 0x18, and a supervision time of 30 has to clear them.
    const QString simula = TEditorZentra32::NomeDaCaixa(opcoes, 4);
    struct Caso {
        int supervisao;
        int opcoesGravadas;
        bool simulaHabilitada;
        int opcoesAbertas;
    };
    for (const Caso& caso : {Caso{3, 0x08, true, 0x08}, Caso{3, 0x00, false, 0x00}, Caso{30, 0x18, false, 0x00}}) {
        SCOPED_TRACE(caso.supervisao * 100 + caso.opcoesGravadas);
        Cadastro c;
        c.abreNovo("Loja");
        auto& m = c.editor.motor();
        // The time starts at 3 so that the options can be set at all, and then takes the case's
        // value. At 30 the editor drops them, which is why the byte is written into the image by
        // hand below.
        m.altera("cbbTempoDeSupervisao", 3);
        m.altera(opcoes, caso.opcoesGravadas);
        m.altera("cbbTempoDeSupervisao", caso.supervisao);
        c.dm.MatrizPC[Posicao(60, 1)] = quint8(caso.opcoesGravadas);  // as another program may have stored it
        c.janela.arquivoSalvar.clear();
        ASSERT_TRUE(c.cadastro.Salvar(true));
        const int id = c.id();
        m.altera("cbbTempoDeSupervisao", 3);
        // Flipping 0x08 leaves the editor in the state opposite to the stored one, so a box whose
        // state was not decided anew on opening would be caught.
        m.altera(opcoes, caso.opcoesGravadas ^ 0x08);  // the editor now shows the opposite
        c.abre(id);
        EXPECT_EQ(c.editor.habilitado(simula), caso.simulaHabilitada);
        EXPECT_EQ(m.valor(opcoes).toInt(), caso.opcoesAbertas);
        // In the third case the stored 0x18 is shown as 0, and even that correction on opening
        // must not count as an edit by the user.
        EXPECT_FALSE(c.cadastro.HaAlteracao());
    }
}

// The client page shows the panel's identity: the labels' own bytes (IMEI
// 62/2, MAC 63/0) and the bytes they show go into the working image, so that a
// write of block 62 gives the panel back its own IMEI; a shown IMEI is saved
// into COM_IMEI, an empty one leaves the column.
TEST(TCadastroPainel147, IdentidadeCopiadaEIMEINaColuna) {
    Cadastro c;
    c.abreNovo("Loja");
    c.janela.arquivoSalvar.clear();
    const QByteArray imei = "356938035643809";
    // Fills MatrizTela as if a panel had been read: fifteen ASCII digits at 62/3 to 62/17. The
    // working image is left alone, so what it holds later was put there by exibe.
    for (int i = 0; i < imei.size(); ++i) c.dm.MatrizTela[Posicao(62, 3 + i)] = quint8(imei[i]);
    c.dm.MatrizTela[Posicao(62, 2)] = 0x01;
    c.dm.MatrizTela[Posicao(62, 20)] = 0x12;
    c.dm.MatrizTela[Posicao(63, 0)] = 0x5A;
    c.dm.MatrizTela[Posicao(63, 1)] = 0xAB;
    c.editor.exibe(0);
    EXPECT_EQ(c.editor.motor().texto("dbtxtIMEI"), QString(imei));
    EXPECT_EQ(c.dm.MatrizPC[Posicao(62, 2)], 0x01);
    EXPECT_EQ(c.dm.MatrizPC[Posicao(62, 20)], 0x12);
    EXPECT_EQ(c.dm.MatrizPC[Posicao(63, 0)], 0x5A);
    EXPECT_EQ(c.dm.MatrizPC[Posicao(63, 1)], 0xAB);
    EXPECT_EQ(c.dm.MatrizPC[Posicao(62, 3)], quint8('3'));
    // The last digit sits at 3 + 14 = 17, so checking both ends shows that the whole IMEI was
    // copied.
    EXPECT_EQ(c.dm.MatrizPC[Posicao(62, 17)], quint8('9'));
    ASSERT_TRUE(c.cadastro.Salvar(true));
    const int id = c.id();
    EXPECT_EQ(c.coluna(id, "COM_IMEI").toString(), QString(imei));

    // Fifteen 0xFF bytes make the label empty, as with a panel that reports no IMEI; the save then
    // has to skip the column and not blank it.
    for (int i = 0; i < imei.size(); ++i) c.dm.MatrizTela[Posicao(62, 3 + i)] = 0xFF;
    c.editor.exibe(0);
    ASSERT_TRUE(c.cadastro.Salvar(true));
    EXPECT_EQ(c.coluna(id, "COM_IMEI").toString(), QString(imei)) << "a panel without IMEI keeps the stored one";
}
