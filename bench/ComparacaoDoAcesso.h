#pragma once

#include <QString>

// The store-only limit measured through both connections dados::TAcessoBD
// can sit on, side by side: Qt's driver (TSessaoQt: statements prepared again
// in each transaction) and our own over the client library (TSessaoFirebird:
// each statement prepared once per connection). Both store the same rows, the
// receiver's held-back event rows, through the access object as the
// receiver's store does, in the same batches under one commit, grouped
// several events per statement or one statement per event, on the same
// server, alternating which goes first.
namespace bench {

struct ParametrosComparacao {
    QString bancoHost = "127.0.0.1";
    quint16 bancoPorta = 3051;
    QString bancoArquivo;
    int rodadas = 3;
    double segundos = 5;  // of each figure
};

class ComparacaoDoAcesso {
public:
    explicit ComparacaoDoAcesso(ParametrosComparacao p) : m_p(std::move(p)) {}
    // Prints each figure as it is measured, then a table of the medians;
    // answers the exit status.
    int executa();

private:
    ParametrosComparacao m_p;
};

}  // namespace bench
