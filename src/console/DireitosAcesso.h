#pragma once

#include <QString>

namespace console {

// An access string read as rights: character i is "T" when right i is
// granted. A short string is padded with "F" to 32 characters, so a right the
// string does not reach is refused; anything but "T" refuses. Tag -1 marks
// what no right guards.
class DireitosAcesso {
public:
    static constexpr int NumeroDeDireitos = 31;
    static constexpr int SemDireito = -1;

    // The rights that guard the tool pages.
    enum Direito { Relatorio = 23, Usuarios = 24, PerfisDeUsuarios = 25 };

    static QString Todos();   // every right granted
    static QString Nenhum();  // every right refused

    explicit DireitosAcesso(const QString& texto);

    bool Concede(int tag) const;

private:
    QString m_texto;
};

}  // namespace console
