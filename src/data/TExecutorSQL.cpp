#include "data/TExecutorSQL.h"

#include <QSqlQuery>

bool TExecutorSQL::executa(QSqlQuery& query) { return query.exec(); }
