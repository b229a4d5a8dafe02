/*
 * Decides how a finished transfer ends by running checks in a fixed order, where the first one
 * that applies returns its outcome and message. The reset lock wins over everything, even a
 * cancelled or failed transfer; the image is read only after a device read whose link did not
 * fail.
 */
#include "link/FechamentoProgresso.h"

#include "link/Conversoes.h"

namespace enlace {

namespace {
constexpr int kBlocoIdentidade = 63;
constexpr int kByteProduto = 17;
constexpr int kByteVersao = 14;
}  // namespace

TFechamento FechaProgresso(const TEntradaFechamento& e, const TImagem& matrizTela) {
    if (e.travaReset)
        return {
            TDesfechoFechamento::TravaReset, 0,
            QStringLiteral("A trava de reset esta habilitada!\rCentral não pode ser acessada pelo cabo programador.")};
    if (!e.leituraDispositivo || e.falhaLink) return {TDesfechoFechamento::NadaAAplicar};
    const int base = kBlocoIdentidade * kBytesPorBloco;
    int produto = matrizTela[base + kByteProduto];
    if (produto == 0xFF) produto = 4;
    // A mismatch is refused only over cable or Ethernet; on other links, or after a cancel,
    // control goes on to the version check. A stored 0xFF with editor product 5 becomes 4 and is
    // refused.
    if (produto != 0 && produto != e.produto && e.caboOuEthernet && !e.cancelado)
        return {TDesfechoFechamento::ProdutoIncompativel, 0,
                QStringLiteral(
                    "Produto incompatível com a programação aberta. Selecione o produto correto!\rConexão cancelada!")};
    quint8 versao = matrizTela[base + kByteVersao];
    if (versao == 0xFF) versao = 0x10;
    if (!VersaoCompativel(versao, e.produto) && !e.cancelado)
        return {TDesfechoFechamento::VersaoIncompativel, versao,
                QStringLiteral("Versão do produto incompatível com a versão do software programador!\rConexão "
                               "cancelada! ATUALIZE O SOFTWARE!")};
    return {TDesfechoFechamento::Aceito, versao};
}

}  // namespace enlace
