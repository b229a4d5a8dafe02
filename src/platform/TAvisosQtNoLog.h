#pragma once

#include <QtGlobal>

namespace platform {

class TLogProgramador;

// While it exists, Qt's warnings and critical messages go to the program's
// log file instead of the terminal (a fatal one still ends the program as
// Qt does); debug and information messages keep Qt's handling. One
// instance per process.
class TAvisosQtNoLog {
public:
    explicit TAvisosQtNoLog(TLogProgramador& log);
    ~TAvisosQtNoLog();
    TAvisosQtNoLog(const TAvisosQtNoLog&) = delete;
    TAvisosQtNoLog& operator=(const TAvisosQtNoLog&) = delete;

private:
    static void trata(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem);

    static inline TLogProgramador* s_log = nullptr;
    static inline QtMessageHandler s_anterior = nullptr;
};

}  // namespace platform
