/*
 * Converts a battery byte into a gauge height and a caption. FaixaBateria chooses the range and
 * the unit, and LeBateria then takes the percent or the volts path with that range. Both paths
 * take the height above the range from the window's facts.
 */
#include "programmer/MedidorBateria.h"

#include <cmath>

namespace programador {

namespace {

constexpr int kAlturaVazio = 2;
constexpr int kEscala = 69;  // gauge pixels of a full range
constexpr double kPassosPorVolt = 14.0;

// The nearest integer, a half to the even neighbour.
int arredonda(double valor) { return int(std::nearbyint(valor)); }

// Needs hi above lo, or the division fails. The product is made in double so that the fraction
// survives until rounding.
int preenchimento(quint8 r, const TFaixaBateria& f) { return arredonda(double(kEscala) * (r - f.lo) / (f.hi - f.lo)); }

// Gauge height: empty below the range, proportional in it, the window's
// above-range height over it.
int altura(quint8 r, const TFaixaBateria& f, int acima) {
    if (r < f.lo) return kAlturaVazio;
    if (r > f.hi) return acima;
    // The fill is subtracted, so a fuller battery gives a lower number. With range 135-175,
    // reading 155 fills 34.5, rounded to 34, and the height is -32.
    return kAlturaVazio - preenchimento(r, f);
}

TLeituraBateria percentual(quint8 r, const TFaixaBateria& f, int acima, bool problemaBateria) {
    const QString rotulo = QStringLiteral("LblNivelBateria");
    // A battery trouble overrides the reading, even one within or above the range.
    if (problemaBateria || r < f.lo) return {kAlturaVazio, rotulo, QStringLiteral("0%")};
    if (r > f.hi) return {acima, rotulo, QStringLiteral("100%")};
    return {altura(r, f, acima), rotulo, QString::number(arredonda(100.0 * (r - f.lo) / (f.hi - f.lo))) + "%"};
}

TLeituraBateria tensao(quint8 r, TJanelaMonitor janela, const TFaixaBateria& f, int acima, bool problemaBateria,
                       bool problemaRede) {
    const QString rotulo = QStringLiteral("lblTensaoBat");
    const QString semLeitura = QStringLiteral("---");
    const bool naFaixa = f.lo <= r && r <= f.hi;
    if (naFaixa || (problemaBateria && problemaRede)) {
        // Outside Zentra20 a reading up to 14 (1 V) shows "---". In the volts range, from 147 on,
        // this never applies; it matters when both troubles are set.
        const bool mostra = janela == TJanelaMonitor::Zentra20 || r / kPassosPorVolt > 1;
        return {altura(r, f, acima), rotulo, mostra ? TextoTensao(r) : semLeitura};
    }
    // The reading is out of range here and the two troubles are not both set, so this is the case
    // without battery trouble.
    if (!problemaBateria || problemaRede) return {r < f.lo ? kAlturaVazio : acima, rotulo, TextoTensao(r)};
    // Battery trouble while the mains is fine: the out-of-range reading is not shown.
    return {kAlturaVazio, rotulo, semLeitura};
}

}  // namespace

// The order of the tests matters: product 5 from version 0x20 on must be caught as volts before
// the version tests, which would give it 44-124 in percent. Windows other than Zentra20 ignore
// product and version.
TFaixaBateria FaixaBateria(TJanelaMonitor janela, int produto, quint8 versao) {
    const bool volts70 = (produto == 5 && versao >= 0x20) || produto == 30 || produto == 43;
    if (janela != TJanelaMonitor::Zentra20 || volts70) return {147, 182, true};
    if (produto == 4) return {135, 175, false};
    if (versao < 0x15) return {130, 158, false};
    return {44, 124, false};
}

TLeituraBateria LeBateria(quint8 r, TJanelaMonitor janela, const TFaixaBateria& faixa, bool problemaBateria,
                          bool problemaRede) {
    const int acima = FatosJanela(janela).alturaAcimaDaFaixa;
    if (!faixa.volts) return percentual(r, faixa, acima, problemaBateria);
    return tensao(r, janela, faixa, acima, problemaBateria, problemaRede);
}

QString TextoTensao(quint8 r) {
    // "#.#": no leading zero, the decimal only when it is not 0.
    const int decimos = arredonda(r * 10 / kPassosPorVolt);
    QString texto = decimos >= 10 ? QString::number(decimos / 10) : QString();
    if (decimos % 10 != 0) texto += u',' + QString::number(decimos % 10);
    return texto + " V";
}

}  // namespace programador
