// The jig tests' step machines against a scripted jig: the simulated module
// switches its outputs, the jig's inputs follow them and the switches the
// operator works as the test tells him, and the operator answers Yes.
#include <gtest/gtest.h>

#include "moduleprogrammer/TTesteJiga.h"
#include "moduleprogrammer/TTesteJigaNesko.h"
#include "moduleprogrammer/TTesteManual.h"
#include "platform/ManualClock.h"
#include "sim/SimT520.h"
#include "support/Wait.h"

using namespace t520;
using testsupport::waitUntil;

namespace {

// The jig and its operator.
class Jiga : public IJanelaTeste {
public:
    // The flag tells whether PGM 1, PGM 2 and switch 2 come back as jig inputs; with false, as in
    // the nesko test, those three bits stay 0. The simulator's callback holds this object's
    // address, so a Jiga must not be copied or moved.
    explicit Jiga(bool entradasDasPGMs) : m_entradasDasPGMs(entradasDasPGMs) {
        modulo.jiga = [this](quint8 s) { return entradas(s); };
    }

    // Call this before starting the test: until then m_teste is null and the module's status
    // answers are dropped. The connection also keeps this object's address, so the tests declare
    // the Jiga first and it outlives the TTesteAutomatico.
    void liga(TTesteAutomatico& teste, platform::ManualClock& clock) {
        m_teste = &teste;
        m_clock = &clock;
        QObject::connect(&teste, &TTesteAutomatico::mudou, [this] { segueAcao(); });
    }

    void envia(char comando) override {
        enviados += comando;
        // One command may bring several answers; only three-byte frames starting with 'x' are
        // passed on as status.
        for (const QByteArray& r : modulo.recebe(QByteArray(1, comando)))
            if (m_teste && r.size() == 3 && r[0] == 'x') m_teste->defineStatus(quint8(r[1]), quint8(r[2]));
    }
    bool pergunta(const QString& texto, bool aviso) override {
        perguntas << texto;
        // Switch 1 can be asked for in a warning as well as in an action, so it is closed here
        // too, before the answer returns.
        if (aviso && texto.startsWith("ACIONAR A CHAVE 1")) chave1 = true;
        // The manual clock moves only here, while the test is still running, which makes the
        // expected duration exact.
        if (texto == ultimaPergunta) m_clock->advanceSeconds(75);
        return !respondeNao.contains(texto);
    }
    void erro(const QString& texto) override { erros << texto; }

    sim::SimT520 modulo;
    // True means closed for the switches and pressed for the test key. They keep their state
    // between runs on the same object.
    bool chave1 = false, chave2 = false, teste = false;
    QByteArray enviados;
    // respondeNao holds whole question texts, compared exactly; a question not listed there gets a
    // Yes.
    QStringList perguntas, erros, respondeNao;
    QString ultimaPergunta;  // the test has run 75 s when it comes

private:
    quint8 entradas(quint8 s) const {
        // Output bits: 1 for PGM 1, 2 for PGM 2, 4 for the return relay and 8 for the online
        // relay.
        const bool pgm1 = s & 1, pgm2 = s & 2, retorno = s & 4, online = s & 8;
        quint8 e = 0;
        if (m_entradasDasPGMs && pgm1) e |= 1;
        if (m_entradasDasPGMs && pgm2) e |= 2;
        if (teste) e |= 4;
        if (m_entradasDasPGMs && chave2) e |= 8;
        // Switch 1 is seen only through a relay that is on. Closed with s = 8 it gives 16, but
        // with s = 0 it gives nothing, as if it were open.
        if (chave1 && (online || retorno)) e |= 16;
        return e;
    }
    // The operator does what the action says; the test key is let go once seen.
    void segueAcao() {
        // The texts must match those of the step machines; an action not recognised here leaves
        // the switches as they are.
        const QString acao = m_teste->acao();
        if (acao.startsWith("ACIONAR A CHAVE 1")) chave1 = true;
        if (acao == "ACIONAR A CHAVE 2") chave2 = true;
        if (acao.startsWith("DESACIONE A CHAVE 1")) chave1 = false;
        if (acao == "DESACIONE A CHAVE 2") chave2 = false;
        if (acao.startsWith("Pressione") || acao.startsWith("PRECIONE")) teste = true;
        if (acao.startsWith("CHAVE")) teste = false;
    }

