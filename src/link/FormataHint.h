#pragma once

#include <QString>

namespace enlace {

// A hint as the windows show it: a long text broken into lines of about 50
// characters (the first blank at or after each multiple of 50 becomes a line
// break, while more than 50 characters follow the previous break and a blank
// is left), ending in ".", "!" or "?" (a "." is added otherwise).
QString FormataHint(const QString& hint);

}  // namespace enlace
