#pragma once

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <functional>

#include "platform/Clock.h"

namespace platform {

// Date and time formats of the log names and time stamps (QDateTime format
// strings).
struct FormatosDeLog {
    QString dataCurta;  // short date
    QString horaLonga;  // long time

    // The system's short date and long time.
    static FormatosDeLog doSistema();
    // Day first with '/' and a four-digit year, whatever the system says; the
    // system's long time.
    static FormatosDeLog brasileiros();
};

// A daily text log beside the program: <pasta>/<prefixo><date>.txt, the date in
// the short date format without its '/'. Records are written as given, each in
// one write; the folder is made when missing, an existing file appended to.
//
// A log that cannot be opened or written is reported through the failure
// callback, once for each kind of failure until a record succeeds again, and
// the caller goes on. The day's file stays open between records.
class ArquivoDeLog {
public:
    using AoFalhar = std::function<void(const QString& mensagem)>;

    // pastaDoPrograma: the folder the program runs from; pasta and prefixo
    // name the log in it ("LOGS", "Relatorio").
    ArquivoDeLog(QString pastaDoPrograma, QString pasta, QString prefixo, FormatosDeLog formatos, const Clock& clock);

    void setAoFalhar(AoFalhar aoFalhar) { m_aoFalhar = std::move(aoFalhar); }

    void grava(const QByteArray& registro);

    // The file a record would go to now.
    QString arquivoDoDia() const;
    // Date, a blank and the time; the time is left out at exactly midnight.
    QByteArray carimbo() const;

private:
    enum TipoDeFalha { FalhaAoAbrir = 0, FalhaAoGravar = 1 };

    bool trocaDeArquivo();
    bool abre();
    void falhou(TipoDeFalha tipo, const QString& mensagem);

    QString m_pastaDoPrograma;
    QString m_pasta;
    QString m_prefixo;
    FormatosDeLog m_formatos;
    const Clock& m_clock;
    AoFalhar m_aoFalhar;
    QFile m_arq;
    QDate m_dia;                 // the day of the open file
    qint64 m_verificadoMs = 0;   // when the open file was last seen to exist
    bool m_falhaReportada[2] = {false, false};
};

}  // namespace platform