    bool m_entradasDasPGMs;
    TTesteAutomatico* m_teste = nullptr;
    platform::ManualClock* m_clock = nullptr;
};

bool termina(const TTesteAutomatico& t) {
    // Both conditions are needed: a run that has stopped but can still be cancelled does not count
    // as finished.
    return waitUntil([&] { return !t.rodando() && !t.cancelarHabilitado(); }, 20000);
}

TEST(TesteJiga, TheStandardRunAnsweredYesPassesWithItsSeconds) {
    platform::ManualClock clock;
    Jiga jiga(true);
    jiga.ultimaPergunta = "O Led PGM2 da jiga ACENDEU?";
    TTesteJiga teste(jiga, clock, 5);
    jiga.liga(teste, clock);
    teste.BtnInciartesteClick();
    ASSERT_TRUE(termina(teste));
    EXPECT_TRUE(jiga.erros.isEmpty()) << jiga.erros.join('|').toStdString();
    EXPECT_EQ(teste.resultado(), TTesteAutomatico::Resultado::Ok);
    EXPECT_EQ(teste.segundos(), 75);
    for (int i = 0; i < TTesteJiga::kLinhas.size(); ++i)
        EXPECT_EQ(teste.estado(i), TTesteAutomatico::EstadoLinha::Feita) << i;
    EXPECT_TRUE(teste.iniciarHabilitado());
    EXPECT_TRUE(jiga.enviados.startsWith("xxp")) << jiga.enviados.constData();
    // A finished run must leave the four outputs off.
    EXPECT_EQ(jiga.modulo.saidas, 0);
}

TEST(TesteJiga, ANoFailsTheStepWithItsError) {
    platform::ManualClock clock;
    Jiga jiga(true);
    jiga.respondeNao << "O Led PGM2 da jiga APAGOU?";
    TTesteJiga teste(jiga, clock, 5);
    jiga.liga(teste, clock);
    teste.BtnInciartesteClick();
    ASSERT_TRUE(termina(teste));
    EXPECT_EQ(jiga.erros, QStringList{"Erro detectado! Verificar o porque do Led PGM2 não ACENDEU"});
    EXPECT_EQ(teste.resultado(), TTesteAutomatico::Resultado::Erro);
    // The row before the refused question stays done, so only the step that asked it is marked as
    // failed.
    EXPECT_EQ(teste.estado(1), TTesteAutomatico::EstadoLinha::Feita);
    EXPECT_EQ(teste.estado(2), TTesteAutomatico::EstadoLinha::Falhou);
    EXPECT_TRUE(teste.iniciarHabilitado());
}

TEST(TesteJigaNesko, PassesAndFailsAtOnceWithSwitchOneClosed) {
    platform::ManualClock clock;
    Jiga jiga(false);
    TTesteJigaNesko teste(jiga, clock, 5);
    jiga.liga(teste, clock);
    teste.BtnInciartesteClick();
    ASSERT_TRUE(termina(teste));
    EXPECT_TRUE(jiga.erros.isEmpty()) << jiga.erros.join('|').toStdString();
    EXPECT_EQ(teste.resultado(), TTesteAutomatico::Resultado::Ok);
    EXPECT_EQ(teste.estado(7), TTesteAutomatico::EstadoLinha::Feita);

    // The second run uses the same objects, with the switch closed beforehand. The first run's
    // errors are cleared so that the list holds the new one alone.
    jiga.chave1 = true;
    jiga.erros.clear();
    teste.BtnInciartesteClick();
    ASSERT_TRUE(termina(teste));
    EXPECT_EQ(jiga.erros, QStringList{"A CHAVE 1 da jiga esta FECHADA, para iniciar o teste é necessário abrir essa "
                                      "chave!"});
    EXPECT_EQ(teste.estado(0), TTesteAutomatico::EstadoLinha::Falhou);
    // Switch 1 shows only through a relay, so an output has to be on to find it closed; the early
    // failure must not leave bit 8 set.
    EXPECT_EQ(jiga.modulo.saidas & 8, 0) << "the online relay is switched off again";
}

TEST(TesteManual, OutputButtonsAndTheAutomaticRefresh) {
    // liga is not called here, so the module's answers go nowhere and only the commands sent are
    // looked at.
    Jiga jiga(true);
    TTesteManual manual(jiga, 20);
    manual.aoMostrar();
    EXPECT_TRUE(manual.modoAutomatico());
    EXPECT_FALSE(manual.atualizarAutomaticamenteHabilitado());
    EXPECT_FALSE(manual.atualizarHabilitado());
    manual.saida(TTesteManual::kReleRetorno, TTesteManual::kDesacionar);
    EXPECT_EQ(jiga.enviados, "xu");

    manual.ChkBoxModoAutoClick(false);
    EXPECT_TRUE(manual.atualizarAutomaticamente());
    EXPECT_FALSE(manual.atualizarHabilitado());
    jiga.enviados.clear();
    testsupport::pause(110);
    // The pause of 110 covers five refresh periods of 20; asking for three leaves room for a slow
    // machine.
    EXPECT_GE(jiga.enviados.count('x'), 3);
    // The manual update button is enabled only once both the automatic mode and the automatic
    // refresh are off.
    manual.CheckBox1Click(false);
    EXPECT_TRUE(manual.atualizarHabilitado());
}

}  // namespace
