// Software clients: the console's commands, the programmers' commands and
// on-line query, and the relay frames of the outside programmer and the app.
//
// Commands arrive while a batch of messages is being handled. What they change
// in memory is undone should the batch not commit; sends wait for the commit;
// the commands that act on another connection (send to a device, disconnect
// it) are queued on the main thread once the batch has committed, each with
// its own copy of its target and payload.
#include "data/AcessoBD.h"
#include "data/DispositivoDao.h"
#include "receiver/TControle.h"
#include "receiver/TMsgSoftware.h"
#include "receiver/TdmLocal.h"

namespace {

const QByteArray Etiqueta("KRV");
constexpr char OnLine = char(0xC7);
constexpr char OffLine = char(0xE6);
constexpr char NaoCadastrado = char(0xD5);
// The longest key a device has (IMEI and MAC address), the width of
// CLIENTE.ID_PRODUTO: a longer identifier names no device.
constexpr int TamanhoMaximoChave = 32;

const QByteArray RespostaConsole("{");
const QByteArray RespostaDesconexao("L");

QString Hex(const QByteArray& dados) { return QString::fromLatin1(platform::TPersistencia::linhaHex(dados)); }

// What supervision and the console's device commands act on: neither a
// software client nor the outside programmer.
bool EhPainel(const TDispositivo& d) { return !d.IsSoftware() && !d.IsProgZentra100(); }

// The keep-alive settings the console edits, compared and copied as one.
struct TAjustesKeepAlive {
    int gprs, ethernet, desconectar;
    QString situacao, nome, telefone;
    int intervaloGprs, intervaloEth;
    bool automatico;

    static TAjustesKeepAlive De(const TDispositivo& d) {
        return {d.TimeOut_KeepAlive_GPRS(), d.TimeOut_KeepAlive_Ethernet(), d.TimeOut_Desconectar(),
                d.Situacao(), d.NomeCliente(), d.Telefone(),
                d.IntervaloKeepAliveGPRS(), d.IntervaloKeepAliveEth(), d.Habilita_Keep_Alive_Automatico()};
    }
    void Aplica(TDispositivo& d) const {
        d.setTimeOut_KeepAlive_GPRS(gprs);
        d.setTimeOut_KeepAlive_Ethernet(ethernet);
        d.setTimeOut_Desconectar(desconectar);
        d.setSituacao(situacao);
        d.setNomeCliente(nome);
        d.setTelefone(telefone);
        d.setIntervaloKeepAliveGPRS(intervaloGprs);
        d.setIntervaloKeepAliveEth(intervaloEth);
        d.setHabilita_Keep_Alive_Automatico(automatico);
    }
    bool operator==(const TAjustesKeepAlive&) const = default;
};

}  // namespace

// ---- Software commands (0xA9, 0xAE, 0xB3) ----------------------------------

// Taken only from a connection that announced itself as a software client.
void TdmLocal::TratarComandoSoftware(TConexao& conexao, const QByteArray& dados) {
    if (!conexao.dispositivo || !conexao.dispositivo->IsSoftware()) {
        recusaComando(conexao, "de conexão que não se anunciou como software", dados);
        return;
    }
    const std::optional<TComandoSoftware> comando = TComandoSoftware::Ler(dados);
    if (!comando) {
        recusaComando(conexao, "malformado", dados);
        return;
    }
    using TPedido = TComandoSoftware::TPedido;
    switch (comando->pedido) {
        case TPedido::Reenviar:
            if (m_ultimoComando) EnviaComando(*m_ultimoComando);
            break;
        case TPedido::Console:
            if (comandoConsolePermitido(conexao)) ComandoConsole(conexao, *comando);
            break;
        case TPedido::ConsoleSemConteudo:
            if (comandoConsolePermitido(conexao)) recusaComando(conexao, "sem conteúdo", dados);
            break;
        case TPedido::Enviar: EnviaComando({comando->id, comando->carga}); break;
        case TPedido::ConsultarOnLine: EnviaTexto(ConsultaOnLine(comando->id), conexao); break;
        case TPedido::Nenhum: break;
    }
}

