/*
 * Pads the string once at construction, so Concede only compares one character; a text longer than
 * 32 characters is kept whole, and any negative tag is granted.
 */
#include "console/DireitosAcesso.h"

namespace console {

namespace {
constexpr int TamanhoPreenchido = 32;
}

QString DireitosAcesso::Todos() { return QString(NumeroDeDireitos, 'T'); }

QString DireitosAcesso::Nenhum() { return QString(NumeroDeDireitos, 'F'); }

DireitosAcesso::DireitosAcesso(const QString& texto) : m_texto(texto.leftJustified(TamanhoPreenchido, 'F')) {}

bool DireitosAcesso::Concede(int tag) const {
    if (tag < 0) return true;
    return tag < m_texto.size() && m_texto[tag] == 'T';
}

}  // namespace console
