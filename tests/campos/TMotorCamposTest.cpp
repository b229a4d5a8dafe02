/*
 * Runs the table checker and the field engine on byte vectors in memory, without widgets. The
 * checker tests hand whole tables to ConfereTabela and look for the text of the faults it lists.
 * Tests on MotorFixture put bytes into tela, call carregaComo to copy them to trabalho and load
 * the engine, then edit, redisplay or change gates and compare the bytes of trabalho. Bytes meant
 * for a load must go into tela first, since carregaComo overwrites trabalho. Expected numbers
 * follow the rows of the sample table, so a position, limit or gate changed there must be changed
 * here too.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTime>
#include <set>
#include <vector>

#include "campos/ConfereTabela.h"
#include "campos/Numeros.h"
#include "campos/TMotorCampos.h"
#include "campos/TabelaExemplo.h"

using namespace campos;

namespace {

// A working image and a display image of a 147-block panel, loaded with the
// same bytes as a load would, and an engine over the sample table.
class MotorFixture : public ::testing::Test {
protected:
    MotorFixture() : trabalho(kTamanhoPainel147, 0x5A), tela(kTamanhoPainel147, 0x5A) {}

    // The version is written before the copy, so both images agree when the engine loads. The
    // vectors have equal size, so the copy reuses the storage of trabalho and the engine's area
    // still points at it.
    void carregaComo(quint8 versao, EMotivo motivo = EMotivo::Leitura) {
        tela[exemplo::kVersao] = versao;
        trabalho = tela;
        motor.carrega(motivo);
    }

    std::set<int> cobertos() const {
        std::set<int> bytes;
        for (const QString& nome : motor.nomes())
            for (const TByteCoberto& b : Cobertura(motor.vista(nome))) bytes.insert(b.posicao);
        return bytes;
    }

    // Declared before motor, whose initializer takes their data pointers: members are built in
    // declaration order, and resizing either vector later would leave the engine on freed memory.
    std::vector<quint8> trabalho, tela;
    TMotorCampos motor{exemplo::kCampos, TAreaImagem(trabalho.data(), kTamanhoPainel147),
                       TAreaImagem(tela.data(), kTamanhoPainel147), exemplo::kProduto, exemplo::kVersao};
};

// Twenty users of nine characters from 66/0: the first fits a 70-block image,
// the last runs past it.
constexpr TCampo kUsuariosAlemDe70{.nome = "edtNome%02d",
                                   .posicao = Posicao(66, 0),
                                   .codec = ECodec::Texto,
                                   .largura = 9,
                                   .primeiro = 1,
                                   .ultimo = 20,
                                   .passo = 9};

// Byte of the type of zone n, with the start and step of the cmbAtributosZ%02d row: Zona(2) is
// 64/2 plus 3.
int Zona(int n) { return Posicao(64, 2) + 3 * (n - 1); }

}  // namespace

TEST(ConfereTabela, TabelaDeExemploPassa) {
    EXPECT_EQ(ConfereTabela(exemplo::kCampos, kTamanhoPainel147), QStringList());
}

// Several faults in one table, so the checker has to go on after the first one. Filtering by text
// makes the test independent of the order of the list.
TEST(ConfereTabela, AchaAsFaltasDeUmaTabela) {
    static constexpr std::array kItens = {TItem{"A", 0}};
    static constexpr std::array kRuim = {
        kUsuariosAlemDe70,
        TCampo{.nome = "edtConta", .posicao = Posicao(66, 8), .codec = ECodec::Hex4},  // inside user 01
        TCampo{.nome = "cmbSemItens", .posicao = Posicao(1, 0), .codec = ECodec::Lista},
        TCampo{.nome = "cmbNibbleAlto",
               .posicao = Posicao(2, 0),
               .codec = ECodec::Lista,
               .itens = kItens,
               .mascara = 0xF0},
        TCampo{.nome = "cmbNibbleBaixo",
               .posicao = Posicao(2, 0),
               .codec = ECodec::Lista,
               .itens = kItens,
               .mascara = 0x0F},
        TCampo{.nome = "edtSemNumero",
               .posicao = Posicao(3, 0),
               .codec = ECodec::Numero,
               .primeiro = 1,
               .ultimo = 2,
               .passo = 1},
    };
    const QStringList faltas = ConfereTabela(kRuim, kTamanhoPainel70);
    EXPECT_TRUE(faltas.filter("edtNome20: byte").size() == 1) << faltas.join('\n').toStdString();
    EXPECT_TRUE(faltas.filter("edtNome01:").isEmpty());
    // User 01 takes nine bytes, 66/0 to 66/8, so edtConta at 66/8 shares just the last of them.
    EXPECT_EQ(faltas.filter("edtNome01 e edtConta").size(), 1);
    EXPECT_EQ(faltas.filter("cmbSemItens: lista sem itens").size(), 1);
    EXPECT_TRUE(faltas.filter("cmbNibble").isEmpty()) << "two nibbles of one byte do not overlap";
    EXPECT_EQ(faltas.filter("edtSemNumero: nome e intervalo").size(), 1);
}

TEST(ConfereTabela, DoisLayoutsDoMesmoLugarSoComPartilhaDeclarada) {
    // The 16-digit and 24-digit phones of a 70-block panel lie on the same
    // bytes; only one of them is in force for a given version.
    static constexpr std::array kV2 = {TPortao{.versaoMinima = 0x20}};
    // With limits 0x1F and 0x20 no version opens both rows. That alone does not excuse the
    // overlap: without partilha the same pair is reported in the second table.
    static constexpr std::array kV1 = {TPortao{.versaoMaxima = 0x1F}};
    static constexpr std::array kDeclarada = {
        TCampo{.nome = "dbedtFoneMonit1",
               .posicao = Posicao(48, 0),
               .codec = ECodec::Fone70,
               .largura = 16,
               .portoes = kV1},
        TCampo{.nome = "edtFoneMonit1",
               .posicao = Posicao(48, 0),
               .codec = ECodec::Fone70,
               .largura = 24,
               .portoes = kV2,
               .partilha = "dbedtFoneMonit1"},
    };
    EXPECT_EQ(ConfereTabela(kDeclarada, kTamanhoPainel70), QStringList());
    static constexpr std::array kSemDeclarar = {kDeclarada[0], TCampo{.nome = "edtFoneMonit1",
                                                                      .posicao = Posicao(48, 0),
                                                                      .codec = ECodec::Fone70,
                                                                      .largura = 24,
                                                                      .portoes = kV2}};
    EXPECT_EQ(ConfereTabela(kSemDeclarar, kTamanhoPainel70).size(), 12);
}

TEST(ConfereTabela, OMotorRecusaUmaLinhaForaDaImagem) {
    static constexpr std::array kFora = {kUsuariosAlemDe70};
    std::vector<quint8> a(kTamanhoPainel70), b(kTamanhoPainel70);
    EXPECT_THROW(
        TMotorCampos(kFora, TAreaImagem(a.data(), kTamanhoPainel70), TAreaImagem(b.data(), kTamanhoPainel70), 5),
        std::invalid_argument);
}

// The factor 37 is odd, so the pattern runs through all 256 byte values before it repeats and the
// fields meet codes they know and codes they don't. The load may rewrite bytes, but feeding its
// result back through tela must change nothing more.
TEST_F(MotorFixture, ExibirDuasVezesDaOMesmoResultado) {
    for (size_t i = 0; i < tela.size(); ++i) tela[i] = static_cast<quint8>(i * 37 + 11);
    carregaComo(0x35);
    const std::vector<quint8> primeira = trabalho;
    tela = trabalho;
    motor.exibe(kTodasPaginas, EMotivo::Leitura);
    EXPECT_EQ(trabalho, primeira);
}

TEST_F(MotorFixture, BytesQueNenhumCampoCobreFicamComoVieram) {
    for (size_t i = 0; i < tela.size(); ++i) tela[i] = static_cast<quint8>(i * 13 + 7);
    carregaComo(0x35);
    for (int i = 0; i < kTamanhoPainel147; ++i)
        if (!cobertos().count(i)) ASSERT_EQ(trabalho[i], tela[i]) << "byte " << i;
}

// The edits pile up on one image, with a snapshot before each, so a stray write is charged to the
// edit that made it. An edit must return a valid value, change at least one byte and leave bytes
// outside its own coverage alone. A new entry therefore needs a value that differs from what the
// load left there.
TEST_F(MotorFixture, UmaEdicaoMudaSoOsBytesDoSeuCampo) {
    carregaComo(0x35);
    const struct {
        const char* nome;
        QVariant valor;
    } edicoes[] = {
        {"edtNomeCentral", "PORTAO"},
        {"edtConta", "12"},
        {"edtPortaIP1", "80"},
        {"edtSenhaInstalador", "1234"},
        {"edtFoneMonit1", "0*1,#"},
        {"edtNumRings", 9},
        {"edtAutoTeste", QVariant::fromValue(TTempoDuasUnidades{30, true})},
        {"dtpHoraAutoTeste", QTime(7, 30)},
        {"ipaddLocal", "10.0.0.1"},
        {"edtAPN1", "internet"},
        {"cBoxDigCoacao", 1},
        {"gboxOpcoes_gerais", 0x0001},
        {"cmbAtributosZ32", 0x17},
        {"edtNomeUsuario98", "ULTIMO"},
        {"edtTempoPGM", QVariant::fromValue(TTempoDuasUnidades{5, false})},
    };
    for (const auto& edicao : edicoes) {
        SCOPED_TRACE(edicao.nome);
        const std::vector<quint8> antes = trabalho;
        ASSERT_TRUE(motor.altera(edicao.nome, edicao.valor).isValid());
        std::set<int> meus;
        for (const TByteCoberto& b : Cobertura(motor.vista(edicao.nome))) meus.insert(b.posicao);
        bool mudou = false;
        for (int i = 0; i < kTamanhoPainel147; ++i) {
            if (trabalho[i] != antes[i]) mudou = true;
            if (!meus.count(i)) ASSERT_EQ(trabalho[i], antes[i]) << "byte " << i;
        }
        EXPECT_TRUE(mudou);
    }
    EXPECT_EQ(trabalho[Posicao(104, 0) + 9 * 97], 'U');
    // The fill 0x5A has bit 1 set, which is bit 9 of the word. Storing 0x0001 clears it: 0x5A &
    // ~0x02 = 0x58. Bits 11, 12 and 14 have no box and stay set.
    EXPECT_EQ(trabalho[Posicao(23, 0)], 0x58) << "bit 9 of the option word lies in the byte before";
}

TEST_F(MotorFixture, OsValoresVivemSemWidgets) {
    // Two letters followed by 0xFF, which is not part of the text read back. User 1 gets 'A' + 1 =
    // B, user 98 gets 'A' + 98 % 26 = 'A' + 20 = U.
    for (int n = 1; n <= 98; ++n)
        for (int i = 0; i < 9; ++i) tela[Posicao(104, 0) + 9 * (n - 1) + i] = i < 2 ? 'A' + n % 26 : 0xFF;
    carregaComo(0x35);
    EXPECT_EQ(motor.texto("edtNomeUsuario01"), "BB");
    EXPECT_EQ(motor.texto("edtNomeUsuario98"), "UU");
    EXPECT_EQ(motor.nomes().filter("edtNomeUsuario").size(), 98);
}

// Gates change in two ways here: aplicaPortoes sets them directly, and a load takes the version
// from the image. Either way code 0x17 loses its text once its item closes at 0x34, while the load
// leaves the byte itself as it was.
TEST_F(MotorFixture, OsPortoesValemAntesDeExibir) {
    tela[Zona(1)] = 0x17;  // a fence zone type, listed above version 0x34
    carregaComo(0x35);
    EXPECT_EQ(motor.texto("cmbAtributosZ01"), "Monit. disparo eletrific.");
    EXPECT_EQ(trabalho[Zona(1)], 0x17);
    EXPECT_TRUE(motor.vista("gboxOpcoes_gerais").bits.size() == 4);
    motor.aplicaPortoes(exemplo::kProduto, 0x34, exemplo::kProduto);
    EXPECT_EQ(motor.texto("cmbAtributosZ01"), "") << "a closed gate never shows another item in its place";

    carregaComo(0x34);
    EXPECT_FALSE(motor.valor("cmbAtributosZ01").isValid()) << "no item shown";
    EXPECT_EQ(motor.texto("cmbAtributosZ01"), "");
    EXPECT_EQ(trabalho[Zona(1)], 0x17) << "the stored type is never overwritten";
    EXPECT_EQ(motor.vista("cmbAtributosZ01").itens.size(), 3u);
    EXPECT_EQ(motor.vista("gboxOpcoes_gerais").bits.size(), 3u);
}

TEST_F(MotorFixture, UmCodigoDesconhecidoGuardaSeusBytes) {
    tela[Zona(2)] = 0x05;
    tela[Posicao(23, 5)] = 0x0C;
    tela[Posicao(23, 0)] = 0x04;  // bit 10, whose box is gated off below 0x35
    carregaComo(0x20);
    EXPECT_FALSE(motor.valor("cmbAtributosZ02").isValid());
    EXPECT_FALSE(motor.valor("cBoxDigCoacao").isValid());
    EXPECT_EQ(trabalho[Zona(2)], 0x05);
    EXPECT_EQ(trabalho[Posicao(23, 5)], 0x0C);
    // The new word has bit 10 clear, yet 0x04 survives in the high byte: the edit writes just the
    // bits whose boxes are open.
    motor.altera("gboxOpcoes_gerais", 0x0001);
    EXPECT_EQ(trabalho[Posicao(23, 0)], 0x04) << "a hidden box keeps its bit";
    EXPECT_FALSE(motor.altera("cBoxDigCoacao", 12).isValid()) << "a code the list does not hold stores nothing";
    EXPECT_EQ(trabalho[Posicao(23, 5)], 0x0C);
}

TEST_F(MotorFixture, LarguraEProdutoDecididosPelosPortoes) {
    carregaComo(0x3F);
    EXPECT_EQ(motor.vista("edtAPN1").largura, 48);
    carregaComo(0x40);
    EXPECT_EQ(motor.vista("edtAPN1").largura, 36);
    // Forty characters would fit the width of 48 but not the 36 in force from 0x40, so the cut
    // shows which width was used. The byte after it still holds the fixture's fill.
    motor.altera("edtAPN1", QString(40, 'x'));
    EXPECT_EQ(motor.texto("edtAPN1").size(), 36) << "cut to the width in force";
    EXPECT_EQ(trabalho[Posicao(46, 0) + 36], 0x5A) << "never past it";
    EXPECT_TRUE(motor.presente("edtTempoPGM"));
    motor.aplicaPortoes(162, 0x40, 162);
    EXPECT_FALSE(motor.presente("edtTempoPGM"));
}

// The images get different bytes so that the source of a result can be told. 63/1 is the first of
// kLugaresMAC and so the start of the label. Leitura copies 0x11 from tela over the 0x99 in
// trabalho. Arquivo leaves 0x99 there, and the label shows neither 22 nor 99 but the earlier 11.
TEST_F(MotorFixture, IdentidadeCopiadaSoDoAparelhoOuDoBanco) {
    const int mac = Posicao(63, 1);
    tela[mac] = 0x11;
    carregaComo(0x35, EMotivo::Leitura);
    trabalho[mac] = 0x99;
    motor.exibe(0, EMotivo::Leitura);
    EXPECT_EQ(trabalho[mac], 0x11);
    EXPECT_TRUE(motor.texto("lblMAC").startsWith("11 - "));

    tela[mac] = 0x22;
    trabalho[mac] = 0x99;
    motor.exibe(0, EMotivo::Arquivo);
    EXPECT_EQ(trabalho[mac], 0x99);
    EXPECT_TRUE(motor.texto("lblMAC").startsWith("11 - ")) << "the label keeps what it shows";
}

TEST_F(MotorFixture, EdicaoLimitaEDepoisRodaARegra) {
    carregaComo(0x35);
    QStringList chamadas;
    motor.registraRegra("TempoPGM", [&](TMotorCampos&, const QString& nome) { chamadas << nome; });
    EXPECT_EQ(motor.altera("edtNumRings", 40).toInt(), 15);
    EXPECT_EQ(trabalho[Posicao(26, 5)], 15);
    // The second unit is stored with 200 added, as 30 becomes 230 in the widget tests, so 55 is
    // the largest count that fits in a byte: 200 + 55 = 255.
    const auto tempo = motor.altera("edtTempoPGM", QVariant::fromValue(TTempoDuasUnidades{90, true}));
    EXPECT_EQ(tempo.value<TTempoDuasUnidades>(), (TTempoDuasUnidades{55, true}));
    EXPECT_EQ(chamadas, QStringList{"edtTempoPGM"});
    EXPECT_EQ(motor.texto("dtpHoraAutoTeste"), "00:00");
    EXPECT_FALSE(motor.altera("ipaddLocal", "300.1.1.1").isValid());
}

// Page 2 has two rows, cBoxDigCoacao and gboxOpcoes_gerais, hence at least two signals. It is a
// lower bound because the spy is already listening during the load.
TEST_F(MotorFixture, ExibirAvisaCadaValor) {
    QSignalSpy avisos(&motor, &TMotorCampos::valorMudou);
    carregaComo(0x35);
    motor.exibe(2, EMotivo::Leitura);
    EXPECT_GE(avisos.count(), 2);
}

TEST(MotorLK70, CampoEsvaziadoGravaSeuPadraoEFicaVazio) {
    static constexpr std::array kLK70 = {
        TCampo{.nome = "EdtNumRings", .posicao = 0, .codec = ECodec::Numero, .maximo = 15, .vazio = "5"},
        TCampo{.nome = "EdtAjusteAT", .posicao = 1, .codec = ECodec::Numero, .minimo = 1, .maximo = 59, .vazio = "30"},
        TCampo{.nome = "EdtSenhaMestre", .posicao = 5, .codec = ECodec::ParLK70, .vazio = "9375"},
        TCampo{.nome = "EdtTelMonitoramento", .posicao = 15, .codec = ECodec::FoneLK70},
    };
    EXPECT_EQ(ConfereTabela(kLK70, kTamanhoLK70), QStringList());
    std::vector<quint8> trabalho(kTamanhoLK70, 0), tela(kTamanhoLK70, 0);
    TMotorCampos motor(kLK70, TAreaImagem(trabalho.data(), kTamanhoLK70), TAreaImagem(tela.data(), kTamanhoLK70), 2);
    EXPECT_EQ(motor.altera("EdtAjusteAT", 70).toInt(), 59);
    EXPECT_EQ(trabalho[1], 59);
    // An empty string is not limited like a number, which would give the minimum of 1. The byte
    // takes vazio, 30, while the value handed back stays empty, so the stored byte and the shown
    // text differ on purpose.
    EXPECT_EQ(motor.altera("EdtAjusteAT", QString()).toString(), "");
    EXPECT_EQ(trabalho[1], 30);
    motor.altera("EdtNumRings", QString());
    EXPECT_EQ(trabalho[0], 5);
    motor.altera("EdtSenhaMestre", QString());
    EXPECT_EQ(trabalho[5], 0x93);
    EXPECT_EQ(trabalho[6], 0x75);
    EXPECT_EQ(motor.texto("EdtSenhaMestre"), "");
    EXPECT_TRUE(motor.altera("EdtTelMonitoramento", "*9072").isValid());
    // An asterisk is accepted in front but not between digits. In 0xA9 the high nibble A stands
    // for the asterisk and the low one is the 9, still there after the refusal.
    EXPECT_FALSE(motor.altera("EdtTelMonitoramento", "12*3").isValid()) << "refused, the bytes keep the last number";
    EXPECT_EQ(trabalho[15], 0xA9);
    EXPECT_EQ(motor.texto("EdtTelMonitoramento"), "*9072");
}
