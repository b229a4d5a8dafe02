#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "data/AcessoBD.h"
#include "data/Singleton.h"

// The access chain of an entity: the callers hold an action singleton, which
// hands each operation to a service singleton, which hands it to the entity's
// data-access singleton; that one turns the entity into statements for its one
// table. The action and the service add nothing of their own, so they are
// written once here; each entity writes only its data-access class, deriving
// from TEntidadeDao, and its further reads, which callers reach through the
// action with "->".

// Base of an entity's data-access class. Derived is the concrete class (a
// singleton), E the entity. Derived provides:
//   QVariantList preencheParametros(const E&) const  - one value per column of ListaCampos
//   void carrega(const TClientDataSet&, int linha, E&) const - the mapped columns into E
//   static E novaEntidade()                          - the entity a read creates
template <class Derived, class E>
class TEntidadeDao : public TSingleton<Derived> {
public:
    using Entidade = E;

    void criar(const E& e) {
        if (!m_umaLinha) Dao.criar(ListaCampos, self().preencheParametros(e));
    }

    // Writes every column; the row is the one with e's key (the whole table
    // for a one-row table).
    void atualizar(const E& e) {
        const QVariantList valores = self().preencheParametros(e);
        if (m_umaLinha)
            Dao.atualizar(ListaCampos, valores);
        else
            Dao.atualizar(ListaCampos, valores, condicaoChave(), {valores.first()});
    }

    void apagar(const QString& id) {
        if (!m_umaLinha) Dao.apagar(condicaoChave(), {id});
    }

    // Fills e from the row with key id; answers false, leaving e untouched,
    // when there is no such row.
    bool lerPorId(const QString& id, E& e) {
        const TClientDataSet linhas = m_umaLinha ? Dao.lerPorId({}) : Dao.lerPorId(condicaoChave(), {id});
        if (linhas.IsEmpty()) return false;
        self().carrega(linhas, 0, e);
        return true;
    }

    std::optional<E> lerPorId(const QString& id) {
        E e = Derived::novaEntidade();
        if (!lerPorId(id, e)) return std::nullopt;
        return e;
    }

    const QStringList& Campos() const { return ListaCampos; }
    TDao& dao() { return Dao; }

protected:
    TEntidadeDao(const QString& tabela, QStringList campos, bool umaLinha = false)
        : Dao(tabela), ListaCampos(std::move(campos)), m_umaLinha(umaLinha) {}

    QString condicaoChave() const { return ListaCampos.first() + " = ?"; }

    TDao Dao;
    QStringList ListaCampos;  // the key column first

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    bool m_umaLinha;
};

template <class DaoT>
class TService : public TSingleton<TService<DaoT>> {
    using Base = TSingleton<TService<DaoT>>;

public:
    using E = typename DaoT::Entidade;

    TService() { throw EAcessoDireto(); }
    explicit TService(typename Base::PrivateCreate) {}

    void criar(const E& e) { DaoT::getInstance().criar(e); }
    void atualizar(const E& e) { DaoT::getInstance().atualizar(e); }
    void apagar(const QString& id) { DaoT::getInstance().apagar(id); }
    bool lerPorId(const QString& id, E& e) { return DaoT::getInstance().lerPorId(id, e); }
    std::optional<E> lerPorId(const QString& id) { return DaoT::getInstance().lerPorId(id); }
    DaoT* operator->() { return &DaoT::getInstance(); }

    // Releases this layer and the ones below it.
    static void FreeInstance() {
        Base::FreeInstance();
        DaoT::FreeInstance();
    }
};

template <class DaoT>
class TAction : public TSingleton<TAction<DaoT>> {
    using Base = TSingleton<TAction<DaoT>>;
    using Servico = TService<DaoT>;

public:
    using E = typename DaoT::Entidade;

    TAction() { throw EAcessoDireto(); }
    explicit TAction(typename Base::PrivateCreate) {}

    void criar(const E& e) { Servico::getInstance().criar(e); }
    void atualizar(const E& e) { Servico::getInstance().atualizar(e); }
    void apagar(const QString& id) { Servico::getInstance().apagar(id); }
    bool lerPorId(const QString& id, E& e) { return Servico::getInstance().lerPorId(id, e); }
    std::optional<E> lerPorId(const QString& id) { return Servico::getInstance().lerPorId(id); }
    // The entity's further operations.
    DaoT* operator->() { return Servico::getInstance().operator->(); }

    // Releases the whole chain.
    static void FreeInstance() {
        Base::FreeInstance();
        Servico::FreeInstance();
    }
};
