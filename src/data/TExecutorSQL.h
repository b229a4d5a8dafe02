#pragma once

#include <QString>
#include <functional>

namespace dados {

// Runs one statement: roda runs it on the connection and throws
// EErroBancoDados when it fails. The access object uses the plain one; tests
// put in one that watches the statements or fails on purpose.
class TExecutorSQL {
public:
    virtual ~TExecutorSQL() = default;
    virtual void executa(const QString& sql, const std::function<void()>& roda);
};

}  // namespace dados
