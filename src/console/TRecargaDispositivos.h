#pragma once

#include <QObject>
#include <memory>

#include "console/TTarefaEmSegundoPlano.h"
#include "console/VisaoDeDados.h"
#include "data/TClientDataSet.h"
#include "data/TConfigArquivoIni.h"
#include "data/TConfigArquivoIniDAO.h"

namespace console {

// What one reload of the main window's device list read.
struct TDispositivosLidos {
    TLeituraVisaoDeDados leitura;
    dados::TClientDataSet dispositivos;
    bool pendente = false;  // a device waits to be released
    int total = 0;
    int onLine = 0;
    int offLine = 0;
};

// The reload of the device list that the device changes ask for: the view,
// the pending devices and the counts, read on a worker with a connection of
// its own, so the window's thread stays free however many devices there are.
// One reload at a time; the result arrives on this object's thread.
class TRecargaDispositivos : public QObject {
    Q_OBJECT

public:
    TRecargaDispositivos(dados::TConfigArquivoIni config, dados::TCredenciaisBD credenciais, QObject* parent = nullptr);

    // false, and nothing starts, while a reload is under way.
    bool Inicia(const TLeituraVisaoDeDados& leitura);
    bool EmExecucao() const { return m_tarefa.EmExecucao(); }
    // Waits for the reload under way (before the database closes).
    void Aguarda() { m_tarefa.Aguarda(); }

signals:
    void Lidos(const console::TDispositivosLidos& lidos);
    // conexaoPerdida: the database was out of reach.
    void Falhou(const QString& erro, bool conexaoPerdida);

private:
    dados::TConfigArquivoIni m_config;
    dados::TCredenciaisBD m_credenciais;
    std::shared_ptr<TDispositivosLidos> m_lidos;  // of the reload under way
    std::shared_ptr<bool> m_perdida;
    TTarefaEmSegundoPlano m_tarefa;
};

}  // namespace console
