#pragma once

#include <QString>

namespace dados {

// A text property of fixed width: it holds 8-bit characters (one QChar per
// byte, as QString::fromLatin1 builds them) and keeps at most Largura of them.
// Setting a longer value keeps its first Largura characters; a character that
// has no 8-bit form becomes '?'.
template <int Largura>
class TTextoFixo {
public:
    const QString& valor() const { return m_valor; }
    void define(const QString& valor) { m_valor = QString::fromLatin1(valor.left(Largura).toLatin1()); }

private:
    QString m_valor;
};

}  // namespace dados
