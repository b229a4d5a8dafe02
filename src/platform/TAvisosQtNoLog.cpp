/*
 * Diverts Qt's warnings through a static function, because Qt accepts only a plain function
 * pointer; the log and the previous handler are therefore static, and the log must outlive the
 * object.
 */
#include "platform/TAvisosQtNoLog.h"

#include <QString>

#include "platform/TLogProgramador.h"

namespace platform {

TAvisosQtNoLog::TAvisosQtNoLog(TLogProgramador& log) {
    s_log = &log;
    s_anterior = qInstallMessageHandler(&TAvisosQtNoLog::trata);
}

TAvisosQtNoLog::~TAvisosQtNoLog() {
    qInstallMessageHandler(s_anterior);
    s_log = nullptr;
}

void TAvisosQtNoLog::trata(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensagem) {
    if (s_log && (tipo == QtWarningMsg || tipo == QtCriticalMsg)) {
        s_log->RegistraSoNoArquivo(QStringLiteral("Qt: ") + mensagem);
        return;
    }
    if (s_anterior) s_anterior(tipo, contexto, mensagem);
}

}  // namespace platform
