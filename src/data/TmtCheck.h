/*
 * Lets a method state its preconditions as single calls, the first broken one ending the method
 * with an exception. Checks on flags, pointers, texts and equality of numbers are ordinary
 * functions, whereas the ordering, sign and class checks are templates and are therefore defined
 * here in full. Both kinds lead to the private builders, which compose one message and throw
 * EmtCheckFailed. The class has only static functions and no data, so no check depends on an
 * earlier one.
 */
#pragma once

#include <QString>
#include <concepts>
#include <stdexcept>
#include <typeinfo>

namespace dados {

// Raised by a failed contract check; the message names the calling method, the
// value and the test that failed.
class EmtCheckFailed : public std::runtime_error {
public:
    explicit EmtCheckFailed(const QString& mensagem);
    // Gives the message as a QString; code that catches std::exception gets the same text through
    // what().
    QString message() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Only exactly int or double is accepted: a long, an unsigned or a float is refused at compile
// time instead of being converted. As one N covers the value and its bounds, a double checked
// against 0 and 10 has to be written with 0.0 and 10.0.
template <class N>
concept CheckNumero = std::same_as<N, int> || std::same_as<N, double>;

// Contract checks on arguments. A check that passes does nothing; one that fails
// raises EmtCheckFailed with the message
//   [MethodName " : "] (value part | "Unnamed Value") " failed test : " test text
// where the value part is the value's description, followed, for the checks
// that show the value, by " (" value ")". Every description may be empty.
class TmtCheck {
public:
    // All the members are static, so an object of this class would have no use and cannot be made.
    TmtCheck() = delete;

    static void IsTrue(bool Value, const QString& ValueDescr = {}, const QString& MethodName = {});
    static void IsFalse(bool Value, const QString& ValueDescr = {}, const QString& MethodName = {});

    // Unlike the templates below, this takes plain int parameters, so another arithmetic type is
    // converted before the test: 2.9 against 2 passes.
    static void IntEquals(int Value, int ComparisonValue, const QString& ValueDescr = {},
                          const QString& ComparisonValueDescr = {}, const QString& MethodName = {});
    static void IntNotEquals(int Value, int ComparisonValue, const QString& ValueDescr = {},
                             const QString& ComparisonValueDescr = {}, const QString& MethodName = {});
    // The comparison is exact, with no tolerance: 0.1 + 0.2 against 0.3 fails.
    static void DoubleEquals(double Value, double ComparisonValue, const QString& ValueDescr = {},
                             const QString& ComparisonValueDescr = {}, const QString& MethodName = {});
    static void DoubleNotEquals(double Value, double ComparisonValue, const QString& ValueDescr = {},
                                const QString& ComparisonValueDescr = {}, const QString& MethodName = {});

    // The ordering and sign checks take two 32-bit integers or two doubles.
    template <CheckNumero N>
    static void IsLessThan(N Value, N ComparisonValue, const QString& ValueDescr = {},
                           const QString& ComparisonValueDescr = {}, const QString& MethodName = {}) {
        // The test is written as the negation of the wanted condition, here and in the checks
        // below, so that a NaN, for which every ordering is false, fails. Writing it as Value >=
        // ComparisonValue would let NaN pass. Equal values fail too.
        if (!(Value < ComparisonValue))
            FalhaComparacao(Texto(Value), "Must be less than ", Texto(ComparisonValue), ValueDescr,
                            ComparisonValueDescr, MethodName);
    }
    template <CheckNumero N>
    static void IsLessThanOrEqualTo(N Value, N ComparisonValue, const QString& ValueDescr = {},
                                    const QString& ComparisonValueDescr = {}, const QString& MethodName = {}) {
        if (!(Value <= ComparisonValue))
            FalhaComparacao(Texto(Value), "Must be less than or equal to ", Texto(ComparisonValue), ValueDescr,
                            ComparisonValueDescr, MethodName);
    }
    template <CheckNumero N>
    static void IsGreaterThan(N Value, N ComparisonValue, const QString& ValueDescr = {},
                              const QString& ComparisonValueDescr = {}, const QString& MethodName = {}) {
        if (!(Value > ComparisonValue))
            FalhaComparacao(Texto(Value), "Must be greater than ", Texto(ComparisonValue), ValueDescr,
                            ComparisonValueDescr, MethodName);
    }
    template <CheckNumero N>
    static void IsGreaterThanOrEqualTo(N Value, N ComparisonValue, const QString& ValueDescr = {},
                                       const QString& ComparisonValueDescr = {}, const QString& MethodName = {}) {
        if (!(Value >= ComparisonValue))
            FalhaComparacao(Texto(Value), "Must be greater than or equal to ", Texto(ComparisonValue), ValueDescr,
                            ComparisonValueDescr, MethodName);
    }

