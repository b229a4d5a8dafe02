/*
 * Exercises the LK70 editor and its database record on three paths: field edits into image bytes,
 * image bytes back into fields, and a save followed by a reopen. Opening a row, new or saved,
 * loads the editor's image and fields. The model, plain with 23 bytes or Kesli with 25, decides
 * where the later fields sit, so it has to be set before a module's image is loaded.
 */
#include <gtest/gtest.h>

#include "DMDeTeste.h"
#include "campos/ConfereTabela.h"
#include "programmer/modules/TCadastroLK70.h"
#include "programmer/modules/TEditorLK70.h"

using namespace programador;
using namespace programador::campolk70;

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

// An LK70 editor on a programmer database of its own.
struct EditorLK70 {
    EditorLK70() { db.dm.Produto = 2; }
    void abreNovo() {
        db.dm.DtSetPainel.Insere();
        cadastro.Abre();
    }
    void abre(int id) {
        db.dm.AbreRegistro(id);
        cadastro.Abre();
    }
    int id() const { return db.dm.DtSetPainel.Valor("ID_PAINEL").toInt(); }
    // Reads the table itself, past the open dataset, so it sees what was stored. The column name
    // is joined into the SQL since a parameter can't stand for a column, and a missing row gives
    // an invalid QVariant.
    QVariant coluna(int id, const QString& nome) {
        const dados::TClientDataSet linhas =
            db.acesso.ExecutaLeitura("select " + nome + " from KRV_PAINEL where ID_PAINEL = ?", {id});
        return linhas.IsEmpty() ? QVariant() : linhas.Valor(0, linhas.Campos().value(0));
    }

    // cadastro works on both db.dm and editor, so they have to be declared before it.
    DMDeTeste db;
    TEditorLK70 editor;
    TCadastroLK70 cadastro{db.dm, editor};
};

// The standard default image: rings 5, adjustment 30, test off, first test and
// interval 1, master 9375, user 7469, Contact ID, tone, PGM 2, AC 1, the
// default account, no phone.
QByteArray ImagemPadrao() {
    // 13 fixed bytes, 2 of account and 8 of phone make the 23 of the plain model.
    return Hex("051E0001019375746900010201") + QByteArray::fromHex(kContaPadraoLK70) + QByteArray(8, char(0xFF));
}

}  // namespace

TEST(TabelaLK70, PassaAConferenciaNosDoisModelos) {
    EXPECT_EQ(campos::ConfereTabela(TabelaLK70(false), TamanhoLK70(false)), QStringList());
    EXPECT_EQ(campos::ConfereTabela(TabelaLK70(true), TamanhoLK70(true)), QStringList());
    EXPECT_EQ(TabelaLK70(false).size(), 16u);
    EXPECT_EQ(TabelaLK70(true).size(), 17u);
}

TEST(TEditorLK70, NovoRegistroTemAImagemPadraoSemAlteracaoNaImagem) {
    EditorLK70 e;
    e.abreNovo();
    EXPECT_EQ(e.editor.Matriz().toHex(), ImagemPadrao().toHex());
    EXPECT_EQ(e.editor.Texto(kSenhaMestre), "9375");
    EXPECT_EQ(e.editor.Texto(kModoDiscagem), "TOM sem detectar tom de linha");
    EXPECT_FALSE(e.editor.MatrizAlterada());
    EXPECT_TRUE(e.cadastro.HaAlteracao());  // no ID_PAINEL yet
    EXPECT_FALSE(e.editor.Motor().presente(kSenhaAtivacao));
}