// The console's commands for older-protocol devices: "L" disconnect, "M"
// settings changed, "N" block and disconnect; any other payload goes to the
// device.
void TdmLocal::ComandoConsole(TConexao& conexao, const TComandoSoftware& comando) {
    switch (comando.pedidoConsole) {
        case TPedidoConsole::Desconectar: PedeDesconexao(comando.id, conexao); break;
        case TPedidoConsole::AtualizarKeepAlive:
            AtualizaKeepAliveDispositivos();
            EnviaTexto(RespostaConsole, conexao);
            break;
        case TPedidoConsole::Bloquear:
            BloqueiaDispositivo(comando.id);
            PedeDesconexao(comando.id, conexao);
            break;
        case TPedidoConsole::Enviar: EnviaComando({comando.id, comando.carga}); break;
    }
}

QByteArray TdmLocal::ConsultaOnLine(const QString& id) {
    if (id.size() > TamanhoMaximoChave) return Etiqueta + NaoCadastrado;
    const std::optional<TDispositivo> linha = TDispositivoAction::getInstance().lerPorId(id);
    if (!linha) return Etiqueta + NaoCadastrado;
    return Etiqueta + (linha->IsOnline() ? OnLine : OffLine);
}

// Console commands come only on the device port and only from the addresses
// allowed to command devices. A refusal is logged once per address.
bool TdmLocal::comandoConsolePermitido(const TConexao& conexao) {
    return softwarePermitido(conexao, m_comandosRecusados, "Comando do console");
}

void TdmLocal::recusaComando(const TConexao& conexao, const QString& motivo, const QByteArray& dados) {
    m_persistencia.registrarLogErro(
        QString("Comando de software %1 descartado (%2): %3").arg(motivo, conexao.enderecoIP(), Hex(dados)));
}

// ---- Console command frames and relay frames --------------------------------

QByteArray TdmLocal::ProcessarQuadroSoftware(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro,
                                             TConexao& conexao) {
    if (quadro.size() > 3 && static_cast<quint8>(quadro[3]) == TQuadroConsole::Comando)
        return ProcessarComandoVeltracom(quadro, conexao);
    ProcessarComandoProgramador(dispositivo, conexao, quadro);
    return {};
}

// The console's command frame for a new-protocol device: "L", "M" and "N" as
// the software commands, answered "{"; any other operation sends the device a
// status request.
QByteArray TdmLocal::ProcessarComandoVeltracom(const QByteArray& quadro, TConexao& conexao) {
    if (!conexao.dispositivo || !conexao.dispositivo->IsSoftware()) {
        recusaComando(conexao, "de conexão que não se anunciou como software", quadro);
        return {};
    }
    if (!comandoConsolePermitido(conexao)) return {};
    const std::optional<TQuadroConsole> comando = TQuadroConsole::Ler(quadro);
    if (!comando) {
        recusaComando(conexao, "malformado", quadro);
        return {};
    }
    switch (PedidoDoConsole(comando->Operacao)) {
        case TPedidoConsole::Desconectar: PedeDesconexao(comando->Id, conexao); return RespostaConsole;
        case TPedidoConsole::AtualizarKeepAlive: AtualizaKeepAliveDispositivos(); return RespostaConsole;
        case TPedidoConsole::Bloquear:
            BloqueiaDispositivo(comando->Id);
            PedeDesconexao(comando->Id, conexao);
            return RespostaConsole;
        case TPedidoConsole::Enviar: EnviaComando({comando->Id, Comando().montarComandoStatus()}); return {};
    }
    return {};
}

// A relay frame: its inner frame goes to the device it names, unanswered. The
// first one of a connection without a device makes it the outside
// programmer's (inner command 'C') or the app's ('7').
void TdmLocal::ProcessarComandoProgramador(std::shared_ptr<TDispositivo>& dispositivo, const TConexao& conexao,
                                           const QByteArray& quadro) {
    const std::optional<TQuadroRepasse> repasse = TQuadroRepasse::Ler(quadro);
    if (!repasse) {
        recusaComando(conexao, "de repasse malformado", quadro);
        return;
    }
    if (!dispositivo && repasse->Remetente() != TTipoProduto::Desconhecido)
        dispositivo = std::make_shared<TDispositivo>(TDispositivo::Software(TDispositivo::Palavra(repasse->Remetente())));
    EnviaComando({repasse->Id, repasse->Interno});
}

