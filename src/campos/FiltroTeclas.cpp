/*
 * Decides which characters a field takes and gives the text in its stored form. Filtra puts each
 * character through Aceita, so one refused character rejects the whole text; an empty text passes
 * and comes back empty, not as nullopt.
 */
#include "campos/FiltroTeclas.h"

namespace campos {

namespace {

bool EhLetraOuDigito(char16_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Plain range tests admit ASCII digits only, where QChar::isDigit would also take digits of other
// scripts.
bool EhDigito(char16_t c) { return c >= '0' && c <= '9'; }

bool EhHex(char16_t c, char16_t primeiraLetra) {
    // Adding 32 turns an ASCII capital into its small letter: with 'B' the ranges are B-F and b-f,
    // so 'A' and 'a' are both refused.
    return EhDigito(c) || (c >= primeiraLetra && c <= 'F') || (c >= primeiraLetra + 32 && c <= 'f');
}

}  // namespace

bool Aceita(EFiltro filtro, QChar caractere) {
    const char16_t c = caractere.unicode();
    switch (filtro) {
        case EFiltro::Livre: return c != 0x00 && c < 0xFF;  // a single byte, and not the fill
        case EFiltro::Nome: return EhLetraOuDigito(c) || QStringLiteral(" -.@_").contains(caractere);
        case EFiltro::Endereco: return EhLetraOuDigito(c) || QStringLiteral("-.@_").contains(caractere);
        case EFiltro::Conta: return EhHex(c, 'A');
        case EFiltro::ContaSemA: return EhHex(c, 'B');
        case EFiltro::Fone: return EhDigito(c) || QStringLiteral("*#,").contains(caractere);
        case EFiltro::Digitos:
        case EFiltro::DigitosColar: return EhDigito(c);
    }
    return false;
}

std::optional<QString> Filtra(EFiltro filtro, const QString& texto) {
    for (QChar c : texto)
        if (!Aceita(filtro, c)) return std::nullopt;
    // Aceita lets small letters through for accounts, so "1b" is accepted here and returned as
    // "1B".
    const bool maiusculas = filtro == EFiltro::Conta || filtro == EFiltro::ContaSemA;
    return maiusculas ? texto.toUpper() : texto;
}

}  // namespace campos
