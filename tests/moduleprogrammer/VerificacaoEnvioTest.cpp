/*
 * Checks verificaEnvio, which decides from a model's fields and connection flags whether a
 * programming may be sent. An empty result lets it go; otherwise the refusal says whether to show
 * a warning, a balloon at a field, or nothing more because the user answered No. Each test fills
 * in a model, supplies the user's answer through a callback and looks at the refusal and, where it
 * matters, at the questions asked. A field's "_Mod" partner holds what was read from the module,
 * and a difference between the two counts as a change.
 */
#include <gtest/gtest.h>

#include "moduleprogrammer/TModeloModulo.h"
#include "moduleprogrammer/VerificacaoEnvio.h"

using namespace t520;
using Forma = TRecusaEnvio::Forma;

namespace {

// Answers the question and counts it.
struct Resposta {
    bool sim;
    int perguntas = 0;
    // The callback points at this object, which must outlive the check, and the count adds up over
    // several checks. Another question's text fails the test.
    std::function<bool(const QString&)> operator()() {
        return [this](const QString& texto) {
            EXPECT_EQ(texto, kPerguntaComunicacao);
            ++perguntas;
            return sim;
        };
    }
};

// Both sides of each pair get the same value, so the communication counts as unchanged.
void preencheComunicacao(TModeloModulo& m) {
    for (const char* c : {"edtIP1", "edtPorta1", "edtAPN1"}) {
        m.defineTexto(c, "1");
        m.defineTexto(QString(c) + "_Mod", "1");
    }
}

TEST(VerificacaoEnvio, SerialWriteListsTheMissingFields) {
    // The first flag stands for a serial connection, the second for the nesko model and the third
    // for the version that takes longer logins.
    TModeloModulo m({true, false, false});
    m.defineTexto("edtIP1", "10.0.0.1");
    m.defineTexto("edtPorta1", "2034");
    Resposta r{true};
    const auto recusa = verificaEnvio(m, r());
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->forma, Forma::Aviso);
    EXPECT_EQ(recusa->texto,
              "Não foi informado: - Conta - APN da Operadora no SimCard1.\nÉ necessário preencher esse(s) campo(s) "
              "para enviar a programação.");
    EXPECT_EQ(r.perguntas, 0);

    TModeloModulo vazio({true, false, false});
    // Only the start is compared, which also fixes the order of the missing fields.
    EXPECT_TRUE(
        verificaEnvio(vazio, r())
            ->texto.startsWith("Não foi informado: - Conta - Porta - Endereço de IP1 - APN da Operadora no SimCard1."));

    m.defineTexto("edtConta", "1234");
    m.defineTexto("edtAPN1", "tim.br");
    EXPECT_FALSE(verificaEnvio(m, r()));
}

TEST(VerificacaoEnvio, DualModeNeedsTwoPorts) {
    TModeloModulo m({false, true, false});
    preencheComunicacao(m);
    // The mode is marked on both sides, so the clash of ports, 1 and 1, is what stops the sending.
    m.marca("chkModoDuplo");
    m.marca("chkModoDuplo_Mod");
    m.defineTexto("edtIP2", "1");
    m.defineTexto("edtPorta2", "1");
    Resposta r{true};
    const auto recusa = verificaEnvio(m, r());
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->forma, Forma::Balao);
    EXPECT_EQ(recusa->campo, "edtPorta2");
    EXPECT_EQ(recusa->texto, "Em modo duplo de operação é necessário programar uma porta diferente para um dos IPs.");
    // The refusal over the ports comes before any question about the communication.
    EXPECT_EQ(r.perguntas, 0);
    m.defineTexto("edtPorta2", "2");
    EXPECT_FALSE(verificaEnvio(m, r()));
}

