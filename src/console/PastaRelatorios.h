#pragma once

#include <QString>

namespace console {

// The file the report's save and print-to-file dialogs propose: relatorio.pdf
// in Relatorios/ of the program folder (the run folder), made when missing,
// so that the dialogs open where the user the system runs as may write, not
// in a home or a shell folder it may not.
QString ArquivoRelatorioProposto();

}  // namespace console
