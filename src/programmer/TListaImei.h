#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace dados {
class TAcessoBD;
}

namespace programador {

// The device list's first line: a new client without an IMEI.
inline const QString kImeiVazio = QStringLiteral("IMEI VAZIO ...");

// The lines of the device list from the receiver's answer ("KRV", 0xDD, then
// entries each introduced by '#': an IMEI, a blank and further text).
// kImeiVazio comes first; an entry follows, its blanks shown as " - ", only
// when temCliente is false for its IMEI (the text before its first blank,
// the whole entry without one). Text before the first '#' and empty entries
// are left out.
QStringList EntradasListaImei(const QString& resposta, const std::function<bool(const QString& imei)>& temCliente);

// The receiver's device list as the "Novo" of a panel offers it: the
// devices that no client record of KRV_PAINEL names by COM_IMEI yet.
class TListaImei {
public:
    explicit TListaImei(dados::TAcessoBD& acesso) : m_acesso(acesso) {}

    QStringList Preenche(const QString& resposta);
    // Whether a client record has this COM_IMEI (exact, the IMEI bound).
    bool TemCliente(const QString& imei);

private:
    dados::TAcessoBD& m_acesso;
};

}  // namespace programador
