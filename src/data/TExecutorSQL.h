#pragma once

class QSqlQuery;

namespace dados {

// Runs one prepared statement. The access object uses the plain one; tests put
// in one that fails on purpose.
class TExecutorSQL {
public:
    virtual ~TExecutorSQL() = default;
    virtual bool executa(QSqlQuery& query);
};

}  // namespace dados
