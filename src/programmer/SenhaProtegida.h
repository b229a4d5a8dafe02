#pragma once

#include <QString>

namespace programador {

// The one-way form in which the programmer stores its users' passwords and
// secret answers: a salted PBKDF2-SHA256 hash that names its own parameters,
// "$pbkdf2-sha256$<iterations>$<salt>$<hash>" with salt and hash in base64
// (about 95 characters). The count travels with the value, so a later build
// can raise it without making older values unreadable.
inline constexpr int kIteracoesSenha = 100000;

// A new stored form of `digitado`, with a fresh random salt.
QString ProtegeSenha(const QString& digitado, int iteracoes = kIteracoesSenha);

// Whether `guardado` is in the stored form (else it is an older plain value).
bool EstaProtegida(const QString& guardado);

// Whether `digitado` matches `guardado`: by its hash when the stored value is
// in the stored form (compared in constant time), else as it stands.
bool ConfereSenha(const QString& guardado, const QString& digitado);

}  // namespace programador
