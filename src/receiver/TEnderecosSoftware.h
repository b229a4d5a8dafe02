#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace rx {

// The addresses from which a software client may announce itself on the
// device port: the console ('<') and a replica client ('Y') may then command
// the devices, so not everyone who can reach the port may do it. The setting
// is config.ini's ENDERECOS_SOFTWARE, a comma-separated list of IPv4
// addresses; without it, the loopback addresses (127.0.0.0/8) and the
// machine's own addresses, since the console runs beside the receiver.
class TEnderecosSoftware {
public:
    explicit TEnderecosSoftware(const QString& lista = {});

    // Whether a peer (dotted IPv4 text) may announce itself.
    bool Permite(const QString& endereco) const;
    // The entries of the setting that are no IPv4 address (ignored).
    const QStringList& Invalidos() const { return m_invalidos; }

private:
    bool m_padrao = true;
    QSet<quint32> m_enderecos;
    QStringList m_invalidos;
};

}  // namespace rx