TEST(TEditorLK70, EdicoesComoTabela) {
    // One edit with what the field then shows and what the image holds. The two may differ: an
    // emptied adjustment shows nothing while its byte returns to the default 0x1E. A value out of
    // range is cut in both, as 70 to 59.
    struct Caso {
        const char* campo;
        QVariant valor;
        QString mostrado;  // the field's value after the change
        int posicao;
        // Phone characters take half a byte each: the comma is D, * is A, # is C, and F fills the
        // unused places. So #0,1 becomes C0 D1 and then six FF bytes.
        QByteArray bytes;
    } casos[] = {
        {kAjuste, 70, "59", 1, Hex("3B")},
        {kAjuste, QString(), "", 1, Hex("1E")},
        {kRings, 40, "15", 0, Hex("0F")},
        {kPrimeiroTeste, 0, "1", 3, Hex("01")},
        {kTempoPGM, QString(), "", 11, Hex("02")},
        {kConta, "123", "123", 13, Hex("0123")},
        {kConta, "7", "7", 13, Hex("0007")},
        {kConta, QString(), "", 13, QByteArray::fromHex(kContaPadraoLK70)},
        {kSenhaMestre, QString(), "", 5, Hex("9375")},
        {kSenhaUsuario, "4821", "4821", 7, Hex("4821")},
        {kFone, "0,12", "0,12", 15, Hex("0D12FFFFFFFFFFFF")},
        {kFone, "*9072", "*9072", 15, Hex("A9072FFFFFFFFFFF")},
        {kFone, "#0,1", "#0,1", 15, Hex("C0D1FFFFFFFFFFFF")},
        {kFone, "12345678", "12345678", 15, Hex("12345678FFFFFFFF")},
        {kFone, QString(), "", 15, Hex("FFFFFFFFFFFFFFFF")},
        {kFormato, 1, "1", 9, Hex("01")},
        {kTestePeriodico, 3, "3", 2, Hex("03")},
    };
    for (const Caso& c : casos) {
        EditorLK70 e;
        e.abreNovo();
        e.editor.Motor().altera(c.campo, c.valor);
        EXPECT_EQ(e.editor.Motor().valor(c.campo).toString(), c.mostrado) << c.campo;
        EXPECT_EQ(e.editor.Matriz().mid(c.posicao, c.bytes.size()).toHex(), c.bytes.toHex())
            << c.campo << " " << c.valor.toString().toStdString();
    }
}

TEST(TEditorLK70, UmaContaCurtaVoltaComZerosAEsquerda) {
    EditorLK70 e;
    e.abreNovo();
    e.editor.Motor().altera(kConta, "123");
    // Reloading the image drops the typed text. Only the bytes 01 23 are left, and they can't tell
    // that the zero was not typed.
    e.editor.DefineMatrizModulo(e.editor.Matriz());
    e.editor.ExibeMatriz();
    EXPECT_EQ(e.editor.Texto(kConta), "0123");
}

TEST(TEditorLK70, EscritaESalvarRecusamSenhaCurtaEFoneComSinalForaDoInicio) {
    EditorLK70 e;
    e.abreNovo();
    // The save check wants a name before anything else, so without one it would not match the
    // write check below.
    e.editor.Motor().altera(kNome, "Loja");
    // Builds a reader that answers one field with the given text and the others from the editor.
    // This way the checks meet texts such as 123*4 that the motor refuses to store.
    const auto com = [&e](QString campo, QString texto) {
        return [campo, texto, &e](const QString& c) { return c == campo ? texto : e.editor.Texto(c); };
    };
    // Signs pass only in front of the phone: *#123 is accepted and 1*23 is not, though a comma may
    // come later, as in #0,1. Empty fields are accepted, since the image then takes their default.
    struct Caso {
        const char* campo;
        const char* texto;
        bool recusado;
        int ms;
    } casos[] = {
        {kSenhaMestre, "12", true, 5000}, {kSenhaUsuario, "123", true, 5000}, {kSenhaMestre, "", false, 0},
        {kFone, "1*23", true, 7000},      {kFone, "123*4", true, 7000},       {kFone, "12#", true, 7000},
        {kFone, "*#123", false, 0},       {kFone, "#0,1", false, 0},          {kFone, "", false, 0},
    };
    for (const Caso& c : casos) {
        const auto escrita = e.editor.ConfereEscrita(com(c.campo, c.texto));
        const auto gravacao = e.cadastro.ConfereGravacao(com(c.campo, c.texto));
        EXPECT_EQ(escrita.has_value(), c.recusado) << c.campo << " " << c.texto;
        EXPECT_EQ(gravacao, escrita) << c.campo << " " << c.texto;
        if (escrita) {
            EXPECT_EQ(escrita->campo, c.campo);
            EXPECT_EQ(escrita->pagina, kPaginaProgramacao);
            EXPECT_EQ(escrita->ms, c.ms);
        }
    }
    // A number the engine refused keeps the last one in the image; the check
    // looks at what the field shows.
    EXPECT_FALSE(e.editor.Motor().altera(kFone, "123*4").isValid());
    EXPECT_EQ(e.editor.Matriz().mid(15, 8), QByteArray(8, char(0xFF)));
    // The name first.
    e.editor.Motor().altera(kNome, QString());
    const auto semNome = e.cadastro.ConfereGravacao();
    ASSERT_TRUE(semNome);
    EXPECT_EQ(semNome->campo, kNome);
    EXPECT_EQ(semNome->texto, "Campo requerido!");
    EXPECT_EQ(semNome->pagina, kPaginaCliente);
}

