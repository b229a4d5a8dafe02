/*
 * Runs the statement directly; the text serves only overriding classes.
 */
#include "data/TExecutorSQL.h"

namespace dados {

void TExecutorSQL::executa(const QString&, const std::function<void()>& roda) { roda(); }

}  // namespace dados
