#pragma once

#include <QByteArray>
#include <optional>

namespace rx {

// The on-line query that a programmer repeats while it waits for its device
// (ten a second from the module programmer, for as long as it runs): the
// first of a minute goes to the log raw; the same query again within that
// minute is only counted, and the count is written in one line once the
// minute is over, another message comes or the connection ends.
class TConsultaRepetida {
public:
    static constexpr qint64 kMinutoMs = 60000;

    struct TRepeticoes {
        QByteArray consulta;
        qint64 vezes = 0;
    };
    struct TRegistro {
        bool bruto = true;                      // the read is written raw
        std::optional<TRepeticoes> repeticoes;  // a count due before it
    };

    // Of a read at agoraMs that is an on-line query (consulta) or not.
    TRegistro Registrar(const QByteArray& dados, bool consulta, qint64 agoraMs);
    // The repeats counted and not yet reported (the connection ends).
    std::optional<TRepeticoes> Toma();

private:
    QByteArray m_consulta;  // the query of the minute; empty when none
    qint64 m_inicioMs = 0;
    qint64 m_vezes = 0;
};

}  // namespace rx
