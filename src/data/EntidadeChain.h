#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <type_traits>

#include "data/TAcessoBD.h"
#include "data/TDao.h"
#include "data/TSingleton.h"
#include "data/TTabela.h"

namespace dados {

// The access chain of an entity: the callers hold an action, which hands each
// operation to a service, which hands it to the entity's data-access object;
// that one turns the entity into statements for its one table, through the
// table's column description (TTabela). The action and the service add
// nothing of their own, so they are written once here; each entity declares
// only its data-access class, deriving from TEntidadeDao, with its further
// operations, which callers reach through the action with "->".
//
// getInstance() of each layer is the chain of the main thread, on
// TAcessoBD::getInstance(). A thread that owns a connection makes a chain of
// its own on its access object: TDispositivoAction dispositivos(acesso), or
// just the data-access object, TDispositivoDao dao(acesso).

// Base of an entity's data-access class. Derived is the concrete class,
// Tabela the column description of its table.
template <class Derived, const auto& Tabela>
class TEntidadeDao : public TSingleton<Derived> {
    using Base = TSingleton<Derived>;

public:
    using Entidade = typename std::remove_cvref_t<decltype(Tabela)>::Entidade;
    using Coluna = typename std::remove_cvref_t<decltype(Tabela)>::Coluna;
    using E = Entidade;

    // The main thread's (made by getInstance()).
    explicit TEntidadeDao(typename Base::PrivateCreate) : Dao(Tabela.Nome()) {}
    // On a thread's own access object.
    explicit TEntidadeDao(TAcessoBD& acesso) : Dao(Tabela.Nome(), acesso) {}

    // Inserts the whole row (nothing for a one-row table, whose row ships
    // with the database).
    void criar(const E& e) {
        if (!Tabela.umaLinha) Dao.criar(Tabela.Nomes(Linha()), Tabela.Valores(e, Linha()));
    }
    // Writes every column of the row with e's key (of every row of a one-row table).
    void atualizar(const E& e) { atualizarColunas(e, Linha()); }
    // Writes only these columns of that row: another program may have just
    // changed the others. Answers the number of rows written.
    int atualizarColunas(const E& e, const QList<Coluna>& colunas) {
        return atualizarOnde(e, colunas, Tabela.umaLinha ? QVariant() : Tabela.Valor(e, Tabela.Chave()));
    }
    // Writes only these columns of the row with e's key as a grouped write
    // (see TAcessoBD::EscreveEmGrupo); -1 when it waits in its group,
    // otherwise the number of rows written.
    int atualizarColunasEmGrupo(const E& e, const QList<Coluna>& colunas) {
        if (Tabela.umaLinha || colunas.isEmpty() || !Dao.Acesso().EscritasEmGrupo())
            return atualizarColunas(e, colunas);
        Dao.atualizarEmGrupo(Tabela.Nomes(colunas), Tabela.Valores(e, colunas), Tabela.Nome(Tabela.Chave()),
                             Tabela.Valor(e, Tabela.Chave()));
        return -1;
    }
    void apagar(const QString& id) {
        if (!Tabela.umaLinha) Dao.apagar(condicaoChave(), {id});
    }

    // Fills e from the row with key id (the first row of a one-row table);
    // answers false, leaving e untouched, when there is no such row.
    bool lerPorId(const QString& id, E& e) {
        const TClientDataSet linhas = Tabela.umaLinha ? Dao.lerPorId({}) : Dao.lerPorId(condicaoChave(), {id});
        if (linhas.IsEmpty()) return false;
        Tabela.Carrega(linhas, 0, e);
        return true;
    }
    std::optional<E> lerPorId(const QString& id) {
        E e{};
        if (!lerPorId(id, e)) return std::nullopt;
        return e;
    }

    static const auto& Colunas() { return Tabela; }
    Derived& DaoDaEntidade() { return static_cast<Derived&>(*this); }

protected:
    // The whole row's columns.
    static const QList<Coluna>& Linha() {
        static const QList<Coluna> linha = Tabela.Conjunto(TodaLinha);
        return linha;
    }
    // Writes these columns of e into the row whose key is chave.
    int atualizarOnde(const E& e, const QList<Coluna>& colunas, const QVariant& chave) {
        if (colunas.isEmpty()) return 0;
        const QStringList nomes = Tabela.Nomes(colunas);
        const QVariantList valores = Tabela.Valores(e, colunas);
        if (Tabela.umaLinha) return Dao.atualizar(nomes, valores);
        return Dao.atualizar(nomes, valores, condicaoChave(), {chave});
    }
    static QString condicaoChave() { return Tabela.Nome(Tabela.Chave()) + " = ?"; }

    TDao Dao;
};

// The data-access class of a table that needs no operation of its own.
template <const auto& Tabela>
class TDaoDaTabela : public TEntidadeDao<TDaoDaTabela<Tabela>, Tabela> {
public:
    using TEntidadeDao<TDaoDaTabela<Tabela>, Tabela>::TEntidadeDao;
};

// One layer of the chain above the data-access object: hands every operation
// to the layer below, which is that layer's main-thread singleton, or a layer
// of its own when this one was made on a thread's access object.
template <class Self, class Abaixo>
class TCamada : public TSingleton<Self> {
    using Base = TSingleton<Self>;

public:
    using Entidade = typename Abaixo::Entidade;
    using E = Entidade;

    TCamada() { throw EAcessoDireto(); }
    explicit TCamada(typename Base::PrivateCreate) {}
    explicit TCamada(TAcessoBD& acesso) : m_propria(std::make_unique<Abaixo>(acesso)) {}

    void criar(const E& e) { abaixo().criar(e); }
    void atualizar(const E& e) { abaixo().atualizar(e); }
    void apagar(const QString& id) { abaixo().apagar(id); }
    bool lerPorId(const QString& id, E& e) { return abaixo().lerPorId(id, e); }
    std::optional<E> lerPorId(const QString& id) { return abaixo().lerPorId(id); }
    // The entity's further operations.
    auto* operator->() { return &DaoDaEntidade(); }
    auto& DaoDaEntidade() { return abaixo().DaoDaEntidade(); }

    // Releases this layer and the ones below it.
    static void FreeInstance() {
        Base::FreeInstance();
        Abaixo::FreeInstance();
    }

private:
    Abaixo& abaixo() { return m_propria ? *m_propria : Abaixo::getInstance(); }

    std::unique_ptr<Abaixo> m_propria;  // none: the main thread's
};

template <class DaoT>
class TService : public TCamada<TService<DaoT>, DaoT> {
public:
    using TCamada<TService<DaoT>, DaoT>::TCamada;
};

template <class DaoT>
class TAction : public TCamada<TAction<DaoT>, TService<DaoT>> {
public:
    using TCamada<TAction<DaoT>, TService<DaoT>>::TCamada;
};

}  // namespace dados
