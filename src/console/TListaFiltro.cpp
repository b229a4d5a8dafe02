/*
 * Holds the entries of a pick list and applies the rules that differ by type of list. Regra turns
 * the type into a few switches, which the other methods consult instead of testing the type
 * themselves. A typed text goes through PodeAdicionar, then Entrada, then Adiciona, which takes
 * the entry as given and checks only for a duplicate.
 */
#include "console/TListaFiltro.h"

#include <algorithm>

namespace console {

namespace {

// Per list: the entry's width, whether the typed text is padded with zeros
// and whether the switch governs "Adicionar".
struct TRegra {
    int largura;
    bool completaComZero;
    bool dependeDaChave;
    // Whether Adiciona inserts by text order; otherwise entries stay in order of arrival.
    bool ordenada;
};
TRegra Regra(TListaFiltro::TTipo tipo) {
    switch (tipo) {
        case TListaFiltro::TTipo::Contas: return {4, true, true, true};
        case TListaFiltro::TTipo::ZonasUsuarios: return {3, true, true, false};
        case TListaFiltro::TTipo::EventosExternos: break;
    }
    return {3, false, false, false};
}

}  // namespace

int TListaFiltro::LarguraDaEdicao() const { return Regra(m_tipo).largura; }

QString TListaFiltro::Entrada(const QString& digitado, QChar qualificador) const {
    const TRegra regra = Regra(m_tipo);
    if (!regra.completaComZero) return QString(qualificador) + digitado;
    // For accounts "12" becomes "0012"; a text already longer than the width is left whole.
    return digitado.rightJustified(regra.largura, '0');
}

bool TListaFiltro::PodeAdicionar(const QString& digitado, bool chaveMarcada, QChar qualificador) const {
    const TRegra regra = Regra(m_tipo);
    if (regra.dependeDaChave && !chaveMarcada) return false;
    // Without padding the length must be exact: "130" with the qualifier '1' gives "1130".
    if (!regra.completaComZero && digitado.size() != regra.largura) return false;
    return !Contem(Entrada(digitado, qualificador));
}

int TListaFiltro::Adiciona(const QString& entrada) {
    // An entry already held keeps its tick as it was.
    for (int i = 0; i < m_entradas.size(); ++i)
        if (m_entradas[i].texto == entrada) return i;
    qsizetype linha = m_entradas.size();
    // The binary search needs a sorted list, which holds because insertions go through here. Text
    // order equals numeric order thanks to the padding: "0012" precedes "0100", while "12" would
    // follow "100".
    if (Regra(m_tipo).ordenada)
        linha = std::lower_bound(m_entradas.begin(), m_entradas.end(), entrada,
                                 [](const TEntrada& e, const QString& t) { return e.texto < t; }) -
                m_entradas.begin();
    m_entradas.insert(linha, {entrada, true});
    return int(linha);
}

void TListaFiltro::AdicionaDesmarcadas(const QStringList& entradas) {
    // An entry that was already there and ticked loses its tick too.
    for (const QString& e : entradas) Marca(Adiciona(e), false);
}

void TListaFiltro::MarcaTodas(bool marcada) {
    for (TEntrada& e : m_entradas) e.marcada = marcada;
}

bool TListaFiltro::Contem(const QString& entrada) const {
    return std::any_of(m_entradas.begin(), m_entradas.end(), [&](const TEntrada& e) { return e.texto == entrada; });
}

QStringList TListaFiltro::Marcadas() const {
    QStringList marcadas;
    for (const TEntrada& e : m_entradas)
        if (e.marcada) marcadas << e.texto;
    return marcadas;
}

bool TeclaDeContaAceita(QChar tecla) {
    const ushort c = tecla.unicode();
    return c == '\b' || (c >= '0' && c <= '?') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace console
