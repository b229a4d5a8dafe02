#pragma once

#include <QString>

namespace console {

// How the console's logic speaks to the operator: the windows show these as
// message boxes; tests record them.
class IMensagens {
public:
    virtual ~IMensagens() = default;
    virtual void Erro(const QString& texto) = 0;
    virtual bool Pergunta(const QString& texto) = 0;  // true for "Sim"
    virtual void Aviso(const QString& texto) = 0;
};

}  // namespace console