    // Strictly between the bounds.
    template <CheckNumero N>
    static void IsBetween(N Value, N LowComparisonValue, N HighComparisonValue, const QString& ValueDescr = {},
                          const QString& LowComparisonValueDescr = {}, const QString& HighComparisonValueDescr = {},
                          const QString& MethodName = {}) {
        // A value equal to a bound fails: 1 between 1 and 9 is refused. If the low bound is not
        // below the high one, no value can pass, and the same holds for the integers 4 and 5,
        // which have none between them.
        if (!(LowComparisonValue < Value && Value < HighComparisonValue))
            FalhaIntervalo(Texto(Value), "Must be between ", Texto(LowComparisonValue), Texto(HighComparisonValue),
                           ValueDescr, LowComparisonValueDescr, HighComparisonValueDescr, MethodName);
    }
    // Between the bounds or equal to either.
    template <CheckNumero N>
    static void IsBetweenOrEqualTo(N Value, N LowComparisonValue, N HighComparisonValue, const QString& ValueDescr = {},
                                   const QString& LowComparisonValueDescr = {},
                                   const QString& HighComparisonValueDescr = {}, const QString& MethodName = {}) {
        // Equal bounds admit just that one value, and reversed bounds admit none, since the two
        // are not swapped.
        if (!(LowComparisonValue <= Value && Value <= HighComparisonValue))
            FalhaIntervalo(Texto(Value), "Must be between or equal to ", Texto(LowComparisonValue),
                           Texto(HighComparisonValue), ValueDescr, LowComparisonValueDescr, HighComparisonValueDescr,
                           MethodName);
    }

    template <CheckNumero N>
    static void IsPositive(N Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        // Zero is neither positive nor negative here, so it fails both this check and IsNegative.
        if (!(Value > 0)) Falha(ComValor(ValueDescr, Texto(Value)), "Must be positive", MethodName);
    }
    template <CheckNumero N>
    static void IsNegative(N Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        if (!(Value < 0)) Falha(ComValor(ValueDescr, Texto(Value)), "Must be negative", MethodName);
    }
    template <CheckNumero N>
    static void IsZero(N Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        // A double of -0.0 compares equal to 0 and passes.
        if (!(Value == 0)) Falha(ComValor(ValueDescr, Texto(Value)), "Must be equal to zero", MethodName);
    }
    template <CheckNumero N>
    static void IsNotZero(N Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        // NaN differs from zero, so it passes this check, although it fails the other three sign
        // checks.
        if (!(Value != 0)) Falha(ComValor(ValueDescr, Texto(Value)), "Must not be equal to zero", MethodName);
    }

    // Only the pointer is looked at; the object behind it is not touched.
    static void IsAssigned(const void* Value, const QString& ValueDescr = {}, const QString& MethodName = {});
    static void IsNotAssigned(const void* Value, const QString& ValueDescr = {}, const QString& MethodName = {});
    static void IsSameInstance(const void* Value, const void* ComparisonValue, const QString& ValueDescr = {},
                               const QString& ComparisonValueDescr = {}, const QString& MethodName = {});
    // Two null pointers are equal and therefore fail this check.
    static void IsNotSameInstance(const void* Value, const void* ComparisonValue, const QString& ValueDescr = {},
                                  const QString& ComparisonValueDescr = {}, const QString& MethodName = {});

