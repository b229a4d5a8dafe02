#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

#include "data/TClientDataSet.h"

namespace dados {

// How a column is stored, and so how a value goes between an entity and its
// row.
enum class TTipoColuna {
    Texto,    // VARCHAR of the column's width; an empty text is stored empty, never null
    Inteiro,  // INTEGER
    FlagTF,   // VARCHAR(1), "T" or "F": true only for "T"; a flag left undecided (null) stays null
    Flag10,   // SMALLINT, 1 or 0: true only for 1
    Momento,  // TIMESTAMP; a date and time left unset is stored null
};

// A column's kind and, for a text, its width in characters.
struct TFormato {
    TTipoColuna tipo;
    int largura = 0;
};

// The value a column of this kind stores for an entity's value (a text, a
// number, a flag, a date and time, or null for none), and the entity's value
// of a stored one.
QVariant ParaArmazenar(TTipoColuna tipo, const QVariant& valor);
QVariant DoArmazenado(TTipoColuna tipo, const QVariant& armazenado);

// Named sets of a table's columns are bits of TColuna::conjuntos; the whole
// row (what an insert writes) is the set every table has.
inline constexpr unsigned TodaLinha = 1u << 0;

// One column of an entity's table: its name and kind, how the entity gives
// the value written and takes the value read, and the named sets it is in.
// C is the table's enumeration of its columns, in the table's order.
template <class E, class C>
struct TColuna {
    C id;
    const char* nome;
    TFormato formato;
    QVariant (*valorDe)(const E&);          // null: never written from the entity
    void (*defineEm)(E&, const QVariant&);  // null: not read into the entity
    unsigned conjuntos = TodaLinha;
};

// The columns of one table of the shared database, each described once. Every
// statement of the data layer on the table takes its names, kinds and values
// from here; no column is reached by position.
template <class E, class C>
struct TTabela {
    using Entidade = E;
    using Coluna = C;

    const char* nome;
    std::span<const TColuna<E, C>> colunas;
    bool umaLinha = false;  // one row and no key: reads take the first row, updates write every row

    const TColuna<E, C>& operator[](C c) const { return colunas[static_cast<std::size_t>(c)]; }
    QString Nome() const { return QString::fromLatin1(nome); }
    QString Nome(C c) const { return QString::fromLatin1((*this)[c].nome); }
    // The key: the first column of a table that has one.
    C Chave() const { return colunas.front().id; }

    // The columns of the named sets, in the table's order.
    QList<C> Conjunto(unsigned conjuntos) const {
        QList<C> escolhidas;
        for (const TColuna<E, C>& c : colunas)
            if (c.conjuntos & conjuntos) escolhidas << c.id;
        return escolhidas;
    }
    QStringList Nomes(const QList<C>& cs) const {
        QStringList nomes;
        for (C c : cs) nomes << Nome(c);
        return nomes;
    }
    // The stored value of c for this entity value (of the column's kind).
    QVariant Armazenado(C c, const QVariant& valor) const { return ParaArmazenar((*this)[c].formato.tipo, valor); }
    QVariant Valor(const E& e, C c) const { return Armazenado(c, (*this)[c].valorDe(e)); }
    QVariantList Valores(const E& e, const QList<C>& cs) const {
        QVariantList valores;
        valores.reserve(cs.size());
        for (C c : cs) valores << Valor(e, c);
        return valores;
    }
    // The entity's value of column c in a row that was read.
    QVariant Lido(const TClientDataSet& dados, int linha, C c) const {
        return DoArmazenado((*this)[c].formato.tipo, dados.Valor(linha, Nome(c)));
    }
    // Every column the entity takes, in the table's order; a value one of its
    // setters refuses (by throwing) leaves e as it was.
    void Carrega(const TClientDataSet& dados, int linha, E& e) const {
        E lido = e;
        for (const TColuna<E, C>& c : colunas)
            if (c.defineEm) c.defineEm(lido, Lido(dados, linha, c.id));
        e = std::move(lido);
    }
};

// Each column stands at the position its enumerator names (checked once per
// table, at compile time).
template <class E, class C, std::size_t N>
consteval bool EmOrdem(const TColuna<E, C> (&colunas)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(colunas[i].id) != i) return false;
    return true;
}

// What the rows of a column table are written with.
namespace coluna {

constexpr TFormato Texto(int largura) { return {TTipoColuna::Texto, largura}; }
inline constexpr TFormato Inteiro{TTipoColuna::Inteiro};
inline constexpr TFormato FlagTF{TTipoColuna::FlagTF, 1};
inline constexpr TFormato Flag10{TTipoColuna::Flag10};
inline constexpr TFormato Momento{TTipoColuna::Momento};

template <class>
struct TMembro;
template <class R, class E>
struct TMembro<R (E::*)() const> {
    using Classe = E;
};
template <class E, class A>
struct TMembro<void (E::*)(A)> {
    using Classe = E;
    using Argumento = std::remove_cvref_t<A>;
};
// The getter and setter of one item of a list (a partition, a kind of event).
template <class R, class E, class I>
struct TMembro<R (E::*)(I) const> {
    using Classe = E;
};
template <class E, class I, class A>
struct TMembro<void (E::*)(I, A)> {
    using Classe = E;
    using Argumento = std::remove_cvref_t<A>;
};

// The value a getter gives, as a column takes it: an enumeration as its
// ordinal, an undecided flag as null.
template <class T>
QVariant ParaColuna(const T& valor) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<int>(valor);
    else if constexpr (std::is_same_v<T, quint32>)
        return qint64(valor);
    else if constexpr (std::is_same_v<T, std::optional<bool>>)
        return valor ? QVariant(*valor) : QVariant();
    else
        return QVariant::fromValue(valor);
}

// A column's value as a setter takes it.
template <class T>
T DaColuna(const QVariant& valor) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(valor.toInt());
    else if constexpr (std::is_same_v<T, std::optional<bool>>)
        return valor.isNull() ? std::nullopt : std::optional<bool>(valor.toBool());
    else
        return valor.value<T>();
}

// De<&E::getter>: the column's value from the entity's getter.
template <auto Getter>
QVariant De(const typename TMembro<decltype(Getter)>::Classe& e) {
    return ParaColuna((e.*Getter)());
}

// Em<&E::setter>: the value read, through the entity's setter.
template <auto Setter>
void Em(typename TMembro<decltype(Setter)>::Classe& e, const QVariant& valor) {
    (e.*Setter)(DaColuna<typename TMembro<decltype(Setter)>::Argumento>(valor));
}

// De<&E::getter, item>, Em<&E::setter, item>: the same for one item of a
// list the entity keeps.
template <auto Getter, auto Item>
QVariant De(const typename TMembro<decltype(Getter)>::Classe& e) {
    return ParaColuna((e.*Getter)(Item));
}
template <auto Setter, auto Item>
void Em(typename TMembro<decltype(Setter)>::Classe& e, const QVariant& valor) {
    (e.*Setter)(Item, DaColuna<typename TMembro<decltype(Setter)>::Argumento>(valor));
}

}  // namespace coluna

}  // namespace dados
