/*
 * Decides whether a peer's address may announce a software client. The constructor sorts the
 * setting once into addresses and invalid entries; Permite then compares IPv4 addresses as
 * numbers, not as text.
 */
#include "receiver/TEnderecosSoftware.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <optional>

namespace rx {

namespace {

// An IPv4-mapped IPv6 address converts too; the constructor refuses that form in the setting by
// its colon.
std::optional<quint32> ipv4(const QString& texto) {
    QHostAddress endereco;
    if (!endereco.setAddress(texto.trimmed())) return std::nullopt;
    bool ok = false;
    const quint32 valor = endereco.toIPv4Address(&ok);
    return ok ? std::optional<quint32>(valor) : std::nullopt;
}

bool ehLoopback(quint32 valor) { return (valor >> 24) == 127; }

// The machine's addresses are read at each check: they may change while the
// receiver runs, and announcements are rare.
bool ehDaMaquina(quint32 valor) {
    for (const QHostAddress& endereco : QNetworkInterface::allAddresses()) {
        bool ok = false;
        // A failed conversion gives 0, so ok keeps an IPv6 address from matching that value.
        if (endereco.toIPv4Address(&ok) == valor && ok) return true;
    }
    return false;
}

}  // namespace

TEnderecosSoftware::TEnderecosSoftware(const QString& lista) {
    for (const QString& item : lista.split(',', Qt::SkipEmptyParts)) {
        if (item.trimmed().isEmpty()) continue;
        // One entry, even an invalid one, ends the default: a list with only invalid entries
        // permits nobody.
        m_padrao = false;
        if (const auto valor = ipv4(item); valor && !item.contains(':'))
            m_enderecos.insert(*valor);
        else
            m_invalidos << item.trimmed();
    }
}

bool TEnderecosSoftware::Permite(const QString& endereco) const {
    const auto valor = ipv4(endereco);
    if (!valor) return false;
    if (!m_padrao) return m_enderecos.contains(*valor);
    return ehLoopback(*valor) || ehDaMaquina(*valor);
}

}  // namespace rx
