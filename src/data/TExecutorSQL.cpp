#include "data/TExecutorSQL.h"

#include <QSqlQuery>

namespace dados {

bool TExecutorSQL::executa(QSqlQuery& query) { return query.exec(); }

}  // namespace dados
