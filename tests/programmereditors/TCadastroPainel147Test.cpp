#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "../link/JanelasFalsas.h"
#include "DialogosEditorFalsos.h"
#include "data/TAcessoBD.h"
#include "link/Imagem.h"
#include "link/TDM.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/TCadastroPainel147.h"
#include "programmer/editors/TEditorZentra32.h"
#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

using namespace programador;
using campos::EMotivo;
using enlace::kTamanhoImagem;
using enlace::Posicao;
using testsupport::TestDatabase;

namespace {

QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Bytes(const enlace::TImagem& imagem, int de = 0, int ate = kTamanhoImagem) {
    return QByteArray(reinterpret_cast<const char*>(imagem.data()) + de, ate - de);
}

// A Zentra 32 editor's storage on a programmer database of its own, in a
// program folder holding the factory files. `mostra` false leaves the display
// out, so the images hold exactly what was loaded.
class Cadastro {
public:
    explicit Cadastro(bool mostra = true) : m_mostra(mostra) {
        QDir(pasta.path()).mkpath("DB");
        for (const QString& nome : QDir(testsupport::sourceDir() + "/DB").entryList({"*.txt"}))
            QFile::copy(testsupport::sourceDir() + "/DB/" + nome, pasta.filePath("DB/" + nome));
        dm.Produto = 160;
        dm.VersaoParametro = 0x40;
    }

    QByteArray fabrica(const QString& versao = "4.0") {
        return Le(pasta.filePath("DB/ProgramacaoPadrao_Zentra32_v" + versao + ".txt"));
    }
    void abreNovo(const QString& nome = {}) {
        dm.NovoRegistro("860000000000001");
        cadastro.Abre();
        if (!nome.isEmpty()) editor.motor().altera("edtNomeCliente", nome);
    }
    void abre(int id) {
        dm.AbreRegistro(id);
        cadastro.Abre();
    }
    int id() { return dm.DtSetPainel.Valor("ID_PAINEL").toInt(); }
    QVariant coluna(int id, const QString& nome, const QString& tabela = "KRV_PAINEL") {
        const dados::TClientDataSet linhas =
            acesso.ExecutaLeitura("select " + nome + " from " + tabela + " where ID_PAINEL = ?", {id});
        return linhas.IsEmpty() ? QVariant() : linhas.Valor(0, linhas.Campos().value(0));
    }
    int linhas(const QString& tabela) {
        return acesso.ExecutaLeitura("select count(*) QTDE from " + tabela).Inteiro(0, "QTDE");
    }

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
    const QByteArray alem = Bytes(c.dm.MatrizPC, 128 * 24);
    QByteArray arquivo = c.fabrica().left(128 * 24);
    arquivo.replace(Posicao(30, 0), 4, "LOJA");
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
    EXPECT_FALSE(c.cadastro.HaAlteracao());

    c.janela.arquivoSalvar = c.pasta.filePath("saida");
    EXPECT_EQ(c.cadastro.SalvaArquivo(), TCadastroPainel147::EArquivo::Gravado);
    EXPECT_EQ(c.janela.nomeProposto, "Loja Centro_Zentra32_v4.0.txt");
    const QString saida = c.pasta.filePath("saida.txt");
    EXPECT_EQ(Le(saida), arquivo);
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
    for (int i = 0; i < kTamanhoImagem; ++i) c.dm.MatrizPC[i] = quint8(i);
    const QByteArray padrao = Bytes(c.dm.MatrizPC);
    ASSERT_TRUE(c.cadastro.SalvaCliente());
    const int id = c.id();
    EXPECT_EQ(c.coluna(id, "PROGRAMACAO_ESPELHO").toByteArray(), padrao);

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
    QSqlQuery q(c.banco.open("teste"));
    q.prepare("update KRV_PAINEL set PROGRAMACAO_ESPELHO = ? where ID_PAINEL = ?");
    q.addBindValue(QByteArray(128 * 24, char(0x3C)));
    q.addBindValue(b);
    ASSERT_TRUE(q.exec());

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
    c.dm.VersaoPainel = 0x35;
    EXPECT_EQ(c.cadastro.ArquivoPadraoVersao(),
              QDir(c.pasta.path()).filePath("DB/ProgramacaoPadrao_Zentra32_v3.0.txt"));
    ASSERT_TRUE(c.cadastro.ProgramacaoPadrao());
    EXPECT_EQ(Bytes(c.dm.MatrizPC), c.fabrica("3.0"));
    EXPECT_FALSE(c.cadastro.HaAlteracao());

    // No file for version 5: the platform's error, and nothing changes.
    c.editor.motor().altera("edtNomeParticao1", "SALA");
    const enlace::TImagem antes = c.dm.MatrizPC, salva = c.dm.MatrizSalva, tela = c.dm.MatrizTela;
    c.dm.VersaoPainel = 0x51;
    EXPECT_FALSE(c.cadastro.ProgramacaoPadrao());
    ASSERT_EQ(c.janela.mensagens.size(), 1);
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

TEST(TCadastroPainel147, AlteracaoComoTabela) {
    const TArmazenamento147& m = ArmazenamentoZentra32();
    enlace::TImagem salva{};
    for (int bloco = 0; bloco < enlace::kBlocos; ++bloco)
        for (int offset = 0; offset < enlace::kBytesPorBloco; ++offset) {
            const bool conta = (bloco < 60 || bloco > 63) || (bloco == 60 && QList{1, 2, 5, 8}.contains(offset)) ||
                               (bloco == 62 && offset < 2);
            enlace::TImagem trabalho = salva;
            trabalho[Posicao(bloco, offset)] = 1;
            EXPECT_EQ(HaAlteracao(m, trabalho, salva), conta) << bloco << "/" << offset;
        }
}
