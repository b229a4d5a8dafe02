/*
 * Holds the argument checks that are not templates, together with the message builders that the
 * templates in the header also call. A check whose condition does not hold passes its texts to
 * Falha, either directly or through FalhaComparacao or FalhaIntervalo, which first attach the
 * values to their descriptions. Falha is the one place in the class that throws EmtCheckFailed, so
 * control does not come back from a failed check. Nothing is kept between calls.
 */
#include "data/TmtCheck.h"

#include <cxxabi.h>

#include <QFileInfo>
#include <QLocale>
#include <cstdlib>

namespace dados {

// The base class receives the message as UTF-8 for what(), while m_mensagem keeps the QString
// itself, so message() needs no conversion back.
EmtCheckFailed::EmtCheckFailed(const QString& mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}

// With "Porta (0)", "Must be positive" and "Abre" the message is "Abre : Porta (0) failed test :
// Must be positive". An empty method name drops the " : " as well.
void TmtCheck::Falha(const QString& parteValor, const QString& teste, const QString& MethodName) {
    QString mensagem;
    if (!MethodName.isEmpty()) mensagem = MethodName + " : ";
    // The substitute name appears only for checks that pass the bare description. A text from
    // ComValor holds at least the brackets and is never empty, so an undescribed 0 is reported as
    // " (0)".
    mensagem += parteValor.isEmpty() ? QStringLiteral("Unnamed Value") : parteValor;
    mensagem += " failed test : " + teste;
    throw EmtCheckFailed(mensagem);
}

// The test text must end in a space, because the second value is joined straight to it: 3 against
// 5, described as "a" and "b", gives "a (3) failed test : Must be equal to b (5)".
void TmtCheck::FalhaComparacao(const QString& valor, const char* teste, const QString& comparacao,
                               const QString& ValueDescr, const QString& ComparisonValueDescr,
                               const QString& MethodName) {
    Falha(ComValor(ValueDescr, valor), teste + ComValor(ComparisonValueDescr, comparacao), MethodName);
}

void TmtCheck::FalhaIntervalo(const QString& valor, const char* teste, const QString& baixo, const QString& alto,
                              const QString& ValueDescr, const QString& LowComparisonValueDescr,
                              const QString& HighComparisonValueDescr, const QString& MethodName) {
    Falha(ComValor(ValueDescr, valor),
          teste + ComValor(LowComparisonValueDescr, baixo) + " and " + ComValor(HighComparisonValueDescr, alto),
          MethodName);
}

QString TmtCheck::ComValor(const QString& descricao, const QString& valor) { return descricao + " (" + valor + ")"; }

QString TmtCheck::Texto(int valor) { return QString::number(valor); }

// Fifteen digits can hide the difference that made a check fail: 0.1 + 0.2 and 0.3 are unequal
// doubles, yet both are shown as 0.3.
QString TmtCheck::Texto(double valor) {
    QLocale local;
    // Without these options a locale could write 1234567 with group separators and 1e-7 as 1e-07.
    local.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::OmitLeadingZeroInExponent);
    return local.toString(valor, 'g', 15);
}

QString TmtCheck::NomeDeClasse(const std::type_info& tipo) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &estado);
    // When demangling fails, the raw name from type_info is used. The text is copied into the
    // QString here, before the buffer is released.
    const QString resultado = QString::fromLatin1(estado == 0 ? nome : tipo.name());
    // __cxa_demangle allocates its result with malloc, so the caller has to free it; after a
    // failure the pointer is null and free does nothing.
    std::free(nome);
    return resultado;
}

void TmtCheck::IsTrue(bool Value, const QString& ValueDescr, const QString& MethodName) {
    if (!Value) Falha(ValueDescr, "Must be True", MethodName);
}

void TmtCheck::IsFalse(bool Value, const QString& ValueDescr, const QString& MethodName) {
    if (Value) Falha(ValueDescr, "Must be False", MethodName);
}

void TmtCheck::IntEquals(int Value, int ComparisonValue, const QString& ValueDescr, const QString& ComparisonValueDescr,
                         const QString& MethodName) {
    if (Value != ComparisonValue)
        FalhaComparacao(Texto(Value), "Must be equal to ", Texto(ComparisonValue), ValueDescr, ComparisonValueDescr,
                        MethodName);
}

void TmtCheck::IntNotEquals(int Value, int ComparisonValue, const QString& ValueDescr,
                            const QString& ComparisonValueDescr, const QString& MethodName) {
    if (Value == ComparisonValue)
        FalhaComparacao(Texto(Value), "Must not be equal to ", Texto(ComparisonValue), ValueDescr, ComparisonValueDescr,
                        MethodName);
}

// NaN equals nothing, itself included, so a NaN on either side fails here and passes
// DoubleNotEquals.
void TmtCheck::DoubleEquals(double Value, double ComparisonValue, const QString& ValueDescr,
                            const QString& ComparisonValueDescr, const QString& MethodName) {
    if (Value != ComparisonValue)
        FalhaComparacao(Texto(Value), "Must be equal to ", Texto(ComparisonValue), ValueDescr, ComparisonValueDescr,
                        MethodName);
}

void TmtCheck::DoubleNotEquals(double Value, double ComparisonValue, const QString& ValueDescr,
                               const QString& ComparisonValueDescr, const QString& MethodName) {
    if (Value == ComparisonValue)
        FalhaComparacao(Texto(Value), "Must not be equal to ", Texto(ComparisonValue), ValueDescr, ComparisonValueDescr,
                        MethodName);
}

void TmtCheck::IsAssigned(const void* Value, const QString& ValueDescr, const QString& MethodName) {
    if (Value == nullptr) Falha(ValueDescr, "Must be Assigned", MethodName);
}

void TmtCheck::IsNotAssigned(const void* Value, const QString& ValueDescr, const QString& MethodName) {
    if (Value != nullptr) Falha(ValueDescr, "Must not be Assigned", MethodName);
}

// Only addresses are compared, so two null pointers count as the same instance.
void TmtCheck::IsSameInstance(const void* Value, const void* ComparisonValue, const QString& ValueDescr,
                              const QString& ComparisonValueDescr, const QString& MethodName) {
    if (Value != ComparisonValue) Falha(ValueDescr, "Must be the same instance as " + ComparisonValueDescr, MethodName);
}

void TmtCheck::IsNotSameInstance(const void* Value, const void* ComparisonValue, const QString& ValueDescr,
                                 const QString& ComparisonValueDescr, const QString& MethodName) {
    if (Value == ComparisonValue)
        Falha(ValueDescr, "Must not be the same instance as " + ComparisonValueDescr, MethodName);
}

void TmtCheck::IsEmpty(const QString& Value, const QString& ValueDescr, const QString& MethodName) {
    if (!Value.isEmpty()) Falha(ValueDescr, "Must be an empty String", MethodName);
}

void TmtCheck::IsNotEmpty(const QString& Value, const QString& ValueDescr, const QString& MethodName) {
    if (Value.isEmpty()) Falha(ValueDescr, "Must not be an empty String", MethodName);
}

void TmtCheck::FileExists(const QString& FileName, const QString& FilenameDescr, const QString& MethodName) {
    IsNotEmpty(FileName, "Filename", "TmtCheck.FileExists");
    // isFile is false for a directory, so an existing directory fails just as a missing name does.
    if (!QFileInfo(FileName).isFile()) Falha(FilenameDescr, "File must exist", MethodName);
}

}  // namespace dados
