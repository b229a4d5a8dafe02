#pragma once

#include <QThread>
#include <atomic>

#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"

namespace bench {

// The other programs as the console sees them: on a connection of its own,
// one event a second (the receiver's write) and one device row changed with
// it (a device going on or off line), each posting its database event.
class Escritor : public QThread {
public:
    Escritor(dados::TConfigArquivoIni config, dados::TCredenciaisBD credenciais, int dispositivos);
    ~Escritor() override;  // stops

    std::atomic<bool> parar = false;
    std::atomic<int> eventos = 0;

protected:
    void run() override;

private:
    dados::TConfigArquivoIni m_config;
    dados::TCredenciaisBD m_credenciais;
    int m_dispositivos;
};

}  // namespace bench
