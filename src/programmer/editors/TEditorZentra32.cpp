/*
 * Adds the wireless page's rules for product 160 to the shared 147-block model. The two registered
 * rules and the page hook all end in aplicaSemFio, so the boxes for bits 3 and 4 follow the
 * supervision time both on a change and on display.
 */
#include "programmer/editors/TEditorZentra32.h"

#include "campos/Identidade.h"
#include "programmer/editors/ArmazenamentoZentra32.h"
#include "programmer/editors/MembroZentra32.h"
#include "programmer/editors/TabelaZentra32.h"

namespace programador {

using namespace campos;

namespace {

constexpr int kProduto = 160;
constexpr int kPaginaSemFio = 7;

constexpr const char* kOpcoesSemFio = "gboxOpcoesSensorSemFio";
constexpr int kBitInibe = 3;
constexpr int kBitSimula = 4;
constexpr int kSupervisaoSemInibir = 30;

}  // namespace

const QString TEditorZentra32::kMensagemSono =
    QStringLiteral("Ocorreu um erro no valor recebido no tempo do sensor sem fio.Receba novamente a programação.");

TEditorZentra32::TEditorZentra32(enlace::TEstadoProgramacao& estado, QObject* parent)
    : TModeloEditor147(MembroZentra32(), TabelaZentra32(), ArmazenamentoZentra32(), kProduto, estado, parent) {
    registraRegra("Supervisao", [this](const QString&) { aplicaSemFio(); });
    registraRegra("OpcoesSemFio", [this](const QString&) { aplicaSemFio(); });
}

void TEditorZentra32::exibeRegrasDoMembro(int pagina) {
    if (!NaPagina(pagina, kPaginaSemFio)) return;
    // An invalid sleep time is only reported; the channel choice and the box rules still run.
    if (!motor().valor("cbbTempoSensorSemFioDorme").isValid()) emit mensagem(kMensagemSono);
    // During channel detection the channel field is overwritten with the one MelhorCanal picks
    // from the signal chart.
    if (quadro().DetectandoCanal)
        motor().altera("cbbCanalDeComunicacao", MelhorCanal(motor().valor("chtEficienciaDeSinal").value<QList<int>>()));
    aplicaSemFio();
}

void TEditorZentra32::aplicaSemFio() {
    const int supervisao = motor().valor("cbbTempoDeSupervisao").toInt();
    int opcoes = motor().valor(kOpcoesSemFio).toInt();
    const bool semInibir = supervisao == kSupervisaoSemInibir;
    // With a supervision of 30 both bits must be off: options 27 (bits 0, 1, 3 and 4) become 3.
    // Testing for set bits first is what ends the recursion.
    if (semInibir && (opcoes & ((1 << kBitInibe) | (1 << kBitSimula)))) {
        opcoes &= ~((1 << kBitInibe) | (1 << kBitSimula));
        motor().altera(kOpcoesSemFio, opcoes);  // runs this rule again, now with both unticked
        return;
    }
    desabilita(NomeDaCaixa(kOpcoesSemFio, kBitInibe), semInibir);
    // The bit 4 box also needs bit 3 ticked.
    desabilita(NomeDaCaixa(kOpcoesSemFio, kBitSimula), semInibir || !(opcoes & (1 << kBitInibe)));
    emit aparenciaMudou();
}

}  // namespace programador
