/*
 * Checks the password rules of the Zentra 32 editor: the order of the checks, the balloons and
 * messages for wrong or repeated passwords, and the change between four and six digits. Each test
 * builds its own image, editor and fake window; passwords are entered through the editor's engine,
 * and results are read back from the fields, from the bytes of MatrizPC and from what the window
 * recorded. Both digit modes use the same three bytes per password, with two digits in each byte.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "DialogosEditorFalsos.h"
#include "link/Imagem.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/TEditorZentra32.h"
#include "programmer/editors/TSenhas147.h"

using namespace programador;
using enlace::Posicao;

namespace {

// Pads the number to two digits, so user 1 gives the field name ending in 01.
QString Usuario(int n) { return QStringLiteral("edtSenhaUsuarioComum%1").arg(n, 2, 10, QChar('0')); }
const QString kMestre = "edtSenhaComumMestre";
const QString kInstalador = "edtSenhaComumInstalador";

// A Zentra 32 image in four-digit mode with every password empty.
struct Senhas {
    Senhas() {
        estado.Produto = 160;
        estado.MatrizTela.fill(0xFF);
        // Set before the load, because carrega reads the image; both images start out equal, so a
        // later difference in MatrizPC comes from the editor.
        estado.MatrizTela[Posicao(63, 14)] = 0x40;
        estado.MatrizPC = estado.MatrizTela;
        editor.carrega(campos::EMotivo::Padrao);
    }
    void poe(const QMap<QString, QString>& valores) {
        // Goes through the engine, as typing would, so the image bytes follow the fields.
        for (auto it = valores.begin(); it != valores.end(); ++it) editor.motor().altera(it.key(), it.value());
    }
    QString valor(const QString& campo) { return editor.motor().valor(campo).toString(); }

    // The order of these members matters: they are built from top to bottom, and senhas takes the
    // engine, the image and the window from the ones above it.
    enlace::TEstadoProgramacao estado;
    TEditorZentra32 editor{estado};
    DialogosEditorFalsos janela;
    TSenhas147 senhas{ArmazenamentoZentra32(), editor.motor(), estado.MatrizPC, janela};
};

}  // namespace

TEST(TSenhas147, OrdemDaConferencia) {
    Senhas s;
    // Users 29 to 31 are visited before 2 to 28, which decides the field that gets the balloon
    // when two users share a password.
    QStringList esperada{kMestre, kInstalador, Usuario(1), Usuario(29), Usuario(30), Usuario(31)};
    for (int n = 2; n <= 28; ++n) esperada << Usuario(n);
    EXPECT_EQ(s.senhas.Campos(), esperada);
}

TEST(TSenhas147, ConferenciaComoTabela) {
    using B = DialogosEditorFalsos::TBalao;
    const QString repetida = "O usuário %1 já possui esta senha.";
    struct Caso {
        const char* nome;
        QMap<QString, QString> valores;
        bool conectado;
        bool resultado;
        QList<B> baloes;
        QStringList mensagens;
        QStringList paginas;
    };
    // A valid master and installer, so that a case fails for its own entry and not for an empty
    // password.
    const QMap<QString, QString> base{{kMestre, "1234"}, {kInstalador, "5678"}};
    // Adds the base passwords a case leaves out, keeping the case's own value where both have one.
    // The empty master case does without it, since it would fill the master in.
    auto com = [&](QMap<QString, QString> extra) {
        for (auto it = base.begin(); it != base.end(); ++it)
            if (!extra.contains(it.key())) extra.insert(it.key(), it.value());
        return extra;
    };
    // A repeated password is reported on the field visited later and names the earlier one: 29
    // comes before 02, so the balloon is on 02. A wrong length adds a message to the balloon, and
    // its text depends on whether a panel is linked. One failure does not end the visit, as the
    // case with two pages shows.
    const QList<Caso> casos = {
        {"empty users pass", base, false, true, {}, {}, {}},
        {"02 and 29 share: the balloon on 02 names 29",
         com({{Usuario(2), "1111"}, {Usuario(29), "1111"}}),
         false,
         false,
         {B{Usuario(2), repetida.arg("29"), 5000}},
         {},
         {"2/Usuários"}},
        {"the master's duplicate names mestre",
         com({{Usuario(5), "1234"}}),
         false,
         false,
         {B{Usuario(5), repetida.arg("mestre"), 5000}},
         {},
         {"2/Usuários"}},
        {"the installer's duplicate on a temporary names instalador",
         com({{Usuario(30), "5678"}}),
         false,
         false,
         {B{Usuario(30), repetida.arg("instalador"), 5000}},
         {},
         {"2/Temporários"}},
        {"an empty master fails and the rest is still visited",
         {{kInstalador, "5678"}, {Usuario(3), "5678"}},
         false,
         false,
         {B{Usuario(3), repetida.arg("instalador"), 5000}},
         {TSenhas147::kMensagemEmBranco},
         {"2/", "2/Usuários"}},
        {"a short password",
         com({{Usuario(7), "123"}}),
         false,
         false,
         {B{Usuario(7), "Programação com senha de 4 dígitos!", 10000}},
         {TSenhas147::kMensagemDigitos},
         {"2/Usuários"}},
        {"a long password, linked",
         com({{Usuario(31), "123456"}}),
         true,
         false,
         {B{Usuario(31), "Painel programado com senha de 4 dígitos! Apagar dígito(s) a mais.", 10000}},
         {TSenhas147::kMensagemDigitos},
         {"2/Temporários"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new editor and window for each case, since balloons, messages and pages pile up in the
        // window.
        Senhas s;
        s.poe(c.valores);
        EXPECT_EQ(s.senhas.ValidaSenhas(c.conectado), c.resultado);
        EXPECT_EQ(s.janela.baloes, c.baloes);
        EXPECT_EQ(s.janela.mensagens, c.mensagens);
        EXPECT_EQ(s.janela.paginas, c.paginas);
    }
}

TEST(TSenhas147, QuatroParaSeisCompletaESeisParaQuatroCorta) {
    Senhas s;
    s.poe({{kMestre, TSenhas147::kMestreFabrica},
           {kInstalador, TSenhas147::kInstaladorFabrica},
           {Usuario(1), "1234"},
           {Usuario(2), "7469"}});
    ASSERT_EQ(s.senhas.QtdDigitosSenha(), 4);
    // Four digits fill two bytes, so the installer's third byte keeps the empty value 0xFF.
    EXPECT_EQ(s.estado.MatrizPC[Posicao(36, 2)], 0xFF);

    s.senhas.MudaDigitosSenha(6);
    EXPECT_EQ(s.valor(kMestre), QString(TSenhas147::kMestreFabrica) + TSenhas147::kComplementoMestreFabrica);
    EXPECT_EQ(s.valor(kInstalador),
              QString(TSenhas147::kInstaladorFabrica) + TSenhas147::kComplementoInstaladorFabrica);
    // An ordinary password is filled up with zeros, while the factory master and installer codes
    // get their own last two digits.
    EXPECT_EQ(s.valor(Usuario(1)), "123400");
    EXPECT_EQ(s.valor(Usuario(2)), "746900") << "only the master's own factory code gets its digits";
    EXPECT_EQ(s.valor(Usuario(3)), "");
    EXPECT_EQ(s.senhas.QtdDigitosSenha(), 6);
    EXPECT_EQ(s.editor.digitosSenha(), 6);
    // User 1 starts at byte 771: "123400" is stored as 12 34 00, so the first byte is 0x12 and the
    // third 0x00.
    EXPECT_EQ(s.estado.MatrizPC[771 + 3 * 0], 0x12);
    EXPECT_EQ(s.estado.MatrizPC[771 + 3 * 0 + 2], 0x00);
    EXPECT_EQ(s.janela.digitos, "6 dígitos");
    EXPECT_TRUE(s.senhas.ValidaSenhas(false));

    s.senhas.MudaDigitosSenha(4);
    // Cutting the last two digits restores the first password, because the change to six put its
    // digits at the end.
    EXPECT_EQ(s.valor(kMestre), TSenhas147::kMestreFabrica);
    EXPECT_EQ(s.valor(Usuario(1)), "1234");
    EXPECT_EQ(s.estado.MatrizPC[Posicao(36, 2)], 0xFF);
    // The third byte has to return to 0xFF; a 0x00 left there would still read as two digits.
    EXPECT_EQ(s.estado.MatrizPC[771 + 2], 0xFF);
    EXPECT_EQ(s.janela.digitos, "4 dígitos");
}

TEST(TSenhas147, OpcaoDeSeisDigitosPerguntaForaDaTransferencia) {
    const QString opcoes = "gboxOpcoes_gerais";
    {
        Senhas s;
        s.poe({{kInstalador, "5678"}});
        s.editor.motor().altera(opcoes, 0x03);
        s.senhas.OpcaoSeisDigitos(true);  // answered No
        EXPECT_EQ(s.janela.perguntas, QStringList{TSenhas147::kPerguntaSeisDigitos});
        EXPECT_EQ(s.senhas.QtdDigitosSenha(), 4);
        // Answering No clears the lowest bit and keeps the other option: 0x03 becomes 0x02.
        EXPECT_EQ(s.editor.motor().valor(opcoes).toInt(), 0x02) << "the box is unticked";
    }
    {
        Senhas s;
        s.poe({{kInstalador, "5678"}});
        // With the progress window showing, the option is changed by a transfer, so no question is
        // asked and the passwords are converted at once, in both directions.
        s.janela.progressoVisivel = true;
        s.senhas.OpcaoSeisDigitos(true);
        EXPECT_TRUE(s.janela.perguntas.isEmpty());
        EXPECT_EQ(s.valor(kInstalador), "567800");
        s.senhas.OpcaoSeisDigitos(false);
        EXPECT_EQ(s.valor(kInstalador), "5678");
    }
}

TEST(TSenhas147, UmaImagemDeSeisDigitosMostraEGuardaSeisDigitos) {
    Senhas s;
    const std::array<quint8, 3> instalador = {0x12, 0x34, 0x56};
    // Just the installer's three bytes differ from the fixture's image. Loading must show all six
    // digits and copy the third byte, 0x56, instead of cutting the password to four.
    std::copy(instalador.begin(), instalador.end(), s.estado.MatrizTela.begin() + Posicao(36, 0));
    s.editor.carrega(campos::EMotivo::Arquivo);
    EXPECT_EQ(s.valor(kInstalador), "123456");
    EXPECT_EQ(s.estado.MatrizPC[Posicao(36, 2)], 0x56) << "the display keeps the six digits";
    EXPECT_EQ(s.senhas.QtdDigitosSenha(), 6);
}
