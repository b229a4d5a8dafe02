/*
 * Looks for faults in a field table and returns them as texts instead of stopping at the first.
 * Both checks walk the rows through ParaCadaItem, which expands a repeated row into its items and
 * hands each one's name and covered bytes to a visitor. ConfereTabela starts with the result of
 * ConfereLugares, then adds faults of names, lists, bit groups and overlaps. Its overlap map grows
 * during the walk, so an item is compared with those visited before it.
 */
#include "campos/ConfereTabela.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "campos/CodecCampo.h"

namespace campos {

namespace {

// One item's claim on a byte; campo points into the caller's table, which must stay in place
// during the check.
struct TItemCoberto {
    QString nome;
    const TCampo* campo;
    quint8 bits;
};

// Sharing counts whichever of the two rows declares it. The comparison uses the row's name as
// written in the table, so a repeated row is named by its pattern, not by an instance name.
bool Partilham(const TCampo& a, const TCampo& b) {
    auto nomeia = [](const TCampo& x, const TCampo& y) { return x.partilha && QString(x.partilha) == y.nome; };
    return nomeia(a, b) || nomeia(b, a);
}

// Every item of the row, at the widest width it can take.
template <typename Visita>
void ParaCadaItem(const TCampo& campo, Visita visita) {
    // Rows without a place in the image have no bytes to check.
    if (campo.posicao < 0 || campo.codec == ECodec::SomenteBanco) return;
    TVistaCampo vista{&campo, 0, std::max(campo.largura, campo.larguraAlternativa), 0, {}, {}};
    for (int n = campo.primeiro; n < campo.primeiro + campo.quantidade(); ++n) {
        vista.posicao = campo.posicaoDe(n);
        visita(NomeDoItem(campo, n), Cobertura(vista));
    }
}

}  // namespace

QString NomeDoItem(const TCampo& campo, int n) {
    // The name serves as the format string, so a repeated row needs a pattern that takes one int.
    return campo.repetido() ? QString::asprintf(campo.nome, n) : QString(campo.nome);
}

QStringList ConfereLugares(std::span<const TCampo> tabela, int tamanhoImagem) {
    QStringList faltas;
    for (const TCampo& campo : tabela)
        ParaCadaItem(campo, [&](const QString& nome, const QList<TByteCoberto>& bytes) {
            for (const TByteCoberto& b : bytes)
                if (b.posicao < 0 || b.posicao >= tamanhoImagem) {
                    faltas << QStringLiteral("%1: byte %2 fora da imagem").arg(nome).arg(b.posicao);
                    // Leaves only the visitor: an item gets one fault at most, and the walk goes
                    // on to the next item.
                    return;
                }
        });
    return faltas;
}

QStringList ConfereTabela(std::span<const TCampo> tabela, int tamanhoImagem) {
    QStringList faltas = ConfereLugares(tabela, tamanhoImagem);
    QHash<int, QList<TItemCoberto>> porByte;
    QSet<QString> nomes;
    for (const TCampo& campo : tabela) {
        const bool temPadrao = QString(campo.nome).contains('%');
        if (campo.repetido() != temPadrao)
            faltas << QStringLiteral("%1: nome e intervalo não combinam").arg(campo.nome);
        if (campo.codec == ECodec::Lista && campo.itens.empty())
            faltas << QStringLiteral("%1: lista sem itens").arg(campo.nome);
        if (campo.codec == ECodec::Bits && campo.bits.empty())
            faltas << QStringLiteral("%1: grupo sem caixas").arg(campo.nome);
        // Names are checked in a loop of their own because ParaCadaItem skips rows without a
        // place, whose names must be unique too.
        for (int n = campo.primeiro; n < campo.primeiro + campo.quantidade(); ++n) {
            const QString nome = NomeDoItem(campo, n);
            if (nomes.contains(nome)) faltas << QStringLiteral("%1: nome repetido").arg(nome);
            nomes.insert(nome);
        }
        ParaCadaItem(campo, [&](const QString& nome, const QList<TByteCoberto>& bytes) {
            for (const TByteCoberto& b : bytes) {
                // One group may give a bit two captions under different gates.
                for (const TItemCoberto& outro : porByte.value(b.posicao))
                    if (outro.nome != nome && (outro.bits & b.bits) && !Partilham(*outro.campo, campo))
                        faltas << QStringLiteral("%1 e %2 ocupam o byte %3").arg(outro.nome, nome).arg(b.posicao);
                // Added after the comparison, with the bits kept: masks 0x0F and 0xF0 can live in
                // one byte, while 0x38 and 0x08 meet in bit 3 and are reported.
                porByte[b.posicao].append({nome, &campo, b.bits});
            }
        });
    }
    return faltas;
}

}  // namespace campos