    // Class checks on polymorphic objects: IsDescendantOf<TBase>(obj, ...).
    // A null object fails IsDescendantOf and passes IsNotDescendantOf. The
    // instance checks need an object: a null one fails as IsAssigned does.
    template <class TClasse, class T>
    static void IsDescendantOf(const T* Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        // dynamic_cast yields null both for a null object and for one of an unrelated class, so
        // the two fail alike. An object whose class is TClasse itself passes, as it does not have
        // to be a derived one.
        if (dynamic_cast<const TClasse*>(Value) == nullptr)
            Falha(ValueDescr, "Must be a descendant of " + NomeDeClasse(typeid(TClasse)), MethodName);
    }
    template <class TClasse, class T>
    static void IsNotDescendantOf(const T* Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        // The cast gives a non-null result only for a non-null object, so typeid can dereference
        // Value in the message. It names the object's run-time class, not the pointer's declared
        // one.
        if (dynamic_cast<const TClasse*>(Value) != nullptr)
            Falha(ComValor(ValueDescr, NomeDeClasse(typeid(*Value))),
                  "Must not be a descendant of " + NomeDeClasse(typeid(TClasse)), MethodName);
    }
    template <class TClasse, class T>
    static void IsInstanceOf(const T* Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        // This has to come before the typeid below, which throws std::bad_typeid when a null
        // pointer to a polymorphic class is dereferenced; the caller would then not get an
        // EmtCheckFailed.
        IsAssigned(Value, ValueDescr, MethodName);
        // The classes must match exactly. With B derived from A, an object of class B fails
        // IsInstanceOf<A> but passes IsDescendantOf<A>. If T has no virtual functions, typeid sees
        // only the declared type.
        if (typeid(*Value) != typeid(TClasse))
            Falha(ComValor(ValueDescr, NomeDeClasse(typeid(*Value))),
                  "Must be an instance of " + NomeDeClasse(typeid(TClasse)), MethodName);
    }
    template <class TClasse, class T>
    static void IsNotInstanceOf(const T* Value, const QString& ValueDescr = {}, const QString& MethodName = {}) {
        IsAssigned(Value, ValueDescr, MethodName);
        // An object of a class derived from TClasse passes, because only the exact class is
        // refused.
        if (typeid(*Value) == typeid(TClasse))
            Falha(ComValor(ValueDescr, NomeDeClasse(typeid(*Value))),
                  "Must not be an instance of " + NomeDeClasse(typeid(TClasse)), MethodName);
    }

    // A null QString counts as empty, while one holding only spaces does not, since nothing is
    // trimmed.
    static void IsEmpty(const QString& Value, const QString& ValueDescr = {}, const QString& MethodName = {});
    static void IsNotEmpty(const QString& Value, const QString& ValueDescr = {}, const QString& MethodName = {});

    // The name must not be empty (checked first, as "Filename" of
    // "TmtCheck.FileExists") and must name an existing file.
    static void FileExists(const QString& FileName, const QString& FilenameDescr = {}, const QString& MethodName = {});

private:
    // The attribute promises that control does not return, and returning would be undefined
    // behaviour, so every path through these three builders has to end in a throw.
    [[noreturn]] static void Falha(const QString& parteValor, const QString& teste, const QString& MethodName);
    [[noreturn]] static void FalhaComparacao(const QString& valor, const char* teste, const QString& comparacao,
                                             const QString& ValueDescr, const QString& ComparisonValueDescr,
                                             const QString& MethodName);
    [[noreturn]] static void FalhaIntervalo(const QString& valor, const char* teste, const QString& baixo,
                                            const QString& alto, const QString& ValueDescr,
                                            const QString& LowComparisonValueDescr,
                                            const QString& HighComparisonValueDescr, const QString& MethodName);
    // The description, " (", the value, ")".
    static QString ComValor(const QString& descricao, const QString& valor);
    // An integer in decimal; a double in general format with at most 15
    // significant digits and the process's decimal separator.
    static QString Texto(int valor);
    // The templates pick between the two overloads by N. Admitting a further type such as long to
    // CheckNumero needs an overload of its own, as converting it to int or to double would be
    // ambiguous.
    static QString Texto(double valor);
    static QString NomeDeClasse(const std::type_info& tipo);
};

}  // namespace dados
