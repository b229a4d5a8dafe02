/*
 * Checks the password rules of product 161's editor on images held in memory, with no panel, file
 * or database. A fixture fills the image, loads it into the editor and gives the password object
 * the editor's motor, the working image and a fake window. The tests type values through that
 * motor, then have the password object change the digit count or validate. Refusals are read back
 * from the balloons and pages the fake window recorded.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "DialogosEditorFalsos.h"
#include "link/Imagem.h"
#include "link/TEstadoProgramacao.h"
#include "programmer/editors/ArmazenamentoZentrasV3.h"
#include "programmer/editors/TEditorZentrasV3.h"
#include "programmer/editors/TSenhas147.h"

using namespace programador;
using enlace::Posicao;

namespace {

QString Usuario(int n) { return QStringLiteral("edtSenhaUsuarioComum%1").arg(n, 2, 10, QChar('0')); }
const QString kMestre = "edtSenhaComumMestre";
const QString kInstalador = "edtSenhaComumInstalador";

// A Zentra 20 3.0 image with every password empty, in four-digit mode
// unless the installer's third byte says six.
struct SenhasV3 {
    // Both images start equal and are filled before carrega brings them into the fields, so a test
    // that changes MatrizTela later has to load again.
    explicit SenhasV3(quint8 terceiroInstalador = 0xFF) {
        estado.Produto = 161;
        estado.MatrizTela.fill(0xFF);
        estado.MatrizTela[Posicao(63, 14)] = 0x40;
        estado.MatrizTela[Posicao(36, 2)] = terceiroInstalador;
        estado.MatrizPC = estado.MatrizTela;
        editor.carrega(campos::EMotivo::Arquivo);
    }
    void poe(const QMap<QString, QString>& valores) {
        // QMap iterates by key, not in the order written: the installer is typed first, then the
        // master, then the users by number.
        for (auto it = valores.begin(); it != valores.end(); ++it) editor.motor().altera(it.key(), it.value());
    }
    QString valor(const QString& campo) { return editor.motor().valor(campo).toString(); }

    // Members are built in this order, and senhas takes the editor's motor, the image and the
    // window, so it has to stay last.
    enlace::TEstadoProgramacao estado;
    TEditorZentrasV3 editor{estado, 161};
    DialogosEditorFalsos janela;
    TSenhas147 senhas{ArmazenamentoZentrasV3(161), editor.motor(), estado.MatrizPC, janela};
};

}  // namespace

TEST(SenhasZentrasV3, OrdemDeCriacaoComOsTemporarios) {
    SenhasV3 s;
    // The temporaries 96 to 98 come between users 01 and 02. Validation names the earlier field of
    // an equal pair as the holder, so this order shows in its messages.
    QStringList esperada{kMestre, kInstalador, Usuario(1), Usuario(96), Usuario(97), Usuario(98)};
    for (int n = 2; n <= 95; ++n) esperada << Usuario(n);
    EXPECT_EQ(s.senhas.Campos(), esperada);
}

TEST(SenhasZentrasV3, SeisDigitosCompletaOMestreDeFabrica) {
    SenhasV3 s;
    s.poe({{kMestre, "7469"}, {kInstalador, "9375"}, {Usuario(60), "1234"}});
    s.senhas.MudaDigitosSenha(6);
    EXPECT_EQ(s.valor(kMestre), QStringLiteral("7469") + TSenhas147::kComplementoMestreFabrica);
    EXPECT_EQ(s.valor(Usuario(60)), "123400");
    // User 60's three bytes start at 2976 + 180 = 3156; the third, at 3158, holds the 00 that pads
    // 1234 to 123400.
    EXPECT_EQ(s.estado.MatrizPC[2976 + 3 * 60 + 2], 0x00);
    EXPECT_TRUE(s.senhas.ValidaSenhas(false));
}

TEST(SenhasZentrasV3, ConferenciaDosUsuariosAte98) {
    using B = DialogosEditorFalsos::TBalao;
    const QString repetida = "O usuário %1 já possui esta senha.";
    struct Caso {
        const char* nome;
        quint8 terceiroInstalador;
        QMap<QString, QString> valores;
        bool resultado;
        QList<B> baloes;
        QStringList paginas;
    };
    const QList<Caso> casos = {
        {"a user's duplicate of the master names mestre",
         0xFF,
         {{kMestre, "1234"}, {kInstalador, "5678"}, {Usuario(80), "1234"}},
         false,
         {B{Usuario(80), repetida.arg("mestre"), 5000}},
         {"2/Usuários"}},
        {"a temporary user's duplicate of user 01 on Temporários",
         0xFF,
         {{kMestre, "1234"}, {kInstalador, "5678"}, {Usuario(1), "1111"}, {Usuario(97), "1111"}},
         false,
         {B{Usuario(97), repetida.arg("01"), 5000}},
         {"2/Temporários"}},
        {"user 50 holds what temporary 96 holds: 96 was made first",
         0xFF,
         {{kMestre, "1234"}, {kInstalador, "5678"}, {Usuario(96), "2222"}, {Usuario(50), "2222"}},
         false,
         {B{Usuario(50), repetida.arg("96"), 5000}},
         {"2/Usuários"}},
        {"six-digit mode with a four-digit user fails",
         0x56,
         {{kMestre, "123456"}, {kInstalador, "567856"}, {Usuario(40), "4321"}},
         false,
         {B{Usuario(40), "Programação com senha de 6 dígitos!", 10000}},
         {"2/Usuários"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh fixture for each case keeps the passwords and recorded balloons of one out of
        // the next.
        SenhasV3 s(c.terceiroInstalador);
        s.poe(c.valores);
        EXPECT_EQ(s.senhas.ValidaSenhas(false), c.resultado);
        EXPECT_EQ(s.janela.baloes, c.baloes);
        EXPECT_EQ(s.janela.paginas, c.paginas);
    }
}

// A file in four-digit mode (0xFF as the installer's third byte) whose users
// hold six digits fails until the passwords or the mode are corrected.
TEST(SenhasZentrasV3, ArquivoDeQuatroDigitosComSenhasDeSeisFalha) {
    SenhasV3 s;
    const std::array<quint8, 3> seis = {0x12, 0x34, 0x56};
    // User 70 gets 123456 at 2976 + 210 = 3186, while the installer's third byte stays 0xFF, so
    // the mode still reads as four digits.
    std::copy(seis.begin(), seis.end(), s.estado.MatrizTela.begin() + 2976 + 3 * 70);
    s.estado.MatrizTela[Posicao(32, 0)] = 0x11;  // master 1111
    s.estado.MatrizTela[Posicao(32, 1)] = 0x11;
    s.estado.MatrizTela[Posicao(36, 0)] = 0x22;  // installer 2222
    s.estado.MatrizTela[Posicao(36, 1)] = 0x22;
    s.editor.carrega(campos::EMotivo::Arquivo);
    EXPECT_EQ(s.senhas.QtdDigitosSenha(), 4);
    EXPECT_FALSE(s.senhas.ValidaSenhas(false));
    s.senhas.MudaDigitosSenha(6);
    EXPECT_TRUE(s.senhas.ValidaSenhas(false));
}
