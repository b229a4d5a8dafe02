#pragma once

#include <QString>
#include <QStringList>

namespace console {

struct TPerfil;

// The two groups of permissions handed to the outside new-protocol
// programmer: what its monitor mode may do, and what its programming mode may.
enum class TGrupoPermissao { Monitorar, Programador };

// The rights editor's three strings while the operator edits them. A right
// is granted or refused by its character of the access string; each group of
// permissions is governed by a right (28 the monitor group, 30 the
// programmer group): while that right is refused the group's boxes are off
// and their characters "F". Empty strings start as every right granted.
class TEdicaoAcessos {
public:
    static constexpr int DireitoMonitorar = 28;
    static constexpr int DireitoProgramador = 30;

    TEdicaoAcessos(const QString& acesso, const QString& permissaoProgramador, const QString& permissaoMonitorar);

    // A profile's strings as the editor starts from them: a profile whose
    // programmer string is empty (made before those columns existed) grants
    // both groups everything.
    static TEdicaoAcessos DoPerfil(const TPerfil& perfil);

    // The captions of a group's boxes; box i is character i of its string.
    static const QStringList& Permissoes(TGrupoPermissao grupo);

    bool Concedido(int direito) const;
    // Grants a refused right or refuses a granted one.
    void Alterna(int direito);

    // A group's boxes can be changed only while its right is granted.
    bool GrupoHabilitado(TGrupoPermissao grupo) const;
    bool Permissao(TGrupoPermissao grupo, int indice) const;
    void DefinePermissao(TGrupoPermissao grupo, int indice, bool concedida);

    // Every right granted and every box ticked, or every right refused and
    // every box off.
    void LiberarTodos();
    void BloquearTodos();

    const QString& StringAcesso() const { return m_acesso; }
    const QString& StringPermissaoProgramador() const { return m_programador; }
    const QString& StringPermissaoMonitorar() const { return m_monitorar; }

private:
    QString& texto(TGrupoPermissao grupo);
    const QString& texto(TGrupoPermissao grupo) const;
    void define(int direito, bool concedido);
    void aplicaGrupos();

    QString m_acesso;
    QString m_programador;
    QString m_monitorar;
};

}  // namespace console