TEST(TEditorLK70, ModeloPelaSaudacao) {
    TEditorLK70 editor;
    int trocas = 0;
    QObject::connect(&editor, &TEditorLK70::modeloMudou, [&] { ++trocas; });
    // The byte after KRV picks the model: 0x13 is Kesli, whose two extra bytes push the phone from
    // 15 to 17.
    editor.ConfiguraModelo(QByteArray("KRV") + char(0x13));
    EXPECT_TRUE(editor.ModeloKesli());
    EXPECT_EQ(editor.Tamanho(), 25);
    EXPECT_EQ(editor.BytesExtras(), 2);
    EXPECT_EQ(editor.Indices().fone, 17);
    // An empty greeting says nothing about the model, so the last one stays.
    editor.ConfiguraModelo({});
    EXPECT_TRUE(editor.ModeloKesli());
    editor.ConfiguraModelo(QByteArray("KRV") + char(0xBB) + "\x12\x34");
    EXPECT_FALSE(editor.ModeloKesli());
    EXPECT_EQ(editor.Tamanho(), 23);
    // One signal for each real change, plain to Kesli and back. The empty greeting sent none.
    EXPECT_EQ(trocas, 2);
}

TEST(TEditorLK70, QuadroDeEscritaTerminaNoXorDaImagem) {
    EditorLK70 e;
    e.abreNovo();
    const QByteArray quadro = e.editor.MontaQuadroEscrita();
    ASSERT_EQ(quadro.size(), 24);
    EXPECT_EQ(quadro.left(23), e.editor.Matriz());
    // The last byte is the XOR of the 23 before it, so the XOR over all 24 must cancel out to 0.
    char x = 0;
    for (char b : quadro) x ^= b;
    EXPECT_EQ(x, 0);
}

TEST(TEditorLK70, UnidadesDoTesteComoTabela) {
    EXPECT_EQ(UnidadesTesteLK70("Desabilitado"), (TUnidadesTesteLK70{"", false}));
    EXPECT_EQ(UnidadesTesteLK70("Em horas somente com o alarme armado"), (TUnidadesTesteLK70{"Hora(s)", true}));
    EXPECT_EQ(UnidadesTesteLK70("Em minutos independente do estado do alarme"),
              (TUnidadesTesteLK70{"Minuto(s)", true}));
    EXPECT_EQ(UnidadesTesteLK70(""), (TUnidadesTesteLK70{"", false}));
}