// ---- Commands handed over to the main thread --------------------------------

// Accepts a send to a device; it is also the command a resend repeats.
void TdmLocal::EnviaComando(const TComandoDispositivo& comando) {
    AoDesfazer([this, anterior = m_ultimoComando] { m_ultimoComando = anterior; });
    m_ultimoComando = comando;
    ExecutaComando([this, comando] { EnviaComandoParaDispositivo(comando); });
}

// The payload goes unchanged to the device's first connection on the device
// port; without one it is dropped. The sender gets no answer: the device's
// own answer reaches it as a device message passed on to software.
void TdmLocal::EnviaComandoParaDispositivo(const TComandoDispositivo& comando) {
    const std::vector<quint64> conexoes = ConexoesDoDispositivo(comando.id);
    if (!conexoes.empty()) EnviaTexto(comando.carga, *m_conexoes.at(conexoes.front()));
}

// The device's connections on the device port, oldest first.
std::vector<quint64> TdmLocal::ConexoesDoDispositivo(const QString& id) const {
    std::vector<quint64> ordens;
    for (const TConexao* c : m_porChave.values(id))
        if (c->porta == TPortaReceptor::Dispositivos) ordens.push_back(c->ordem);
    std::ranges::sort(ordens);
    return ordens;
}

void TdmLocal::PedeDesconexao(const QString& id, const TConexao& solicitante) {
    ExecutaComando([this, id, ordem = solicitante.ordem] { DesconectaParaSoftware(id, ordem); });
}

// Disconnects a device for a software client: its entries on the
// disconnection list go off line at once, then its connection is taken off
// line, which answers the asker "L".
void TdmLocal::DesconectaParaSoftware(const QString& id, quint64 solicitante) {
    for (auto i = std::ssize(FListaPedidoDeDesconexao) - 1; i >= 0; --i) {
        if (i >= std::ssize(FListaPedidoDeDesconexao)) continue;  // entries went with an earlier one
        const auto [chave, d] = FListaPedidoDeDesconexao[i];
        if (chave != id) continue;
        d->setLiberadoDesconexao(true);
        GeraEventoDeLog(*d, " Software Desconectou dispositivo ");
        MarcaOffLine(d);
    }
    ExecutaMudancaDeDispositivo(id, solicitante);
}

// ---- Device settings and blocking --------------------------------------------

// Every connected device whose row now differs in its keep-alive settings,
// situation, name or telephone takes the row's values and is sent its new
// keep-alive time: the update frame for the new-protocol devices, the
// keep-alive reply for the others.
void TdmLocal::AtualizaKeepAliveDispositivos() {
    for (const auto& [ordem, c] : m_conexoes) {
        if (c->porta != TPortaReceptor::Dispositivos || !c->dispositivo || !EhPainel(*c->dispositivo)) continue;
        const std::shared_ptr<TDispositivo> d = c->dispositivo;
        const std::optional<TDispositivo> linha = TDispositivoAction::getInstance().lerPorId(d->ID_Produto());
        if (!linha) continue;
        const TAjustesKeepAlive antes = TAjustesKeepAlive::De(*d), agora = TAjustesKeepAlive::De(*linha);
        if (antes == agora) continue;
        agora.Aplica(*d);
        AoDesfazer([d, antes] { antes.Aplica(*d); });
        const bool protocoloNovo = d->IsProtocoloNovo() || d->IsT520Kesli();
        EnviaTexto(protocoloNovo ? Comando().montarComandoAtualizacaoKeepAlive(*d) : TControle::RespostaKeepAlive(*d),
                   *c);
    }
}

// The connected device the console names is blocked, and its row says so.
void TdmLocal::BloqueiaDispositivo(const QString& id) {
    for (quint64 ordem : ConexoesDoDispositivo(id)) {
        const std::shared_ptr<TDispositivo> d = m_conexoes.at(ordem)->dispositivo;
        if (!EhPainel(*d)) continue;
        AoDesfazer([d, antes = d->Situacao()] { d->setSituacao(antes); });
        d->setSituacao(TDispositivo::BLOQUEADO);
        TDispositivoAction::getInstance()->AtualizarSituacao(*d);
    }
}
