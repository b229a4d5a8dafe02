#include "receiver/TClientesSoftware.h"

#include "receiver/TComando.h"
#include "receiver/TConexoes.h"
#include "receiver/TLoteMensagens.h"
#include "receiver/TMsgSoftware.h"
#include "receiver/TRespostasDispositivo.h"
#include "receiver/TSupervisao.h"

namespace rx {

using namespace dados;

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

// The keep-alive settings the console edits, compared and copied as one.
struct TAjustesKeepAlive {
    int gprs, ethernet, desconectar;
    QString situacao, nome, telefone;
    int intervaloGprs, intervaloEth;
    bool automatico;

    static TAjustesKeepAlive De(const TDispositivo& d) {
        return {d.TimeOut_KeepAlive_GPRS(),
                d.TimeOut_KeepAlive_Ethernet(),
                d.TimeOut_Desconectar(),
                d.Situacao(),
                d.NomeCliente(),
                d.Telefone(),
                d.IntervaloKeepAliveGPRS(),
                d.IntervaloKeepAliveEth(),
                d.Habilita_Keep_Alive_Automatico()};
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

// ---- Who may command devices -------------------------------------------------

bool TClientesSoftware::anuncioPermitido(const TConexao& conexao, const QByteArray& dados) {
    if (dados[0] != '<' && dados[0] != 'Y') return true;
    return softwarePermitido(conexao, m_anunciosRecusados, "Anúncio de cliente de software");
}

// Whether the connection may command devices: on the device port, from an
// address of ENDERECOS_SOFTWARE. A refusal is logged once per address and
// kind (recusados holds the addresses already logged).
bool TClientesSoftware::softwarePermitido(const TConexao& conexao, QSet<QString>& recusados, const QString& oQue) {
    const QString endereco = conexao.enderecoIP();
    if (conexao.porta == TPortaReceptor::Dispositivos && m_enderecosSoftware.Permite(endereco)) return true;
    if (!recusados.contains(endereco)) {
        recusados.insert(endereco);
        m_persistencia.registrarLogErro(
            QString("%1 recusado de %2 (porta %3); os endereços permitidos estão em ENDERECOS_SOFTWARE do config.ini.")
                .arg(oQue, endereco)
                .arg(conexao.socket->localPort()));
    }
    return false;
}

// ---- Software commands (0xA9, 0xAE, 0xB3) ----------------------------------

// Taken only from a connection that announced itself as a software client.
void TClientesSoftware::TratarComandoSoftware(TConexao& conexao, const QByteArray& dados) {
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
        case TPedido::Enviar:
            lembraModulo(conexao, comando->id);
            EnviaComando({comando->id, comando->carga});
            break;
        case TPedido::ConsultarOnLine:
            lembraModulo(conexao, comando->id);
            m_conexoes.EnviaTexto(ConsultaOnLine(comando->id), conexao);
            break;
        case TPedido::Nenhum: break;
    }
}

// The console's commands for older-protocol devices: "L" disconnect, "M"
// settings changed, "N" block and disconnect; any other payload goes to the
// device.
void TClientesSoftware::ComandoConsole(TConexao& conexao, const TComandoSoftware& comando) {
    switch (comando.pedidoConsole) {
        case TPedidoConsole::Desconectar: PedeDesconexao(comando.id, conexao); break;
        case TPedidoConsole::AtualizarKeepAlive:
            AtualizaKeepAliveDispositivos();
            m_conexoes.EnviaTexto(RespostaConsole, conexao);
            break;
        case TPedidoConsole::Bloquear:
            BloqueiaDispositivo(comando.id);
            PedeDesconexao(comando.id, conexao);
            break;
        case TPedidoConsole::Enviar: EnviaComando({comando.id, comando.carga}); break;
    }
}

QByteArray TClientesSoftware::ConsultaOnLine(const QString& id) {
    if (id.size() > TamanhoMaximoChave) return Etiqueta + NaoCadastrado;
    const std::optional<TDispositivo> linha = m_dispositivos.lerPorId(id);
    if (!linha) return Etiqueta + NaoCadastrado;
    return Etiqueta + (linha->IsOnline() ? OnLine : OffLine);
}

// Console commands come only on the device port and only from the addresses
// allowed to command devices. A refusal is logged once per address.
bool TClientesSoftware::comandoConsolePermitido(const TConexao& conexao) {
    return softwarePermitido(conexao, m_comandosRecusados, "Comando do console");
}

void TClientesSoftware::recusaComando(const TConexao& conexao, const QString& motivo, const QByteArray& dados) {
    m_persistencia.registrarLogErro(
        QString("Comando de software %1 descartado (%2): %3").arg(motivo, conexao.enderecoIP(), Hex(dados)));
}

// ---- Console command frames and relay frames --------------------------------

QByteArray TClientesSoftware::ProcessarQuadroSoftware(std::shared_ptr<TDispositivo>& dispositivo,
                                                      const QByteArray& quadro, TConexao& conexao) {
    if (quadro.size() > 3 && static_cast<quint8>(quadro[3]) == TQuadroConsole::Comando)
        return ProcessarComandoVeltracom(quadro, conexao);
    ProcessarComandoProgramador(dispositivo, conexao, quadro);
    return {};
}

// The console's command frame for a new-protocol device: "L", "M" and "N" as
// the software commands, answered "{"; any other operation sends the device a
// status request.
QByteArray TClientesSoftware::ProcessarComandoVeltracom(const QByteArray& quadro, TConexao& conexao) {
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
        case TPedidoConsole::Enviar: EnviaComando({comando->Id, m_comando.montarComandoStatus()}); return {};
    }
    return {};
}

// A relay frame: its inner frame goes to the device it names, unanswered. The
// first one of a connection without a device makes it the outside
// programmer's (inner command 'C') or the app's ('7').
void TClientesSoftware::ProcessarComandoProgramador(std::shared_ptr<TDispositivo>& dispositivo, const TConexao& conexao,
                                                    const QByteArray& quadro) {
    const std::optional<TQuadroRepasse> repasse = TQuadroRepasse::Ler(quadro);
    if (!repasse) {
        recusaComando(conexao, "de repasse malformado", quadro);
        return;
    }
    if (!dispositivo && repasse->Remetente() != protocolo::TTipoProduto::Desconhecido)
        dispositivo =
            std::make_shared<TDispositivo>(TDispositivo::Software(TDispositivo::Palavra(repasse->Remetente())));
    EnviaComando({repasse->Id, repasse->Interno});
}

// ---- Commands handed over to the main thread --------------------------------

// Accepts a send to a device; it is also the command a resend repeats.
void TClientesSoftware::EnviaComando(const TComandoDispositivo& comando) {
    m_lote.AoDesfazer([this, anterior = m_ultimoComando] { m_ultimoComando = anterior; });
    m_ultimoComando = comando;
    m_supervisao.ExecutaComando([this, comando] { EnviaComandoParaDispositivo(comando); });
}

// The payload goes unchanged to the device's first connection on the device
// port; without one it is dropped. The sender gets no answer: the device's
// own answer reaches it as a device message passed on to software.
void TClientesSoftware::EnviaComandoParaDispositivo(const TComandoDispositivo& comando) {
    const std::vector<quint64> conexoes = m_conexoes.ConexoesDoDispositivo(comando.id);
    if (!conexoes.empty()) m_conexoes.EnviaTexto(comando.carga, *m_conexoes.Busca(conexoes.front()));
}

void TClientesSoftware::PedeDesconexao(const QString& id, const TConexao& solicitante) {
    m_supervisao.ExecutaComando([this, id, ordem = solicitante.ordem] { DesconectaParaSoftware(id, ordem); });
}

// Disconnects a device for a software client: its entries on the
// disconnection list go off line at once, then its connection is taken off
// line, which answers the asker "L".
void TClientesSoftware::DesconectaParaSoftware(const QString& id, quint64 solicitante) {
    const auto& lista = m_supervisao.ListaPedidoDeDesconexao();
    for (auto i = std::ssize(lista) - 1; i >= 0; --i) {
        if (i >= std::ssize(lista)) continue;  // entries went with an earlier one
        const auto [chave, d] = lista[i];
        if (chave != id) continue;
        d->setLiberadoDesconexao(true);
        m_supervisao.GeraEventoDeLog(*d, " Software Desconectou dispositivo ");
        m_supervisao.MarcaOffLine(d);
    }
    m_supervisao.ExecutaMudancaDeDispositivo(id, solicitante);
}

// ---- Device settings and blocking --------------------------------------------

// Every connected device whose row now differs in its keep-alive settings,
// situation, name or telephone takes the row's values and is sent its new
// keep-alive time: the update frame for the new-protocol devices, the
// keep-alive reply for the others. The rows are read a few hundred per
// statement, by the store's reading connection when there is one, so that
// reading and answering go on meanwhile: with thousands of devices
// connected, one read each held up everything else for seconds.
void TClientesSoftware::AtualizaKeepAliveDispositivos() {
    QStringList chaves;
    m_conexoes.ParaCadaConexao([&](TConexao& c) {
        if (TSupervisao::Supervisionado(*c.dispositivo)) chaves << c.dispositivo->ID_Produto();
        return false;
    });
    chaves.removeDuplicates();
    if (!m_leitura) {
        AplicaAjustesKeepAlive(m_dispositivos->LerPorChaves(chaves));
        return;
    }
    m_leitura(chaves, [this, chaves](const std::optional<TLinhasPorChave>& linhas) {
        try {
            AplicaAjustesKeepAlive(linhas ? *linhas : m_dispositivos->LerPorChaves(chaves));
        } catch (const std::exception& e) {
            m_persistencia.registrarLogErro(
                QString("Falha ao ler os dispositivos: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    });
}

void TClientesSoftware::AplicaAjustesKeepAlive(const TLinhasPorChave& linhas) {
    m_conexoes.ParaCadaConexao([&](TConexao& c) {
        if (!TSupervisao::Supervisionado(*c.dispositivo)) return false;
        const std::shared_ptr<TDispositivo> d = c.dispositivo;
        const auto linha = linhas.constFind(d->ID_Produto());
        if (linha == linhas.cend()) return false;
        const TAjustesKeepAlive antes = TAjustesKeepAlive::De(*d), agora = TAjustesKeepAlive::De(*linha);
        if (antes == agora) return false;
        agora.Aplica(*d);
        m_lote.AoDesfazer([d, antes] { antes.Aplica(*d); });
        const bool protocoloNovo = d->IsProtocoloNovo() || d->IsT520Kesli();
        m_conexoes.EnviaTexto(protocoloNovo ? m_comando.montarComandoAtualizacaoKeepAlive(*d)
                                            : TRespostasDispositivo::RespostaKeepAlive(*d),
                              c);
        return false;
    });
}

// The connected device the console names is blocked, and its row says so.
void TClientesSoftware::BloqueiaDispositivo(const QString& id) {
    for (quint64 ordem : m_conexoes.ConexoesDoDispositivo(id)) {
        const std::shared_ptr<TDispositivo> d = m_conexoes.Busca(ordem)->dispositivo;
        if (!TSupervisao::Supervisionado(*d)) continue;
        m_lote.AoDesfazer([d, antes = d->Situacao()] { d->setSituacao(antes); });
        d->setSituacao(TDispositivo::BLOQUEADO);
        m_dispositivos->AtualizarSituacao(*d);
    }
}

// ---- The devices' messages passed on to software ----------------------------

template <class Filtro>
void TClientesSoftware::enviaAosSoftwares(TPortaReceptor porta, const QByteArray& texto, Filtro aceita) {
    const auto& lista = m_conexoes.Softwares(porta);
    for (auto it = lista.rbegin(); it != lista.rend(); ++it)  // the most recent first
        if (aceita(*it->second)) m_conexoes.EnviaTexto(texto, *it->second);
}

// A module programmer works on the module its on-line query or relay frame
// names; the entries of connections that are gone go with the next one.
void TClientesSoftware::lembraModulo(const TConexao& conexao, const QString& id) {
    if (!conexao.dispositivo->IsProgT520()) return;
    m_moduloDoProgramador.removeIf([this](QHash<quint64, QString>::iterator e) { return !m_conexoes.Busca(e.key()); });
    const std::optional<QString> antes = m_moduloDoProgramador.contains(conexao.ordem)
                                             ? std::optional(m_moduloDoProgramador[conexao.ordem])
                                             : std::nullopt;
    m_lote.AoDesfazer([this, ordem = conexao.ordem, antes] {
        if (antes)
            m_moduloDoProgramador[ordem] = *antes;
        else
            m_moduloDoProgramador.remove(ordem);
    });
    m_moduloDoProgramador[conexao.ordem] = id;
}

void TClientesSoftware::repassaStatus(const TDispositivo& origem, const QByteArray& status) {
    auto software = [&](const TConexao& c) {
        const TDispositivo& d = *c.dispositivo;
        if (origem.IsT520Family() && d.IsProgT520()) return m_moduloDoProgramador.value(c.ordem) == origem.ID_Produto();
        return d.IsSoftware();
    };
    enviaAosSoftwares(TPortaReceptor::Programador, status, software);
    if (origem.IsZentraOrVorsanoFamily() || origem.IsT520Family())
        enviaAosSoftwares(TPortaReceptor::Dispositivos, status, software);
}

// New-protocol frames go unchanged to the software clients of the device
// port; on the programmer port only the outside new-protocol programmer (all
// but command '7') and the smartphone app (commands '7' and 'C') get them,
// and nobody there gets the bare "{".
bool TClientesSoftware::RepassaAoSoftware(const TDispositivo& cliente, TPortaReceptor porta, const QByteArray& texto) {
    if (!TConexoes::RecebeMensagensDeDispositivos(cliente)) return false;
    if (porta == TPortaReceptor::Dispositivos) return cliente.IsSoftware();
    if (texto == "{") return false;
    const char comando = texto.size() > 3 ? texto[3] : '\0';
    if (cliente.IsProgZentra100()) return comando != '7';
    if (cliente.IsAplicativoSmartphone()) return comando == '7' || comando == 'C';
    return false;
}

void TClientesSoftware::repassaTextoSoftware(const QByteArray& texto) {
    for (const TPortaReceptor porta : {TPortaReceptor::Programador, TPortaReceptor::Dispositivos})
        enviaAosSoftwares(porta, texto,
                          [&](const TConexao& c) { return RepassaAoSoftware(*c.dispositivo, porta, texto); });
}

}  // namespace rx
