/*
 * Edits access rights and permission boxes as strings of "T" and "F", where a character's position
 * is the number of the right or box. The constructor fills in empty strings, and the caller reads
 * the three strings back once the edits are done. Changes to the rights end by reapplying the rule
 * that a group whose right is refused has its boxes off, except granting everything, which has
 * nothing to clear. Changes to a single box are checked against that same right first.
 */
#include "console/TEdicaoAcessos.h"

#include "console/DireitosAcesso.h"
#include "console/TPerfis.h"

namespace console {

namespace {

QString ouTodos(const QString& texto) { return texto.isEmpty() ? DireitosAcesso::Todos() : texto; }

// Writes "T" or "F" at a position, padding a short string with "F".
void escreve(QString& texto, int posicao, bool concedido) {
    // A short string grows just enough for the position to exist, since the next line indexes it
    // directly: position 4 in "TT" first gives "TTFFF".
    if (texto.size() <= posicao) texto = texto.leftJustified(posicao + 1, 'F');
    texto[posicao] = concedido ? 'T' : 'F';
}

int direitoDoGrupo(TGrupoPermissao grupo) {
    return grupo == TGrupoPermissao::Monitorar ? TEdicaoAcessos::DireitoMonitorar : TEdicaoAcessos::DireitoProgramador;
}

}  // namespace

// Applying the group rule here means the strings can differ from the ones passed in before any
// edit, when a stored box is "T" under a refused right.
TEdicaoAcessos::TEdicaoAcessos(const QString& acesso, const QString& permissaoProgramador,
                               const QString& permissaoMonitorar)
    : m_acesso(ouTodos(acesso)),
      m_programador(ouTodos(permissaoProgramador)),
      m_monitorar(ouTodos(permissaoMonitorar)) {
    aplicaGrupos();
}

TEdicaoAcessos TEdicaoAcessos::DoPerfil(const TPerfil& perfil) {
    // The programmer string alone decides: when it is empty, a stored monitor string is dropped
    // too, and the constructor fills in both.
    if (perfil.permissaoProgramador.isEmpty()) return {perfil.acesso, {}, {}};
    return {perfil.acesso, perfil.permissaoProgramador, perfil.permissaoMonitorar};
}

const QStringList& TEdicaoAcessos::Permissoes(TGrupoPermissao grupo) {
    static const QStringList monitorar{"Permissão armar central", "Permissão desarmar central", "Permissão acionar PGM",
                                       "Permissão inibir zona", "Permissão função download T520"};
    static const QStringList programador{"Permissão acessar aba Usuário"};
    return grupo == TGrupoPermissao::Monitorar ? monitorar : programador;
}

bool TEdicaoAcessos::Concedido(int direito) const { return DireitosAcesso(m_acesso).Concede(direito); }

// The group rule runs after the flip because the right may be 28 or 30. Refusing 28 overwrites the
// monitor boxes with "F", so granting it again leaves them off; the earlier ticks are not kept.
void TEdicaoAcessos::Alterna(int direito) {
    define(direito, !Concedido(direito));
    aplicaGrupos();
}

bool TEdicaoAcessos::GrupoHabilitado(TGrupoPermissao grupo) const { return Concedido(direitoDoGrupo(grupo)); }

bool TEdicaoAcessos::Permissao(TGrupoPermissao grupo, int indice) const {
    return DireitosAcesso(texto(grupo)).Concede(indice);
}

// An index outside the captions, or a group whose right is refused, leaves the string untouched.
void TEdicaoAcessos::DefinePermissao(TGrupoPermissao grupo, int indice, bool concedida) {
    if (indice < 0 || indice >= Permissoes(grupo).size() || !GrupoHabilitado(grupo)) return;
    escreve(texto(grupo), indice, concedida);
}

void TEdicaoAcessos::LiberarTodos() {
    for (int i = 0; i < DireitosAcesso::NumeroDeDireitos; ++i) define(i, true);
    // The boxes are written here because aplicaGrupos only clears boxes and never ticks them.
    for (TGrupoPermissao grupo : {TGrupoPermissao::Monitorar, TGrupoPermissao::Programador})
        for (int i = 0; i < Permissoes(grupo).size(); ++i) escreve(texto(grupo), i, true);
}

void TEdicaoAcessos::BloquearTodos() {
    for (int i = 0; i < DireitosAcesso::NumeroDeDireitos; ++i) define(i, false);
    aplicaGrupos();
}

QString& TEdicaoAcessos::texto(TGrupoPermissao grupo) {
    return grupo == TGrupoPermissao::Monitorar ? m_monitorar : m_programador;
}

const QString& TEdicaoAcessos::texto(TGrupoPermissao grupo) const {
    return grupo == TGrupoPermissao::Monitorar ? m_monitorar : m_programador;
}

void TEdicaoAcessos::define(int direito, bool concedido) {
    // A negative number is ignored; one past the end lengthens the string, with the gap refused.
    if (direito >= 0) escreve(m_acesso, direito, concedido);
}

// A group whose right is refused has its boxes off.
void TEdicaoAcessos::aplicaGrupos() {
    // Only characters that have a caption are cleared; whatever follows them in a longer string
    // stays.
    for (TGrupoPermissao grupo : {TGrupoPermissao::Monitorar, TGrupoPermissao::Programador})
        if (!GrupoHabilitado(grupo))
            for (int i = 0; i < Permissoes(grupo).size(); ++i) escreve(texto(grupo), i, false);
}

}  // namespace console
