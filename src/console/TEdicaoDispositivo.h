#pragma once

#include <QString>

#include "console/IMensagens.h"
#include "console/TClienteReceptor.h"
#include "data/TClientDataSet.h"

namespace console {

// The device's situation as the edit dialog offers it; a pending device has
// neither choice.
enum class TSituacaoEscolhida { Nenhuma, Liberado, Bloqueado };

// What the device edit dialog shows and saves of one device row.
struct TDadosEdicao {
    QString nome;
    QString telefone;
    TSituacaoEscolhida situacao = TSituacaoEscolhida::Nenhuma;
    int timeoutKeepAliveGprs = 2;      // minutes, 2..30
    int timeoutKeepAliveEthernet = 2;  // minutes, 2..30
    int timeoutDesconectar = 1;        // minutes, 1 or 2
    bool keepAliveManual = false;      // HAB_KEEP_ALIVE_AUT: the intervals are the operator's
    int intervaloKeepAliveGprs = 1;    // minutes, 1..30
    int intervaloKeepAliveEth = 1;     // minutes, 1..30

    // Without the manual setting each interval is its time limit less a minute.
    void AjustaIntervalos();
};

// The device edit dialog's work: it reads a device row of the grid and saves
// the operator's changes. The save is one update of the
// row's columns by its key (retried on deadlocks by the access object), never
// a row held in edit; a device that is being blocked is told so first.
class TEdicaoDispositivo {
public:
    static const QString TituloAguarde;  // "Aguarde..."
    static const QString TituloPadrao;   // "Veltra Com 2.0"

    TEdicaoDispositivo(TClienteReceptor& cliente, IMensagens& mensagens) : m_cliente(cliente), m_mensagens(mensagens) {}

    static TDadosEdicao Le(const dados::TClientDataSet& dispositivos, int linha);

    // Sends the block command when "Bloqueado" is chosen, then stores the
    // fields; with no situation chosen the stored one stays. A failed save
    // shows "Erro 1" and answers false.
    bool Grava(const TDispositivoComandado& dispositivo, const TDadosEdicao& dados);

private:
    TClienteReceptor& m_cliente;
    IMensagens& m_mensagens;
};

}  // namespace console
