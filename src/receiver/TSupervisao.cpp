#include "receiver/TSupervisao.h"

#include <QMetaObject>
#include <algorithm>

#include "data/TAcessoBD.h"
#include "receiver/TConexoes.h"
#include "receiver/TLoteMensagens.h"

namespace rx {

using namespace dados;

namespace {

// The event of a device the receiver takes off line, when it gets one.
std::optional<TDescricaoEventosInternos> EventoDeSaida(bool comEvento) {
    if (!comEvento) return std::nullopt;
    return TDescricaoEventosInternos::intCliente_Desconectado_Servidor;
}

}  // namespace

TSupervisao::TSupervisao(int supervisaoMs, int porFatia, TAcessoBD& acesso, TConexoes& conexoes, TLoteMensagens& lote,
                         platform::TPersistencia& persistencia, GeraEvento geraEvento, RegistroDeErro registraErro)
    : m_acesso(acesso),
      m_dispositivos(acesso),
      m_conexoes(conexoes),
      m_lote(lote),
      m_persistencia(persistencia),
      m_geraEvento(std::move(geraEvento)),
      m_registraErro(std::move(registraErro)),
      m_porFatia(size_t(std::max(porFatia, 1))) {
    Timer.setInterval(supervisaoMs);
    connect(&Timer, &QTimer::timeout, this, &TSupervisao::TimerTimer);
    m_proximaFatia.setSingleShot(true);
    m_proximaFatia.setInterval(0);
    connect(&m_proximaFatia, &QTimer::timeout, this, &TSupervisao::EnfileiraFatia);
}

// The supervision pass: first the devices whose connection closed, then
// every connected panel's times, in one walk of the connections: a panel
// whose disconnection time has passed is taken off line and its connection
// closed. The rows and events of the pass are stored together, a few
// statements for hundreds of devices, by the store with the batches of
// messages (reading and answering go on meanwhile), and only then do devices
// leave the list and connections close: thousands of devices dropping at once
// cost a few commits, not one each. A pass waits for the last one's writes.
void TSupervisao::TimerTimer() {
    if (m_fatiasPorConfirmar > 0) return;
    m_passe.emplace();
    try {
        VarreListaPedidoDeDesconexao();
        m_conexoes.ParaCadaConexao([this](TConexao& conexao) {
            if (!Supervisionado(*conexao.dispositivo)) return false;
            conexao.dispositivo->CheckTimes();
            DesconectaSeLiberado(conexao);
            return false;
        });
    } catch (const std::exception& e) {
        m_registraErro(QString("Falha na supervisão dos dispositivos: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    std::vector<TGravacao> gravacoes = std::move(*m_passe);
    m_passe.reset();
    m_saemNestePasse.clear();
    GravaPasse(std::move(gravacoes));
}

// The pass's writes are cut into slices; the first goes to the queue now.
void TSupervisao::GravaPasse(std::vector<TGravacao> gravacoes) {
    for (size_t inicio = 0; inicio < gravacoes.size(); inicio += m_porFatia) {
        const auto de = gravacoes.begin() + qsizetype(inicio);
        const auto ate = gravacoes.begin() + qsizetype(std::min(inicio + m_porFatia, gravacoes.size()));
        m_fatias.push_back(
            std::make_shared<const std::vector<TGravacao>>(std::make_move_iterator(de), std::make_move_iterator(ate)));
        ++m_fatiasPorConfirmar;
    }
    if (!m_fatias.empty()) m_proximaFatia.start();
}

// Each slice, once handled, lets the next go in a later turn of the event
// loop, with the messages read meanwhile. A slice handled again (its batch
// rolled back) only lets the next go sooner; each goes once.
void TSupervisao::EnfileiraFatia() {
    if (m_fatias.empty()) return;
    std::shared_ptr<const std::vector<TGravacao>> fatia = std::move(m_fatias.front());
    m_fatias.pop_front();
    auto contada = std::make_shared<bool>(true);
    m_lote.EnfileiraTarefa([this, fatia, contada] {
        ContaFatia(*contada, true);
        m_lote.AoDesfazer([this, contada] { ContaFatia(*contada, false); });
        GravaJuntas(*fatia, [this, contada] { ContaFatia(*contada, false); });
        if (!m_fatias.empty()) m_proximaFatia.start();
    });
}

void TSupervisao::ContaFatia(bool& contada, bool contar) {
    if (contada == contar) return;
    contada = contar;
    m_fatiasPorConfirmar += contar ? 1 : -1;
}

// With a batch's grouped writes, the pass's rows and events wait together
// for the store's commit, and so does what follows them. Handled alone (the
// batch could not be committed, or there is no store), each device is
// written on its own and logged if it fails, as outside a pass: one that
// cannot be stored does not hold back the others.
void TSupervisao::GravaJuntas(const std::vector<TGravacao>& gravacoes, const std::function<void()>& concluida) {
    if (!m_acesso.EscritasEmGrupo()) {
        for (const TGravacao& g : gravacoes) Grava(g);
        // After the devices' removal from the list, as in a group: a pass
        // that ran in between would take them off line a second time.
        m_acesso.AposConfirmar(concluida);
        return;
    }
    std::vector<const TDispositivo*> dispositivos;
    dispositivos.reserve(gravacoes.size());
    for (const TGravacao& g : gravacoes) dispositivos.push_back(g.dispositivo.get());
    m_dispositivos->AtualizarSupervisao(dispositivos);
    for (const TGravacao& g : gravacoes)
        if (g.evento && !m_geraEvento(*g.evento, *g.dispositivo))
            throw std::runtime_error("the internal event was not stored");
    QSet<QString> saem;
    for (const TGravacao& g : gravacoes) {
        if (g.aposGravar) m_acesso.AposConfirmar(g.aposGravar);
        if (g.saiDaLista) saem.insert(g.dispositivo->ID_Produto());
    }
    // One walk of the list for all of them: thousands of devices dropped at
    // once leave it together, and a walk each held everything else up.
    if (!saem.isEmpty()) m_acesso.AposConfirmar([this, saem] { ApagaLista(saem); });
    m_acesso.AposConfirmar(concluida);
}

// Outside a pass the row and event are written at once; what follows runs
// once they are committed.
bool TSupervisao::Grava(TGravacao gravacao) {
    if (m_passe) {
        m_passe->push_back(std::move(gravacao));
        return true;
    }
    if (!GravaComEvento(*gravacao.dispositivo, gravacao.evento)) {
        m_saindo.erase(gravacao.dispositivo);
        return false;
    }
    if (gravacao.aposGravar) m_acesso.AposConfirmar(std::move(gravacao.aposGravar));
    if (gravacao.saiDaLista) m_acesso.AposConfirmar([this, d = gravacao.dispositivo] { ApagaLista(*d); });
    return true;
}

bool TSupervisao::SaiNestePasse(const QString& chave) const { return m_saemNestePasse.contains(chave); }

// The devices whose connection closed: a keep-alive fault found since is
// stored (first to last); those whose disconnection time has passed go off
// line (last to first). An entry removed by an earlier one's handling (the
// same device on two closed connections) is not visited.
void TSupervisao::VarreListaPedidoDeDesconexao() {
    const auto lista = FListaPedidoDeDesconexao;
    for (const auto& [chave, d] : lista)
        if (Supervisionado(*d) && d->CheckTimesFalhaKeepAlivePorPedidoDeDesconexao() && d->GerouEventoFalhaKeepAlive())
            RegistraFalhaKeepAlive(*d);
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        const std::shared_ptr<TDispositivo>& d = it->dispositivo;
        if (SaiNestePasse(it->chave) || !NaLista(*d)) continue;
        if (Supervisionado(*d) && d->CheckTempoLimitePorPedidoDeDesconexao() && d->LiberadoDesconexao())
            MarcaOffLine(d);
    }
}

void TSupervisao::HasFaultKeepAlive(TDispositivo& dispositivo) {
    if (Supervisionado(dispositivo) && dispositivo.GerouEventoFalhaKeepAlive()) RegistraFalhaKeepAlive(dispositivo);
}

// A released, on-line device that fell silent: the fault event, and a
// restoration due, stored with its row. The fault is reported once.
void TSupervisao::RegistraFalhaKeepAlive(TDispositivo& d) {
    if (d.IsLiberated() && d.IsOnline()) {
        d.setEventoRestauracao(true);
        // A copy: the device may be gone by the time the pass is stored.
        Grava({std::make_shared<const TDispositivo>(d), TDescricaoEventosInternos::intFalha_Keep_Alive, {}});
    }
    d.setGerouEventoFalhaKeepAlive(false);
}

// Saves the device's row and stores the internal event about it (when one is
// given) in one transaction. False, logged, when that failed.
bool TSupervisao::GravaComEvento(const TDispositivo& d, std::optional<TDescricaoEventosInternos> evento) {
    try {
        m_acesso.EmTransacao([&] {
            m_dispositivos->AtualizarSupervisao(d);
            if (evento && !m_geraEvento(*evento, d)) throw std::runtime_error("the internal event was not stored");
        });
        return true;
    } catch (const std::exception& e) {
        m_registraErro(QString("Estado de %1 não gravado na supervisão: %2")
                           .arg(d.ID_Produto(), QString::fromLocal8Bit(e.what())));
        return false;
    }
}

// A pending device gets no event; it leaves the list all the same, so that
// its row is not written again at every pass.
void TSupervisao::MarcaOffLine(std::shared_ptr<TDispositivo> d) {
    if (!Supervisionado(*d) || !d->LiberadoDesconexao()) return;
    d->setStatus(TDispositivo::OFF_LINE);
    d->setEventoRestauracao(true);
    if (m_passe) m_saemNestePasse.insert(d->ID_Produto());
    Grava({d, EventoDeSaida(d->IsLiberated() || d->IsOnline() || d->IsBlocked()), {}, true});
}

// A connected panel whose disconnection time has passed (or that is forced
// out): off line, a restoration due, the client-disconnected event for a
// released or blocked one, and its connection closed.
bool TSupervisao::DesconectaSeLiberado(TConexao& conexao) {
    const std::shared_ptr<TDispositivo> d = conexao.dispositivo;
    if (!d || !Supervisionado(*d) || !d->LiberadoDesconexao()) return false;
    d->setStatus(TDispositivo::OFF_LINE);
    d->setEventoRestauracao(true);
    m_saindo.insert(d);
    return Grava({d, EventoDeSaida(d->IsLiberated() || d->IsBlocked()), [this, d, ordem = conexao.ordem] {
                      m_saindo.erase(d);
                      TConexao* c = m_conexoes.Busca(ordem);
                      if (c && c->dispositivo == d) m_conexoes.LiberaConexao(*c);
                  }});
}

bool TSupervisao::ForceDisconnectDevice(TConexao& conexao) {
    if (!conexao.dispositivo) return false;
    conexao.dispositivo->setLiberadoDesconexao(true);
    return DesconectaSeLiberado(conexao);
}

// Queued once the handling that asked for it is committed: a batch that is
// rolled back and handled again asks again, and the command runs once.
void TSupervisao::ExecutaComando(std::function<void()> rotina) {
    m_acesso.AposConfirmar([this, rotina = std::move(rotina)] {
        QMetaObject::invokeMethod(
            this,
            [this, rotina] {
                try {
                    rotina();
                } catch (const std::exception& e) {
                    m_registraErro(QString("Falha num comando de software: %1").arg(QString::fromLocal8Bit(e.what())));
                }
            },
            Qt::QueuedConnection);
    });
}

void TSupervisao::ExecutaMudancaDeDispositivo(const QString& idProduto, quint64 solicitante) {
    m_conexoes.ParaCadaConexao([&](TConexao& conexao) {
        if (conexao.dispositivo->ID_Produto() != idProduto) return false;
        GeraEventoDeLog(*conexao.dispositivo, " Software Desconectou dispositivo ");
        if (!ForceDisconnectDevice(conexao)) return false;
        if (TConexao* quemPediu = m_conexoes.Busca(solicitante)) m_conexoes.EnviaTexto("L", *quemPediu);
        return true;
    });
}

// Runs for every message of an on-line device: the entries are compared by
// the keys they were listed with, and only for a key that is on the list.
// (Working every entry's key out again made each message cost a walk of the
// whole list: with thousands of devices reconnecting at once, that walk took
// most of the receiver's time.)
void TSupervisao::ApagaLista(const TDispositivo& dispositivo) {
    const QString chave = dispositivo.ID_Produto();
    if (m_pedidosPorChave.remove(chave)) Retira({chave});
}

void TSupervisao::ApagaLista(const QSet<QString>& chaves) {
    QSet<QString> listadas;
    for (const QString& chave : chaves)
        if (m_pedidosPorChave.remove(chave)) listadas.insert(chave);
    if (!listadas.isEmpty()) Retira(listadas);
}

void TSupervisao::Retira(const QSet<QString>& chaves) {
    std::erase_if(FListaPedidoDeDesconexao, [&](const TPedidoDeDesconexao& p) {
        if (!chaves.contains(p.chave)) return false;
        m_naLista.remove(p.dispositivo.get());
        return true;
    });
}

// The device stays "ON-LINE" until its disconnection time has passed.
void TSupervisao::ConexaoEncerrada(const std::shared_ptr<TDispositivo>& d) {
    if (m_saindo.contains(d)) return;
    d->setRecebeuEventoDesconexao(true);
    d->setHoraPedidoDesconexao(d->Relogio().elapsedMs());
    // Supervision never tests software clients: they would stay on the list for good.
    if (Supervisionado(*d) && !NaLista(*d)) {
        const QString chave = d->ID_Produto();
        FListaPedidoDeDesconexao.push_back({chave, d});
        m_naLista.insert(d.get());
        ++m_pedidosPorChave[chave];
        GeraEventoDeLog(*d, " Dispositivo se desconectou ");
    }
}

// Every other device-port connection of the same device is released, the
// most recent first (the console and the replica client may be connected
// several times). A restoration the older connection was waiting for is
// stored when the device has one due.
void TSupervisao::EncerraConexoesAntigas(const TConexao& conexao) {
    m_conexoes.AposConfirmar(conexao, [this](TConexao& nova) {
        if (!nova.dispositivo) return;
        std::map<quint64, TConexao*> antigas;
        for (TConexao* c : m_conexoes.DaChave(nova.chave)) {
            const TDispositivo& d = *c->dispositivo;
            if (c != &nova && c->porta == TPortaReceptor::Dispositivos && !d.IsVeltracom() && !d.IsVeltracomNesko())
                antigas.emplace(c->ordem, c);
        }
        for (auto a = antigas.rbegin(); a != antigas.rend(); ++a) {
            TDispositivo& antigo = *a->second->dispositivo;
            if (antigo.EsperandoRestauracao() && nova.dispositivo->HasEventoRestauracao()) {
                antigo.setEsperandoRestauracao(false);
                m_geraEvento(TDescricaoEventosInternos::intRestauracao_Keep_Alive, antigo);
            }
            m_conexoes.LiberaConexao(*a->second);
        }
    });
}

void TSupervisao::GeraEventoDeLog(const TDispositivo& d, const QString& mensagemDeLog) {
    m_persistencia.registraLog(mensagemDeLog + d.ID_Produto(), d.TipoProduto(), d.Conta(), {}, {});
}

}  // namespace rx
