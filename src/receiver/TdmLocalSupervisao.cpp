// Supervision of the devices: keep-alive faults and their events, devices
// whose connection closed and whose disconnection time has passed, silent
// connections that the receiver closes, forced disconnections, and the hand
// over of the software clients' commands to the main thread.
#include <QMetaObject>
#include <algorithm>

#include "data/AcessoBD.h"
#include "data/DispositivoDao.h"
#include "receiver/TdmLocal.h"

namespace {

// Supervision leaves the software clients and the outside programmer alone.
bool Supervisionado(const TDispositivo& d) { return !d.IsSoftware() && !d.IsProgZentra100(); }

// The event of a device the receiver takes off line, when it gets one.
std::optional<TDescricaoEventosInternos> EventoDeSaida(bool comEvento) {
    if (!comEvento) return std::nullopt;
    return TDescricaoEventosInternos::intCliente_Desconectado_Servidor;
}

}  // namespace

// The supervision pass: first the devices whose connection closed, then
// every connected panel's times, in one walk of the connections: a panel
// whose disconnection time has passed is taken off line and its connection
// closed.
void TdmLocal::TimerTimer() {
    try {
        VarreListaPedidoDeDesconexao();
        ParaCadaConexao([this](TConexao& conexao) {
            if (!Supervisionado(*conexao.dispositivo)) return false;
            conexao.dispositivo->CheckTimes();
            DesconectaSeLiberado(conexao);
            return false;
        });
    } catch (const std::exception& e) {
        registraErro(QString("Falha na supervisão dos dispositivos: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

// The devices whose connection closed: a keep-alive fault found since is
// stored (first to last); those whose disconnection time has passed go off
// line (last to first). An entry removed by an earlier one's handling (the
// same device on two closed connections) is not visited.
void TdmLocal::VarreListaPedidoDeDesconexao() {
    const auto lista = FListaPedidoDeDesconexao;
    for (const auto& [chave, d] : lista)
        if (Supervisionado(*d) && d->CheckTimesFalhaKeepAlivePorPedidoDeDesconexao() && d->GerouEventoFalhaKeepAlive())
            RegistraFalhaKeepAlive(*d);
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        const std::shared_ptr<TDispositivo>& d = it->dispositivo;
        if (std::ranges::find(FListaPedidoDeDesconexao, d, &TPedidoDeDesconexao::dispositivo) ==
            FListaPedidoDeDesconexao.end())
            continue;
        if (Supervisionado(*d) && d->CheckTempoLimitePorPedidoDeDesconexao() && d->LiberadoDesconexao())
            MarcaOffLine(d);
    }
}

void TdmLocal::HasFaultKeepAlive(TDispositivo& dispositivo) {
    if (Supervisionado(dispositivo) && dispositivo.GerouEventoFalhaKeepAlive()) RegistraFalhaKeepAlive(dispositivo);
}

// A released, on-line device that fell silent: the fault event, and a
// restoration due, stored with its row. The fault is reported once.
void TdmLocal::RegistraFalhaKeepAlive(TDispositivo& d) {
    if (d.IsLiberated() && d.IsOnline()) {
        d.setEventoRestauracao(true);
        GravaComEvento(d, TDescricaoEventosInternos::intFalha_Keep_Alive);
    }
    d.setGerouEventoFalhaKeepAlive(false);
}

// Saves the device's row and stores the internal event about it (when one is
// given) in one transaction. False, logged, when that failed.
bool TdmLocal::GravaComEvento(TDispositivo& d, std::optional<TDescricaoEventosInternos> evento) {
    try {
        TAcessoBD::getInstance().EmTransacao([&] {
            TDispositivoAction::getInstance()->AtualizarSupervisao(d);
            if (evento && !Controle->GerarEventoInterno(*evento, d.IMEI(), d.MacAddress(), d.NomeCliente(), d.Conta()))
                throw std::runtime_error("the internal event was not stored");
        });
        return true;
    } catch (const std::exception& e) {
        registraErro(QString("Estado de %1 não gravado na supervisão: %2")
                         .arg(d.ID_Produto(), QString::fromLocal8Bit(e.what())));
        return false;
    }
}

// A pending device gets no event; it leaves the list all the same, so that
// its row is not written again at every pass.
void TdmLocal::MarcaOffLine(std::shared_ptr<TDispositivo> d) {
    if (!Supervisionado(*d) || !d->LiberadoDesconexao()) return;
    d->setStatus(TDispositivo::OFF_LINE);
    d->setEventoRestauracao(true);
    if (GravaComEvento(*d, EventoDeSaida(d->IsLiberated() || d->IsOnline() || d->IsBlocked()))) ApagaLista(*d);
}

// A connected panel whose disconnection time has passed (or that is forced
// out): off line, a restoration due, the client-disconnected event for a
// released or blocked one, and its connection closed.
bool TdmLocal::DesconectaSeLiberado(TConexao& conexao) {
    const std::shared_ptr<TDispositivo> d = conexao.dispositivo;
    if (!d || !Supervisionado(*d) || !d->LiberadoDesconexao()) return false;
    d->setStatus(TDispositivo::OFF_LINE);
    d->setEventoRestauracao(true);
    if (!GravaComEvento(*d, EventoDeSaida(d->IsLiberated() || d->IsBlocked()))) return false;
    LiberaConexao(conexao);
    return true;
}

bool TdmLocal::ForceDisconnectDevice(TConexao& conexao) {
    if (!conexao.dispositivo) return false;
    conexao.dispositivo->setLiberadoDesconexao(true);
    return DesconectaSeLiberado(conexao);
}

bool TdmLocal::ParaCadaConexao(const std::function<bool(TConexao&)>& callback) {
    std::vector<quint64> ordens;
    for (const auto& [ordem, conexao] : m_conexoes)
        if (conexao->porta == TPortaReceptor::Dispositivos) ordens.push_back(ordem);
    for (const quint64 ordem : ordens) {
        const auto it = m_conexoes.find(ordem);
        if (it == m_conexoes.end() || !it->second->dispositivo) continue;
        if (callback(*it->second)) return true;
    }
    return false;
}

// Queued once the handling that asked for it is committed: a batch that is
// rolled back and handled again asks again, and the command runs once.
void TdmLocal::ExecutaComando(std::function<void()> rotina) {
    TAcessoBD::getInstance().AposConfirmar([this, rotina = std::move(rotina)] {
        QMetaObject::invokeMethod(
            this,
            [this, rotina] {
                try {
                    rotina();
                } catch (const std::exception& e) {
                    registraErro(QString("Falha num comando de software: %1").arg(QString::fromLocal8Bit(e.what())));
                }
            },
            Qt::QueuedConnection);
    });
}

void TdmLocal::ExecutaMudancaDeDispositivo(const QString& idProduto, quint64 solicitante) {
    ParaCadaConexao([&](TConexao& conexao) {
        if (conexao.dispositivo->ID_Produto() != idProduto) return false;
        GeraEventoDeLog(*conexao.dispositivo, " Software Desconectou dispositivo ");
        if (!ForceDisconnectDevice(conexao)) return false;
        const auto it = m_conexoes.find(solicitante);
        if (it != m_conexoes.end()) EnviaTexto("L", *it->second);
        return true;
    });
}
