#include "link/CodificacaoImagem.h"

#include "link/Conversoes.h"

namespace enlace {

namespace {

// Position of character i of a text that starts at `inicio`.
int posicaoDoCaractere(int inicio, int i) {
    static constexpr int troca[3] = {1, 0, 2};
    const int posicao = inicio + 3 * (i / 3) + troca[i % 3];
    if (posicao >= kTamanhoImagem) throw std::out_of_range("text beyond the image");
    return posicao;
}

// Start of a field of `largura` bytes at (bloco, offset), all inside the image.
int inicioDoCampo(int bloco, int offset, int largura) {
    const int p = Posicao(bloco, offset);
    if (p + largura > kTamanhoImagem) throw std::out_of_range("field beyond the image");
    return p;
}

QString leBruto(const TImagem& imagem, int tag, int quantidade, bool cortaEmZero) {
    const int inicio = PosicaoDaTag(tag);
    QString texto;
    for (int i = 0; i < quantidade; ++i) {
        const quint8 b = imagem[posicaoDoCaractere(inicio, i)];
        if (b == 0x00 && cortaEmZero) break;
        if (b != 0xFF) texto += QChar(b);
    }
    return texto;
}

}  // namespace

QString LeTexto(const TImagem& imagem, int tag, int quantidade) { return leBruto(imagem, tag, quantidade, false); }

QString LeTextoCampo(const TImagem& imagem, int tag, int quantidade) { return leBruto(imagem, tag, quantidade, true); }

void EscreveTexto(TImagem& imagem, int tag, const QString& texto, int quantidade) {
    const int inicio = PosicaoDaTag(tag);
    const QByteArray bytes = texto.toLatin1();
    for (int i = 0; i < quantidade; ++i)
        imagem[posicaoDoCaractere(inicio, i)] = i < bytes.size() ? static_cast<quint8>(bytes[i]) : 0xFF;
}

QString LeSenha(const TImagem& imagem, int bloco, int offset) {
    const int p = inicioDoCampo(bloco, offset, 3);
    const QString digitos = Hex2(imagem[p + 1]) + Hex2(imagem[p]) + Hex2(imagem[p + 2]);
    const int fim = digitos.indexOf('F');
    return fim < 0 ? digitos : digitos.left(fim);
}

QString LeTelefone(const TImagem& imagem, int endereco) {
    const int inicio = inicioDoCampo(endereco / 16, endereco % 16, 12);
    QString fone;
    for (int grupo = 0; grupo < 4; ++grupo) {
        const int p = inicio + 3 * grupo;
        fone += ByteParaFone(imagem[p + 1]) + ByteParaFone(imagem[p]);
    }
    return fone.remove(QChar(0xFF));
}

QString LeCodigo(const TImagem& imagem, int bloco, int offset) {
    const int p = inicioDoCampo(bloco, offset, 2);
    return Hex2(imagem[p + 1]) + Hex2(imagem[p]);
}

QString LeHexa(const TImagem& imagem, int tag) { return LeCodigo(imagem, tag / 256, tag % 256).remove('F'); }

std::optional<QTime> LeHora(const TImagem& imagem, int bloco, int offset) {
    const int p = inicioDoCampo(bloco, offset, 2);
    const quint8 minuto = imagem[p];
    const quint8 hora = imagem[p + 1];
    if (!EhBCD(minuto) || !EhBCD(hora)) return std::nullopt;
    const QTime t(BCDParaInt(hora), BCDParaInt(minuto), 0);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

quint32 LeAtributo(const TImagem& imagem, int bloco, int offset) {
    const int p = inicioDoCampo(bloco, offset, 3);
    return imagem[p] | imagem[p + 1] << 8 | static_cast<quint32>(imagem[p + 2]) << 16;
}

}  // namespace enlace
