/*
 * Moves text fields to and from the memory image and checks the connection data typed by the user.
 * EscreveCampo and LeCampo share posicao, so both follow a field across blocks in the same way,
 * and 0xFF marks the end of a text. ConfereConexaoEthernet returns the first refusal, in the order
 * address, port, password.
 */
#include "link/ConexaoEthernet.h"

namespace enlace {

namespace {

constexpr quint8 kVazio = 0xFF;

// The image offset of the i-th byte of a field: a field goes on in the next
// block after offset 23.
int posicao(TCampoEthernet campo, int i) {
    const int bloco = campo.tag / 256;
    const int offset = campo.tag % 256 + i;
    // Tag 0x0516 with i = 3 is block 5, offset 25, which becomes block 6, offset 1: image byte
    // 145.
    return (bloco + offset / kBytesPorBloco) * kBytesPorBloco + offset % kBytesPorBloco;
}

bool digitos(const QString& t) {
    for (QChar c : t)
        if (!c.isDigit()) return false;
    return true;
}

}  // namespace

void EscreveCampo(TImagem& imagem, TCampoEthernet campo, const QString& texto) {
    const QByteArray bytes = texto.left(campo.maximo).toLatin1();
    for (int i = 0; i < campo.maximo; ++i) {
        const int p = posicao(campo, i);
        if (p >= kTamanhoImagem) return;
        imagem[p] = i < bytes.size() ? quint8(bytes[i]) : kVazio;
    }
}

std::optional<QString> LeCampo(const TImagem& imagem, TCampoEthernet campo) {
    bool zeros = true;
    for (int i = 0; i < 5; ++i) zeros = zeros && imagem[posicao(campo, i)] == 0;
    // Five zero bytes at the start mean no text, which differs from an empty text, whose first
    // byte is 0xFF.
    if (zeros) return std::nullopt;
    QByteArray bytes;
    for (int i = 0; i < campo.maximo; ++i) {
        const quint8 b = imagem[posicao(campo, i)];
        if (b == kVazio) break;
        bytes += char(b);
    }
    return QString::fromLatin1(bytes);
}

bool TeclaIP(QChar c) { return c.isLetterOrNumber() || QStringLiteral("-._@").contains(c); }
bool TeclaDigito(QChar c) { return c.isDigit(); }

std::optional<TRecusaEthernet> ConfereConexaoEthernet(const QString& ip, const QString& porta, const QString& senha) {
    if (ip.isEmpty()) return TRecusaEthernet{TCampoDialogo::IP, QStringLiteral("Digite o endereço da central")};
    // digitos accepts an empty string, hence the separate test.
    if (porta.isEmpty() || !digitos(porta) || porta.toInt() == 0)
        return TRecusaEthernet{TCampoDialogo::Porta, QStringLiteral("Digite a Porta (0001 a 9999)")};
    if (!senha.isEmpty() && (!digitos(senha) || (senha.size() != 4 && senha.size() != 6)))
        return TRecusaEthernet{TCampoDialogo::Senha, QStringLiteral("A senha deve conter 4 ou 6 dígitos.")};
    return std::nullopt;
}

}  // namespace enlace
