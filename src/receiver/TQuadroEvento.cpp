/*
 * Reads an event frame's fields by fixed position and applies its partition state to the device in
 * memory. Ler checks only the minimum length, which the other methods rely on, so instances should
 * come from it. AplicaEstadoDoEvento compares before it writes, and its result tells the caller
 * whether anything changed.
 */
#include "receiver/TQuadroEvento.h"

#include <QtEndian>

#include "receiver/TBlocoStatus.h"
#include "receiver/TextosReceptor.h"

namespace rx {

using namespace dados;

namespace {

constexpr int TamanhoQuadroEvento = 24;

}  // namespace

std::optional<TQuadroEvento> TQuadroEvento::Ler(const QByteArray& quadro) {
    if (quadro.size() < TamanhoQuadroEvento) return std::nullopt;
    return TQuadroEvento{quadro};
}

// Bytes 18-21, most significant first, as a signed number.
QString TQuadroEvento::Numero() const { return QString::number(qFromBigEndian<qint32>(quadro.constData() + 17)); }

QString TQuadroEvento::Codigo() const { return QString::fromLatin1(quadro.mid(8, 4)); }

TEvento TQuadroEvento::Evento(const TDispositivo& d, const QString& descricao) const {
    return TEvento::DoDispositivo(QString::fromLatin1(quadro.mid(4, 19)), descricao, d.IMEI(), d.MacAddress(),
                                  d.Conta(), d.NomeCliente(), d.Via(), d.TipoProduto(), d.ID_Produto());
}

TQuadroEvento::TEstadoDoEvento TQuadroEvento::AplicaEstadoDoEvento(TDispositivo& d) const {
    const QByteArray campo = quadro.mid(12, 2);
    // Both characters are tested because toInt alone would also accept a sign or a leading space,
    // such as "+1".
    const bool decimal = std::isdigit(quint8(campo[0])) && std::isdigit(quint8(campo[1]));
    const int particao = decimal ? campo.toInt() : 0;
    // A numeric field is judged before the state byte: "00" or "17" gives SemParticao whatever
    // that byte holds, while "A1" falls through to ForaDoFormato below.
    if (decimal && (particao < 1 || particao > TDispositivo::NumeroDeParticoes)) return TEstadoDoEvento::SemParticao;
    const auto estado = TBlocoStatus::TextosEstadoParticao(ByteEm(quadro, 22));
    if (!decimal || !estado) return TEstadoDoEvento::ForaDoFormato;
    const QString problema = ByteEm(quadro, 23) != 0 ? TextoSim : TextoNao;
    if (d.Part(particao) == estado->particao && d.Sirene(particao) == estado->sirene && d.Problema() == problema)
        return TEstadoDoEvento::Igual;
    TBlocoStatus::AplicaEstadoParticao(d, particao, *estado);
    d.setProblema(problema);
    return TEstadoDoEvento::Mudou;
}

}  // namespace rx
