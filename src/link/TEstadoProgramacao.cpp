/*
 * Answers, from the product number and the version bytes, which layout and options fit the edited
 * device, and turns its image into bytes. The rules only read the public fields, so product,
 * versions and images must be filled in before they are asked.
 */
#include "link/TEstadoProgramacao.h"

#include "link/Conversoes.h"

namespace enlace {

TEstadoProgramacao::TEstadoProgramacao() = default;

void TEstadoProgramacao::MarcaBlocosFixos() {
    BlocosRecebidos.fill(0);
    for (int bloco : {4, 38, 39, 40, 61}) BlocosRecebidos[bloco] = 1;
}

void TEstadoProgramacao::LimpaBlocosTransferir() { BlocosTransferir.fill(0); }

bool TEstadoProgramacao::VersaoMenorQue(quint8 versao, bool porParametro) const {
    // The comparison is strict: a reference equal to versao gives false.
    const quint8 referencia = porParametro ? VersaoParametro : VersaoDaImagem(MatrizTela);
    return referencia < versao;
}

bool TEstadoProgramacao::UsaOpcoesV2(int produtoDoRegistro) const {
    return VersaoPainel > 0x1F && (Produto == 5 || Produto == 30 || Produto == 43) && Produto == produtoDoRegistro;
}

bool TEstadoProgramacao::UsaAcessoWeb() const { return VersaoPainel > 0x2F && Produto == 5; }

bool TEstadoProgramacao::UsaLayoutV11() const {
    // Tested first, so a high VersaoParametro cannot bring a 147-block panel to this layout.
    if (EhPainel147(Produto)) return false;
    return VersaoParametro > 0x10 || Produto == 5 || Produto == 6 || Produto == 30 || Produto == 43;
}

bool TEstadoProgramacao::UsaOpcoesV2Registro() const {
    // The version limit binds product 5 alone; 30 and 43 pass at any version.
    return (VersaoParametro > 0x1F && Produto == 5) || Produto == 30 || Produto == 43;
}

QByteArray TEstadoProgramacao::MatrizParaTexto() const {
    auto texto = [](const auto& imagem, int blocos) {
        return QByteArray(reinterpret_cast<const char*>(imagem.data()), blocos * kBytesPorBloco);
    };
    if (EhPainel147(Produto)) return texto(MatrizPC, kBlocos);
    // At 24 bytes a block, 70 blocks are 1680 bytes: the module image's 1536 and 144 of its device
    // copy.
    if (Produto == 7 || Produto == 8) return texto(MatrizModulo, kBlocosPainel70);
    if (EhProduto70Blocos(Produto)) return texto(MatrizPC, kBlocosPainel70);
    return {};
}

}  // namespace enlace