TEST(VerificacaoEnvio, RelayAsksBeforeChangingTheCommunication) {
    TModeloModulo nesko({false, true, false});
    preencheComunicacao(nesko);
    Resposta nao{false};
    EXPECT_FALSE(verificaEnvio(nesko, nao()));
    EXPECT_EQ(nao.perguntas, 0);
    nesko.defineTexto("edtSenha2", "x");  // the nesko model writes its SIM cards
    EXPECT_EQ(verificaEnvio(nesko, nao())->forma, Forma::Desistencia);
    Resposta sim{true};
    EXPECT_FALSE(verificaEnvio(nesko, sim()));

    TModeloModulo padrao({false, false, false});
    preencheComunicacao(padrao);
    padrao.defineTexto("edtSenha2", "x");  // not written on the standard model
    EXPECT_FALSE(verificaEnvio(padrao, nao()));
    // Emptying the port counts as a change too, since its partner still holds "1", so the question
    // comes and the No stops the sending.
    padrao.defineTexto("edtPorta1", "");
    EXPECT_EQ(verificaEnvio(padrao, nao())->forma, Forma::Desistencia);
}

TEST(VerificacaoEnvio, RelayStandardModelNeedsAReadFirst) {
    TModeloModulo m({false, false, false});
    Resposta sim{true};
    const auto recusa = verificaEnvio(m, sim());
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->forma, Forma::Aviso);
    EXPECT_EQ(recusa->texto, "Para enviar a programação, primeiro é necessário receber a programação!");
    // One field with a value from the module is enough to count as read.
    m.defineTexto("edtSenha2_Mod", "lida");
    EXPECT_FALSE(verificaEnvio(m, sim()));
}

TEST(VerificacaoEnvio, ClearsTheComparisonMarksFirst) {
    TModeloModulo m({true, false, false});
    m.defineTexto("edtConta_Mod", "1");
    // The empty account differs from the "1" on the module's side, so the comparison paints it
    // red.
    m.iniciaEscrita();
    m.Verifica_Campos_Diferentes(false);
    ASSERT_TRUE(m.vermelho("edtConta"));
    Resposta r{true};
    // The result is not used: the model lacks required fields and is refused, yet the marks are
    // cleared all the same.
    verificaEnvio(m, r());
    EXPECT_FALSE(m.vermelho("edtConta"));
}

// A programming file's 23-character login goes to a standard module only cut
// to 15, and only when the user agrees; the longer layouts take it whole.
TEST(VerificacaoEnvio, ALoginLongerThanTheModuleTakesIsCutOnlyWhenTheUserAgrees) {
    const QString login(23, 'L');
    for (const bool sim : {false, true}) {
        TModeloModulo m({true, false, false});
        for (const char* c : {"edtConta", "edtIP1", "edtPorta1", "edtAPN1"}) m.defineTexto(c, "1");
        // Set before the login goes in, so that the model holds all 23 characters when the check
        // begins.
        m.defineLoginsLongos(true);
        m.defineTexto("edtLogin2", login);
        QStringList perguntas;
        const auto recusa = verificaEnvio(m, [&](const QString& texto) {
            perguntas << texto;
            return sim;
        });
        EXPECT_EQ(perguntas, QStringList{textoLoginCortado(2, 15)});
        // A No gives a refusal and leaves the login whole; a Yes cuts it to its first 15
        // characters and lets the sending go on.
        EXPECT_EQ(recusa.has_value(), !sim);
        EXPECT_EQ(m.texto("edtLogin2"), sim ? login.left(15) : login);
    }
    TModeloModulo versao13({true, false, true});
    for (const char* c : {"edtConta", "edtIP1", "edtPorta1", "edtAPN1"}) versao13.defineTexto(c, "1");
    versao13.defineTexto("edtLogin1", login);
    // The callback answers No, so a question about the login would show up here as a refusal.
    EXPECT_FALSE(verificaEnvio(versao13, [](const QString&) { return false; }));
    EXPECT_EQ(versao13.texto("edtLogin1"), login);
}

}  // namespace
