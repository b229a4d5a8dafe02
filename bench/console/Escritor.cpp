/*
 * Keeps a steady write load on the database from a thread of its own: run opens the connection
 * inside that thread, puts one event and one device change into each transaction, and goes on
 * until the destructor raises the stop flag.
 */
#include "Escritor.h"

#include <QElapsedTimer>

#include "data/TConexaoPropria.h"

namespace bench {

Escritor::Escritor(dados::TConfigArquivoIni config, dados::TCredenciaisBD credenciais, int dispositivos)
    : m_config(std::move(config)), m_credenciais(std::move(credenciais)), m_dispositivos(dispositivos) {}

Escritor::~Escritor() {
    // The loop in run ends only on this flag, so it must be up before wait.
    parar = true;
    wait();
}

void Escritor::run() {
    dados::TConexaoPropria conexao(m_config, m_credenciais);
    dados::TAcessoBD& acesso = conexao.Acesso();
    QElapsedTimer relogio;
    relogio.start();
    for (int n = 0; !parar; ++n) {
        // With 19000 devices, n = 19001 gives BENCH000001 and account 0001; the count must not be
        // zero.
        const QString dispositivo = QString("BENCH%1").arg(n % m_dispositivos, 6, 10, QChar('0'));
        acesso.EmTransacao([&] {
            acesso.ExecutaSQL("insert into EVENTOS (CONTA, EVENTO, USUARIO, PARTICAO, ENVIADO) values (?, ?, ?, ?, ?)",
                              {dispositivo.right(4), "E130", "001", "01", "F"});
            acesso.ExecutaSQL(
                "update CLIENTE set STATUS = iif(STATUS = 'ON-LINE', 'OFF-LINE', 'ON-LINE') where ID_PRODUTO = ?",
                {dispositivo});
        });
        // Deadlines count from the start, so one slow transaction does not shift the later ones.
        ++eventos;
        while (!parar && relogio.elapsed() < (n + 1) * 1000LL) msleep(10);
    }
}

}  // namespace bench
