#pragma once

class QSqlQuery;

// Runs one prepared statement. The access object uses the plain one; tests put
// in one that fails on purpose.
class TExecutorSQL {
public:
    virtual ~TExecutorSQL() = default;
    virtual bool executa(QSqlQuery& query);
};
