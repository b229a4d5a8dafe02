/*
 * Drives the form model without any window: fields are set and read by name, and the tests look at
 * the text, enabled state, visibility and markers that result. Editor fields have twins for what
 * the module reported, and the model copies from twin to editor or compares the two. The
 * comparison has an order to keep: it does nothing until a write has been started, and it uses up
 * that permission when it runs. Choices of carrier, output mode and link type in turn lock or open
 * other fields.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "moduleprogrammer/Operadoras.h"
#include "moduleprogrammer/TModeloModulo.h"

using namespace t520;

namespace {

// The first flag tells the serial link from the relay and the second marks the Nesko model; either
// the second or the third gives logins of 23 characters instead of 15.
const TModeloModulo::TModo kSerial{true, false, false};
const TModeloModulo::TModo kRelayPadrao{false, false, false};
const TModeloModulo::TModo kRelayNesko{false, true, false};

// The index is looked up in the list the SIM card shows now. A name that is not there gives -1,
// the same value as no carrier chosen.
int item(const TModeloModulo& m, int sim, const QString& nome) { return int(m.listaDeOperadoras(sim).indexOf(nome)); }

const QStringList kCamposDoSim1{"cmbPais1",  "cmbOperadora1", "edtAPN1",           "edtLogin1",
                                "edtSenha1", "edtPIN1",       "optFreq900_1800_1", "optFreq850_1900_1"};

TEST(TabelaCampos, EveryTwinNamesItsEditorFieldByTheRule) {
    for (const TCampo& c : campos()) {
        if (c.gemeo.empty()) continue;
        const QString gemeo = qtexto(c.gemeo);
        // Case is ignored because the spellings differ: EdtTempPGM2 has the twin edtTempPGM2_mod.
        EXPECT_EQ(nomeDoGemeo(gemeo).compare(qtexto(c.nome), Qt::CaseInsensitive), 0) << gemeo.toStdString();
        // Comparing addresses proves that the lookup by twin name returns the table row itself.
        EXPECT_EQ(campo(gemeo), &c);
    }
}

TEST(TModeloModulo, OpensWithTheDesignTimeChoices) {
    TModeloModulo m(kSerial);
    EXPECT_TRUE(m.marcado("optPGM1_SW"));
    EXPECT_TRUE(m.marcado("optPGM2comRet"));
    EXPECT_TRUE(m.marcado("optFreq900_1800_2"));
    EXPECT_EQ(m.texto("edtFaltaLT"), "0");
    // The time is closed because the box that governs it starts unchecked.
    EXPECT_FALSE(m.habilitado("edtFaltaLT"));
    EXPECT_EQ(m.listaDeOperadoras(1), operadorasDoBrasil());
    EXPECT_EQ(m.operadora(1), -1);
    EXPECT_EQ(m.cliente(), TModeloModulo::kPlaceholderCliente);
    EXPECT_TRUE(m.clienteCinza());
    EXPECT_FALSE(m.habilitado("edtConta_Mod"));  // the module panel is read only
    EXPECT_FALSE(m.visivel("chkModoDuplo"));
    EXPECT_EQ(m.tamanho("edtLogin1"), 15);
    EXPECT_TRUE(TModeloModulo(kRelayNesko).visivel("chkModoDuplo_Mod"));
    EXPECT_EQ(TModeloModulo(kRelayNesko).tamanho("edtLogin2_Mod"), 23);
    EXPECT_EQ(TModeloModulo({true, false, true}).tamanho("edtLogin1"), 23);
}

TEST(TModeloModulo, TheModelTheModuleReportsSetsTheDualModeAndLoginLength) {
    TModeloModulo m(kSerial);
    m.defineModelo(true, false);
    EXPECT_TRUE(m.visivel("chkModoDuplo"));
    EXPECT_EQ(m.tamanho("edtLogin2"), 23);
    // Twenty characters fit the limit of 23 but not the later one of 15, so the smaller limit has
    // something it could have cut.
    m.defineTexto("edtLogin2", "12345678901234567890");
    m.defineModelo(false, false);
    EXPECT_FALSE(m.visivel("chkModoDuplo_Mod"));
    EXPECT_EQ(m.tamanho("edtLogin2"), 15);
    EXPECT_EQ(m.texto("edtLogin2"), "12345678901234567890") << "cut only when written, after asking";
}

TEST(TModeloModulo, RelayStandardModelKeepsItsSimCardsDisabled) {
    TModeloModulo m(kRelayPadrao);
    for (const QString& c : kCamposDoSim1) EXPECT_FALSE(m.habilitado(c)) << c.toStdString();
    EXPECT_FALSE(m.habilitado("chkModoDuplo"));
    EXPECT_FALSE(m.habilitado("edtAPN2"));
    // On the serial link PERSONALIZADO opens these fields; here the link and model keep them
    // closed whatever carrier is picked.
    m.cmbOperadora1Change(1, item(m, 1, "PERSONALIZADO"));
    EXPECT_FALSE(m.habilitado("edtAPN1"));
    EXPECT_FALSE(m.habilitado("optFreq850_1900_1"));
    EXPECT_TRUE(m.habilitado("edtConta"));
}

TEST(TModeloModulo, CarrierPresetsFillAndLockTheSimCard) {
    TModeloModulo m(kSerial);
    m.cmbOperadora1Change(2, item(m, 2, "VIVO"));
    EXPECT_EQ(m.texto("edtAPN2"), "zap.vivo.com.br");
    EXPECT_TRUE(m.marcado("optFreq850_1900_2"));
    EXPECT_FALSE(m.marcado("optFreq900_1800_2"));
    EXPECT_FALSE(m.habilitado("edtLogin2"));
    EXPECT_FALSE(m.habilitado("optFreq900_1800_2"));

    m.cmbOperadora1Change(2, item(m, 2, "TIM"));
    EXPECT_EQ(m.texto("edtPIN2"), "3636");
    EXPECT_TRUE(m.marcado("optFreq900_1800_2"));

    // "tim.br" is left from the TIM preset just before, which shows that only the locks were
    // lifted.
    m.cmbOperadora1Change(2, item(m, 2, "PERSONALIZADO"));  // values stay, fields open
    EXPECT_EQ(m.texto("edtAPN2"), "tim.br");
    EXPECT_TRUE(m.habilitado("edtAPN2"));
    EXPECT_TRUE(m.habilitado("optFreq850_1900_2"));
}

TEST(TModeloModulo, OnlyBrasilFillsTheCarrierList) {
    TModeloModulo m(kSerial);
    m.cmbOperadora1Change(1, item(m, 1, "OI"));
    // ARGENTINA touches neither the list nor the selection, while country 0 refills the list and
    // so resets the selection to -1.
    m.cmbPais1Change(1, int(paises().indexOf("ARGENTINA")));
    EXPECT_EQ(m.listaDeOperadoras(1), operadorasDoBrasil());
    EXPECT_EQ(m.operadora(1), item(m, 1, "OI"));
    m.cmbPais1Change(1, 0);
    EXPECT_EQ(m.operadora(1), -1);
}

TEST(TModeloModulo, SelectsTheCarrierByApnWithoutApplyingIt) {
    TModeloModulo m(kSerial);
    // Only the combo box moves. Unlike cmbOperadora1Change, this fills no login and locks no
    // field, so the values read from a module are not overwritten.
    m.SelecionaOperadoraPorAPN("edtAPN2", "claro.com.br");
    EXPECT_EQ(m.operadora(2), item(m, 2, "CLARO"));
    EXPECT_TRUE(m.habilitado("edtAPN2"));
    EXPECT_EQ(m.texto("edtLogin2"), "");
    m.SelecionaOperadoraPorAPN("edtAPN2", "CLARO.COM.BR");  // exact match only
    // An APN that matches no preset falls back to PERSONALIZADO instead of leaving CLARO selected.
    EXPECT_EQ(m.operadora(2), item(m, 2, "PERSONALIZADO"));
}

TEST(TModeloModulo, ChangeRulesOfTheTextFields) {
    TModeloModulo m(kSerial);
    m.defineTexto("edtKeepAlive", "300");
    EXPECT_EQ(m.texto("edtKeepAlive"), "255");
    m.defineTexto("edtKeepAlive", "05");
    EXPECT_EQ(m.texto("edtKeepAlive"), "5");
    m.defineTexto("edtTempPGM2", "0");  // found by name in any case
    EXPECT_EQ(m.texto("EdtTempPGM2"), "1");
    m.defineTexto("edtConta", "b1c");
    EXPECT_EQ(m.texto("edtConta"), "B1C");
    // Twins are not exempt as a group: this one is raised to 1, while edtKeepAlive_Mod below keeps
    // its "0".
    m.defineTexto("edtIntervSuper_Mod", "0");
    EXPECT_EQ(m.texto("edtIntervSuper_Mod"), "1");
    m.defineTexto("edtKeepAlive_Mod", "0");  // the module panel shows what it read
    EXPECT_EQ(m.texto("edtKeepAlive_Mod"), "0");
}

TEST(TModeloModulo, LineFailureTimeAndItsBox) {
    TModeloModulo m(kSerial);
    // The box and the time drive each other. Ticking writes "1" and opens the field, a time of "0"
    // unticks and closes it, and a nonzero time ticks it again even though the field was closed.
    m.marca("chkTempParaReportarFaltaDeLinhaTelef");
    EXPECT_EQ(m.texto("edtFaltaLT"), "1");
    EXPECT_TRUE(m.habilitado("edtFaltaLT"));
    m.defineTexto("edtFaltaLT", "999");
    EXPECT_EQ(m.texto("edtFaltaLT"), "255");
    m.defineTexto("edtFaltaLT", "0");
    EXPECT_FALSE(m.marcado("chkTempParaReportarFaltaDeLinhaTelef"));
    EXPECT_FALSE(m.habilitado("edtFaltaLT"));
    m.defineTexto("edtFaltaLT", "12");
    EXPECT_TRUE(m.marcado("chkTempParaReportarFaltaDeLinhaTelef"));
    EXPECT_EQ(m.texto("edtFaltaLT"), "12");
    m.marca("chkTempParaReportarFaltaDeLinhaTelef", false);
    EXPECT_EQ(m.texto("edtFaltaLT"), "0");
}

TEST(TModeloModulo, OptionButtonsEnableTheirRetentionAndTimes) {
    TModeloModulo m(kSerial);
    EXPECT_FALSE(m.habilitado("edtTempPGM1"));  // software command with retention
    EXPECT_FALSE(m.habilitado("edtIntervSuper"));
    // Without retention the output needs a duration, so the time field opens; with retention it
    // stays closed.
    m.marca("optPGM1semRet");
    EXPECT_FALSE(m.marcado("optPGM1comRet"));
    EXPECT_TRUE(m.habilitado("edtTempPGM1"));
    // This mode closes the retention choice and the time together, even though "without retention"
    // is still selected, and opens the supervision interval.
    m.marca("optPGM1_TT");
    EXPECT_FALSE(m.marcado("optPGM1_SW"));
    EXPECT_FALSE(m.habilitado("optPGM1semRet"));
    EXPECT_FALSE(m.habilitado("edtTempPGM1"));
    EXPECT_TRUE(m.habilitado("edtIntervSuper"));
    m.marca("optPGM2_Online");
    EXPECT_FALSE(m.habilitado("optPGM2comRet"));
    // Each output governs its own group: the mode of PGM2 leaves the choices of PGM1 open.
    EXPECT_TRUE(m.habilitado("optPGM1_LT"));
}

TEST(TModeloModulo, ComparisonAfterAWriteMarksWhatTheModuleHoldsOtherwise) {
    TModeloModulo m(kSerial);
    QSignalSpy mudou(&m, &TModeloModulo::mudou);
    m.defineTexto("edtPorta1", "2034");
    m.defineTexto("edtPorta1_Mod", "2034");
    m.Verifica_Campos_Diferentes(false);  // no write: nothing compared
    // The ports now differ, 2034 against 2035, yet nothing turns red because no write has armed
    // the comparison.
    m.defineTexto("edtPorta1_Mod", "2035");
    m.Verifica_Campos_Diferentes(false);
    EXPECT_FALSE(m.vermelho("edtPorta1"));

    // Arms a single comparison. The next Verifica_Campos_Diferentes consumes the flag, which is
    // why FCompararAposReceber is false after it.
    m.iniciaEscrita();
    EXPECT_TRUE(m.FCompararAposReceber());
    m.marca("optPGM1semRet_mod");  // module without retention, editor with
    m.Verifica_Campos_Diferentes(false);
    EXPECT_TRUE(m.vermelho("edtPorta1"));
    EXPECT_FALSE(m.vermelho("edtIP1"));  // both empty
    EXPECT_TRUE(m.FDiferencaEncontrada());
    EXPECT_FALSE(m.FCompararAposReceber());
    // The marker sits on the button selected in the editor, not on the one the module holds; the
    // mode itself agrees, so ImgOptPGM1_SW stays hidden.
    EXPECT_TRUE(m.marcadorVisivel("ImgOptPGM1comRet"));
    EXPECT_FALSE(m.marcadorVisivel("ImgOptPGM1semRet"));
    EXPECT_FALSE(m.marcadorVisivel("ImgOptPGM1_SW"));
    EXPECT_GT(mudou.count(), 0);

    m.saiDoCampo("edtPorta1");  // entered and left: normal colour
    EXPECT_FALSE(m.vermelho("edtPorta1"));
    // With true the call clears the markers instead of comparing, so it works although the flag is
    // already used up.
    m.Verifica_Campos_Diferentes(true);
    EXPECT_FALSE(m.marcadorVisivel("ImgOptPGM1comRet"));
}

TEST(TModeloModulo, DualModeDifferenceInEitherDirection) {
    TModeloModulo m(kRelayNesko);
    // Only the module side is ticked. The difference must show this way round too, not just when
    // the editor has the tick.
    m.marca("chkModoDuplo_Mod");
    m.iniciaEscrita();
    m.Verifica_Campos_Diferentes(false);
    EXPECT_TRUE(m.marcadorVisivel("Img_modoDuplo"));
}

TEST(TModeloModulo, RelayComparisonSkipsTheSimCards) {
    TModeloModulo m(kRelayPadrao);
    // The editor starts with "0" here and its twin starts empty, which would count as a
    // difference. Making them equal leaves only SIM card fields that differ.
    m.defineTexto("edtFaltaLT_Mod", "0");  // as the editor opens
    m.defineTexto("edtAPN1_Mod", "outro.apn");
    m.marca("optFreq850_1900_1_mod");
    m.iniciaEscrita();
    m.Verifica_Campos_Diferentes(false);
    EXPECT_FALSE(m.vermelho("edtAPN1"));
    EXPECT_FALSE(m.FDiferencaEncontrada());
}

TEST(TModeloModulo, ModuleToComputerCopiesEverythingAndAppliesTheCarrier) {
    TModeloModulo m(kSerial);
    m.defineTexto("edtConta_Mod", "0B12");
    m.defineTexto("edtAPN1_Mod", "claro.com.br");
    // This login does not belong to the CLARO preset. The copy brings it over, then the carrier
    // found by APN is applied, so the final value is "claro" and the fields are locked.
    m.defineTexto("edtLogin1_Mod", "outro");
    m.defineTexto("edtTempPGM2_mod", "9");
    m.marca("optPGM2semRet_mod");
    m.marca("chkModoDuplo_Mod");
    m.btnModuloComputadorClick();
    EXPECT_EQ(m.texto("edtConta"), "0B12");
    EXPECT_EQ(m.operadora(1), item(m, 1, "CLARO"));
    EXPECT_EQ(m.texto("edtLogin1"), "claro");  // the preset wins
    EXPECT_FALSE(m.habilitado("edtAPN1"));
    EXPECT_EQ(m.texto("EdtTempPGM2"), "9");
    EXPECT_TRUE(m.marcado("optPGM2semRet"));
    EXPECT_TRUE(m.marcado("chkModoDuplo"));
}

TEST(TModeloModulo, DoubleClickCopiesOnlyTheSubset) {
    TModeloModulo m(kSerial);
    m.defineTexto("edtIP2_Mod", "10.0.0.2");
    m.defineTexto("edtEventoSupAlarme_Mod", "130");
    m.marca("optPGM1_TT_Mod");
    m.marca("optPGM1semRet_mod");
    m.defineTexto("edtTempPGM1_mod", "9");
    m.marca("optFreq850_1900_1_mod");
    // Addresses, the event code and the output mode go across. Retention, output time and
    // frequency band keep the editor's values, although their twins were changed above.
    m.copiaSubconjunto();
    EXPECT_EQ(m.texto("edtIP2"), "10.0.0.2");
    EXPECT_EQ(m.texto("edtEventoSupAlarme"), "130");
    EXPECT_TRUE(m.marcado("optPGM1_TT"));
    EXPECT_TRUE(m.marcado("optPGM1comRet"));
    EXPECT_EQ(m.texto("edtTempPGM1"), "");
    EXPECT_TRUE(m.marcado("optFreq900_1800_1"));
}

TEST(TModeloModulo, ClientPlaceholderComesAndGoes) {
    TModeloModulo m(kSerial);
    m.entraCliente();
    EXPECT_EQ(m.cliente(), "");
    EXPECT_FALSE(m.clienteCinza());
    // Leaving the field empty brings the placeholder back; a typed name such as "Ana" stays and is
    // not greyed.
    m.saiCliente();
    EXPECT_TRUE(m.clienteCinza());
    m.entraCliente();
    m.defineCliente("Ana");
    m.saiCliente();
    EXPECT_EQ(m.cliente(), "Ana");
    EXPECT_FALSE(m.clienteCinza());
}

}  // namespace
