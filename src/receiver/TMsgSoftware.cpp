#include "receiver/TMsgSoftware.h"

#include "data/KRVUtils.h"

namespace {

constexpr char Separador = ',';
constexpr int TamanhoMinimoQuadro = 5;  // '{', LEN, SEQ, CMD, XOR
constexpr int TamanhoId = 10;
// Positions from 0: the console frame's operation and identifier, the relay
// frame's identifier and inner frame.
constexpr int PosOperacao = 4;
constexpr int PosIdConsole = 5;
constexpr int PosIdRepasse = 4;
constexpr int PosInterno = PosIdRepasse + TamanhoId;
constexpr quint8 CmdComandoConsole = 0xAE;
constexpr quint8 CmdRepasse = 0xAF;

quint8 Byte(const QByteArray& dados, int posicao) { return static_cast<quint8>(dados[posicao]); }

// "{", its own length, and the XOR of the bytes before the last one in the last.
bool QuadroInteiro(const QByteArray& q) {
    return q.size() >= TamanhoMinimoQuadro && q[0] == '{' && Byte(q, 1) == q.size() &&
           krv::CheckSum(q.chopped(1)) == Byte(q, q.size() - 1);
}

}  // namespace

std::optional<TMsgSoftware> TMsgSoftware::Separar(const QByteArray& comando) {
    QByteArray campos[3];
    qsizetype inicio = 0;
    for (QByteArray& campo : campos) {
        const qsizetype separador = comando.indexOf(Separador, inicio + 1);
        if (separador < 0) return std::nullopt;
        campo = comando.mid(inicio, separador - inicio);
        inicio = separador + 1;
    }
    return TMsgSoftware{campos[0], campos[1], QString::fromLatin1(campos[2]), comando.mid(inicio)};
}

std::optional<TQuadroConsole> TQuadroConsole::Ler(const QByteArray& quadro) {
    if (quadro.size() != Tamanho || Byte(quadro, 3) != CmdComandoConsole) return std::nullopt;
    return TQuadroConsole{quadro[PosOperacao], QString::fromLatin1(quadro.mid(PosIdConsole, TamanhoId))};
}

std::optional<TQuadroRepasse> TQuadroRepasse::Ler(const QByteArray& quadro) {
    if (quadro.size() < PosInterno + TamanhoMinimoQuadro + 1 || Byte(quadro, 3) != CmdRepasse) return std::nullopt;
    const QByteArray interno = quadro.mid(PosInterno, quadro.size() - PosInterno - 1);
    if (!QuadroInteiro(interno)) return std::nullopt;
    return TQuadroRepasse{QString::fromLatin1(quadro.mid(PosIdRepasse, TamanhoId)), interno};
}
