#pragma once

#include <QString>

namespace t520 {

// What a jig test asks of its window: commands to the module, the operator's
// answers and the error boxes.
class IJanelaTeste {
public:
    virtual ~IJanelaTeste() = default;
    // One command byte to the module.
    virtual void envia(char comando) = 0;
    // A Yes/No question (No the default); aviso: with the warning icon
    // instead of the question icon. True for Yes.
    virtual bool pergunta(const QString& texto, bool aviso) = 0;
    // An error box.
    virtual void erro(const QString& texto) = 0;
};

}  // namespace t520
