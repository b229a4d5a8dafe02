#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace dados {

// The rows of a query held in memory, with fields by column name (matched
// without regard to case). Reading a column the result does not have is an
// error, so a mapping that names a missing column fails loudly.
class TClientDataSet {
public:
    TClientDataSet() = default;
    TClientDataSet(QStringList campos, QList<QVariantList> linhas);

    int RecordCount() const { return static_cast<int>(m_linhas.size()); }
    bool IsEmpty() const { return m_linhas.isEmpty(); }
    const QStringList& Campos() const { return m_campos; }
    bool TemCampo(const QString& campo) const { return indice(campo) >= 0; }

    QVariant Valor(int linha, const QString& campo) const;
    QString Texto(int linha, const QString& campo) const;  // null reads as ""
    int Inteiro(int linha, const QString& campo) const;    // null or not a number reads as 0
    bool Flag(int linha, const QString& campo) const;      // true only for "T"

private:
    int indice(const QString& campo) const;

    QStringList m_campos;
    QList<QVariantList> m_linhas;
};

class ECampoInexistente : public std::runtime_error {
public:
    explicit ECampoInexistente(const QString& campo)
        : std::runtime_error("Field '" + campo.toStdString() + "' not found") {}
};

}  // namespace dados