TEST(TCadastroLK70, SalvoEReabertoVoltaIgualSemAlteracao) {
    EditorLK70 e;
    e.abreNovo();
    e.editor.Motor().altera(kNome, "Padaria");
    e.editor.Motor().altera(kFoneDiscar, "1133334444");
    e.editor.Motor().altera(kConta, "123");
    e.editor.Motor().altera(kFone, "*9072");
    ASSERT_FALSE(e.cadastro.ConfereGravacao());
    // Grava returns the error, so nullopt means the row was written. Only then is there an
    // ID_PAINEL to look it up by.
    ASSERT_EQ(e.cadastro.Grava(), std::nullopt);
    EXPECT_FALSE(e.cadastro.HaAlteracao());
    const int id = e.id();
    const QByteArray salva = e.editor.Matriz();
    EXPECT_EQ(e.coluna(id, "PROGRAMACAO_LK").toByteArray().toHex(), salva.toHex());
    EXPECT_EQ(e.coluna(id, "COM_CONTA_PARTICAO_A").toString(), "0123");
    EXPECT_EQ(e.coluna(id, "PRODUTO").toInt(), 2);
    EXPECT_EQ(e.coluna(id, "ID_GRUPO").toInt(), 3);
    EXPECT_EQ(e.coluna(id, "VERSAO_DO_PRODUTO").toString(), "");

    // Reopened from the row.
    e.abre(id);
    EXPECT_EQ(e.editor.Matriz().toHex(), salva.toHex());
    EXPECT_EQ(e.editor.Texto(kNome), "Padaria");
    EXPECT_EQ(e.editor.Texto(kConta), "0123");
    EXPECT_FALSE(e.cadastro.HaAlteracao());
    e.editor.Motor().altera(kNome, "Padaria 2");
    EXPECT_TRUE(e.cadastro.HaAlteracao());
    // HaAlteracao compares with the saved values instead of remembering that an edit took place,
    // so typing the old name again clears it.
    e.editor.Motor().altera(kNome, "Padaria");
    EXPECT_FALSE(e.cadastro.HaAlteracao());
    e.editor.Motor().altera(kRings, 9);
    EXPECT_TRUE(e.cadastro.HaAlteracao());
}

TEST(TCadastroLK70, KesliMostraASenhaDeAtivacaoESalva25Bytes) {
    EditorLK70 e;
    e.abreNovo();
    e.editor.ConfiguraModelo(QByteArray("KRV") + char(0x13));
    QByteArray lida = ImagemPadrao();
    // The activation password goes in at 9 and shifts the rest by two: the account moves from 13
    // to 15 and the size from 23 to 25.
    lida.insert(9, Hex("5893"));
    lida[15] = char(0x12);  // account 1234 in the Kesli places
    lida[16] = char(0x34);
    e.editor.DefineMatrizModulo(lida);
    e.editor.ExibeMatriz();
    e.editor.AtualizaMatriz();
    EXPECT_TRUE(e.editor.Motor().presente(kSenhaAtivacao));
    EXPECT_EQ(e.editor.Texto(kSenhaAtivacao), "5893");
    e.editor.Motor().altera(kNome, "Kesli");
    e.editor.Motor().altera(kSenhaAtivacao, "1111");
    ASSERT_EQ(e.cadastro.Grava(), std::nullopt);
    const int id = e.id();
    const QByteArray gravada = e.coluna(id, "PROGRAMACAO_LK").toByteArray();
    ASSERT_EQ(gravada.size(), 25);
    EXPECT_EQ(gravada.mid(9, 2).toHex(), "1111");
    // 0x13 from the greeting is stored as 1.3, one digit per half byte.
    EXPECT_EQ(e.coluna(id, "VERSAO_DO_PRODUTO").toString(), "1.3");
    EXPECT_EQ(e.coluna(id, "COM_CONTA_PARTICAO_A").toString(), "1234");

    // The editor goes back to the plain model first, so that the Kesli layout after the reopen can
    // only come from the row.
    e.editor.DefineModelo(false);
    e.abre(id);
    EXPECT_TRUE(e.editor.ModeloKesli());
    EXPECT_EQ(e.editor.Texto(kSenhaAtivacao), "1111");
    EXPECT_EQ(e.editor.Matriz(), gravada);
    EXPECT_FALSE(e.cadastro.HaAlteracao());
}
