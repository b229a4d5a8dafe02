#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace console {

// A pick list of the report's filter page: its entries, each ticked or not,
// and the rule of what its "Adicionar" adds and when it may.
//
// Accounts and zones/users add the typed text left-padded with '0' to the
// entry width, when that entry is new and the list's switch is ticked (an
// empty text adds "0000" or "000"). External events add the qualifier digit
// followed by the number as typed, when the number has all its digits and the
// entry is new. The account list keeps its entries sorted.
class TListaFiltro {
public:
    enum class TTipo { Contas, ZonasUsuarios, EventosExternos };
    struct TEntrada {
        QString texto;
        bool marcada = true;
    };

    explicit TListaFiltro(TTipo tipo) : m_tipo(tipo) {}

    // The widest text of the list's edit.
    int LarguraDaEdicao() const;
    // The entry that "Adicionar" would add; qualificador only for external events ('1' or '3').
    QString Entrada(const QString& digitado, QChar qualificador = {}) const;
    bool PodeAdicionar(const QString& digitado, bool chaveMarcada, QChar qualificador = {}) const;
    // Adds the entry, ticked (unless the list holds it already); answers its row.
    int Adiciona(const QString& entrada);
    // Adds unticked entries (the device accounts at the page's start).
    void AdicionaDesmarcadas(const QStringList& entradas);

    void MarcaTodas(bool marcada);
    void Marca(int linha, bool marcada) { m_entradas[linha].marcada = marcada; }
    void Limpa() { m_entradas.clear(); }
    bool Contem(const QString& entrada) const;
    QStringList Marcadas() const;
    bool AlgumaMarcada() const { return !Marcadas().isEmpty(); }
    const QList<TEntrada>& Entradas() const { return m_entradas; }

private:
    TTipo m_tipo;
    QList<TEntrada> m_entradas;
};

// The account edit's key filter: Backspace, '0' to '?', 'A' to 'Z' and 'a' to 'z'.
bool TeclaDeContaAceita(QChar tecla);

}  // namespace console
