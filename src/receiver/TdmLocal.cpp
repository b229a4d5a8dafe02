#include "receiver/TdmLocal.h"

#include <QPointer>
#include <QSqlDriver>
#include <algorithm>

#include "data/AcessoBD.h"
#include "data/ConexaoBD.h"
#include "data/ConfigArquivoIni.h"
#include "data/KRVUtils.h"
#include "platform/EnvironmentVariables.h"
#include "receiver/TIdentificacao.h"
#include "receiver/TMsgSoftware.h"

namespace {

const QStringList kEventosDoBanco = {"CLIENTE", "CONFIG", "EVENTOS", "EVENTOS_EXTERNOS"};
const QByteArray kPedidoDeStatus("\xB3\x93\x00\x00\x00\x00\x00\x20", 8);

QString motivoDescarte(DropReason motivo) {
    switch (motivo) {
        case DropReason::FalseBlockStart: return "início falso de bloco de evento";
        case DropReason::BadFrameLength: return "tamanho de quadro inválido";
        case DropReason::BadCheckByte: return "byte de verificação inválido";
        case DropReason::TooOld: return "mensagem incompleta há mais de 30 s";
        case DropReason::TooLarge: return "mensagem acima do tamanho máximo";
        case DropReason::IncompleteAtEnd: return "mensagem incompleta no fim da conexão";
    }
    return {};
}

// The connections kept apart to be handed the devices' messages: the software
// clients, the outside new-protocol programmer and the smartphone app.
bool recebeMensagensDeDispositivos(const TDispositivo& d) {
    return d.IsSoftware() || d.IsProgZentra100() || d.IsAplicativoSmartphone();
}

}  // namespace

TdmLocal::Tempos TdmLocal::Tempos::doAmbiente() {
    Tempos t;
    using namespace platform::env;
    t.atrasoPortaDispositivosMs = kRxAtrasoPortaMs.nonNegative(t.atrasoPortaDispositivosMs);
    t.supervisaoMs = kRxSupervisaoMs.nonNegative(t.supervisaoMs);
    t.escalaTempoDispositivos = kRxEscalaTempo.nonNegative(t.escalaTempoDispositivos);
    return t;
}

TdmLocal::TdmLocal(Tempos tempos, FabricaMotor fabrica, const platform::Clock& relogio, QObject* parent)
    : QObject(parent),
      m_tempos(tempos),
      m_fabrica(std::move(fabrica)),
      m_relogio(relogio),
      m_relogioDispositivos(relogio, m_tempos.escalaTempoDispositivos),
      m_persistencia(krv::PathDoEXE(), platform::FormatosDeLog::brasileiros(), relogio) {
    m_persistencia.setAoFalhar([this](const QString& mensagem) { emit aviso(mensagem); });

    TmrAtrasarReceberDados.setSingleShot(true);
    TmrAtrasarReceberDados.setInterval(m_tempos.atrasoPortaDispositivosMs);
    connect(&TmrAtrasarReceberDados, &QTimer::timeout, this, &TdmLocal::abrePortaDispositivos);
    Timer.setInterval(m_tempos.supervisaoMs);
    connect(&Timer, &QTimer::timeout, this, &TdmLocal::TimerTimer);
    m_varredura.setInterval(m_tempos.varreduraMs);
    connect(&m_varredura, &QTimer::timeout, this, &TdmLocal::varredura);
    m_processaFila.setSingleShot(true);
    m_processaFila.setInterval(0);
    connect(&m_processaFila, &QTimer::timeout, this, &TdmLocal::processaFila);

    connect(&Servidor, &TServidorSocket::novaConexao, this,
            [this](QTcpSocket* s) { novaConexao(s, TPortaReceptor::Dispositivos); });
    connect(&ServerSocketProgramador, &TServidorSocket::novaConexao, this,
            [this](QTcpSocket* s) { novaConexao(s, TPortaReceptor::Programador); });
    connect(&Servidor, &TServidorSocket::falhaAoAceitar, this, &TdmLocal::registraErro);
    connect(&ServerSocketProgramador, &TServidorSocket::falhaAoAceitar, this, &TdmLocal::registraErro);
}

// The engine goes first, while the database is still there (it sets every
// device off line), then the database connection.
TdmLocal::~TdmLocal() {
    for (auto& [ordem, conexao] : m_conexoes) {
        conexao->socket->disconnect(this);
        conexao->socket->abort();
        delete conexao->socket;
    }
    Controle.reset();
    desconectaBanco();
}

void TdmLocal::inicia() {
    auto& ini = TConfigArquivoIniDAO::getInstance();
    const TConfigArquivoIni config = ini.LerArquivoINI();
    m_enderecosSoftware = TEnderecosSoftware(config.EnderecosSoftware);
    for (const QString& invalido : m_enderecosSoftware.Invalidos())
        m_persistencia.registrarLogErro(
            QString("ENDERECOS_SOFTWARE do config.ini: \"%1\" não é um endereço IPv4; ignorado.").arg(invalido));
    m_banco = AbreBancoCompartilhado(config, ini.LerCredenciais(), "receptor");
    TAcessoBD::getInstance().setComponenteDataBase(m_banco);
    QSqlDriver* driver = m_banco.driver();
    for (const QString& evento : kEventosDoBanco) driver->subscribeToNotification(evento);
    connect(driver, &QSqlDriver::notification, this, [this](const QString& nome) { eventoDoBanco(nome); });

    Controle = m_fabrica(*this);
    abrePorta(ServerSocketProgramador, Controle->PortaProgramador());
    Timer.start();
    TmrAtrasarReceberDados.start();
}

void TdmLocal::pararDeReceber() { pararDeReceberEventos = true; }

void TdmLocal::desconectaBanco() {
    if (!m_banco.isValid()) return;
    QSqlDriver* driver = m_banco.driver();
    for (const QString& evento : driver->subscribedToNotifications()) driver->unsubscribeFromNotification(evento);
    if (TAcessoBD::hasInstance()) TAcessoBD::getInstance().setComponenteDataBase(QSqlDatabase());
    const QString nome = m_banco.connectionName();
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
}

void TdmLocal::registraErro(const QString& mensagem) {
    m_persistencia.registrarLogErro(mensagem);
    emit aviso(mensagem);
}

// Opens a listening port; a port in use is reported as the operator knows it.
bool TdmLocal::abrePorta(TServidorSocket& servidor, quint16 porta) {
    if (servidor.abre(porta)) return true;
    if (servidor.portaEmUso())
        registraErro(QString("A porta %1 já está em uso por outro software.\rConfigure uma porta livre ou tente "
                             "novamente quando o outro software estiver terminado.")
                         .arg(porta));
    else
        registraErro(QString("Porta %1: %2").arg(porta).arg(servidor.erro()));
    return false;
}

// The device port opens with the settings as they are now, so a change made
// while it was waiting is applied here.
void TdmLocal::abrePortaDispositivos() {
    Controle->RecarregaConfiguracoes();
    if (ServerSocketProgramador.porta() != Controle->PortaProgramador())
        abrePorta(ServerSocketProgramador, Controle->PortaProgramador());
    if (!abrePorta(Servidor, Controle->PortaDispositivos())) Timer.stop();
    atrasarInicializacaoServidorSocket = false;
}

void TdmLocal::eventoDoBanco(const QString& nome) {
    if (nome == "CONFIG" && !atrasarInicializacaoServidorSocket) aplicaNovasConfiguracoes();
    if (nome == "EVENTOS_EXTERNOS") Controle->EventosExternosMudaram();
}

// A changed port closes and reopens both ports; otherwise no connection is touched.
void TdmLocal::aplicaNovasConfiguracoes() {
    Controle->RecarregaConfiguracoes();
    const quint16 dispositivos = Controle->PortaDispositivos();
    const quint16 programador = Controle->PortaProgramador();
    if (dispositivos == Servidor.porta() && programador == ServerSocketProgramador.porta()) return;
    Servidor.fecha();
    ServerSocketProgramador.fecha();
    const bool programadorAberta = abrePorta(ServerSocketProgramador, programador);
    const bool dispositivosAberta = abrePorta(Servidor, dispositivos);
    if (!programadorAberta || !dispositivosAberta) registraErro("Houve um problema na alteração da porta serial. O software deve ser fechado.");
}

void TdmLocal::novaConexao(QTcpSocket* socket, TPortaReceptor porta) {
    const quint64 ordem = m_proximaOrdem++;
    auto conexao = std::make_unique<TConexao>(socket, porta, ordem);
    conexao->buffer = TBufferRecepcao(m_tempos.limites);
    TConexao* c = conexao.get();
    m_conexoes.emplace(ordem, std::move(conexao));
    socket->setParent(nullptr);
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { leitura(*c); });
    // Queued: a connection closed while a message is being handled goes only
    // after that handling is over.
    connect(socket, &QTcpSocket::disconnected, this, [this, c] { encerrada(*c); }, Qt::QueuedConnection);
    if (socket->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(this, [this, c] { encerrada(*c); }, Qt::QueuedConnection);
}

void TdmLocal::leitura(TConexao& conexao) {
    const QByteArray dados = conexao.socket->readAll();
    if (dados.isEmpty()) return;
    if (conexao.porta == TPortaReceptor::Dispositivos && pararDeReceberEventos) return;
    m_persistencia.registraLogBruto(dados);
    entrega(conexao, conexao.buffer.append(dados, m_relogio.elapsedMs()));
    acompanhaPendencia(conexao);
}

void TdmLocal::acompanhaPendencia(TConexao& conexao) {
    if (conexao.buffer.hasPending())
        m_comPendencia.insert(&conexao, true);
    else
        m_comPendencia.remove(&conexao);
    if (!m_comPendencia.isEmpty() && !m_varredura.isActive()) m_varredura.start();
}

void TdmLocal::varredura() {
    const qint64 agora = m_relogio.elapsedMs();
    const QList<TConexao*> pendentes = m_comPendencia.keys();
    for (TConexao* conexao : pendentes) {
        if (!m_comPendencia.contains(conexao)) continue;  // gone while handling another
        const bool mudo = conexao->porta == TPortaReceptor::Dispositivos && pararDeReceberEventos;
        const ReassemblyResult resultado = conexao->buffer.takeReady(agora);
        if (!mudo) entrega(*conexao, resultado);
        if (m_comPendencia.contains(conexao)) acompanhaPendencia(*conexao);
    }
    if (m_comPendencia.isEmpty()) m_varredura.stop();
}

// A closed connection: what it sent before it closed is handled in its turn,
// with the other connections' messages, while the connection is still known;
// then it goes. (Handling the whole queue here, at once, held everything else
// up, no socket read and no reply sent, for as long as that took: after a
// restart, with thousands of identifications queued, longer than the devices
// wait for their answer.)
void TdmLocal::encerrada(TConexao& conexao) {
    const auto it = m_conexoes.find(conexao.ordem);
    if (it == m_conexoes.end() || it->second.get() != &conexao || conexao.fechada) return;
    if (!(conexao.porta == TPortaReceptor::Dispositivos && pararDeReceberEventos))
        entrega(conexao, conexao.buffer.finish(m_relogio.elapsedMs()));
    m_comPendencia.remove(&conexao);
    conexao.fechada = true;
    if (conexao.naFila == 0) retira(conexao);
}

// One message of the connection has been handled; a closed connection goes with its last.
void TdmLocal::tratada(quint64 ordem) {
    const auto it = m_conexoes.find(ordem);
    if (it == m_conexoes.end()) return;
    TConexao& conexao = *it->second;
    if (--conexao.naFila == 0 && conexao.fechada) retira(conexao);
}

void TdmLocal::retira(TConexao& conexao) {
    if (const std::shared_ptr<TDispositivo> d = desanexa(conexao)) {
        d->setRecebeuEventoDesconexao(true);
        d->setHoraPedidoDesconexao(d->Relogio().elapsedMs());
        // Supervision never tests software clients: they would stay on the list for good.
        const bool supervisionado = !d->IsSoftware() && !d->IsProgZentra100();
        if (supervisionado && std::ranges::find(FListaPedidoDeDesconexao, d, &TPedidoDeDesconexao::dispositivo) ==
                                  FListaPedidoDeDesconexao.end()) {
            const QString chave = d->ID_Produto();
            FListaPedidoDeDesconexao.push_back({chave, d});
            ++m_pedidosPorChave[chave];
            GeraEventoDeLog(*d, " Dispositivo se desconectou ");
        }
    }
    conexao.socket->disconnect(this);
    conexao.socket->deleteLater();
    m_conexoes.erase(conexao.ordem);
}

void TdmLocal::entrega(TConexao& conexao, const ReassemblyResult& resultado) {
    for (const DroppedBytes& descarte : resultado.dropped)
        m_persistencia.registrarLogErro(
            QString("%1 de %2 descartada: %3")
                .arg(motivoDescarte(descarte.reason), conexao.enderecoIP(),
                     QString::fromLatin1(platform::TPersistencia::linhaHex(descarte.bytes))));
    for (const ReceivedMessage& mensagem : resultado.messages) {
        m_fila.append({conexao.ordem, mensagem});
        ++conexao.naFila;
    }
    if (!m_fila.isEmpty() && !m_processaFila.isActive()) m_processaFila.start();
}

// Handles the messages that arrived since the last time, a batch under one
// commit. When the batch cannot be committed, each of its messages is handled
// again under a commit of its own, so one bad message costs no other.
void TdmLocal::processaFila() {
    const qsizetype fim = std::min<qsizetype>(m_fila.size(), m_tempos.loteMaximo);
    try {
        trataLote(0, fim);
    } catch (const std::exception& e) {
        registraErro(QString("Falha ao gravar um lote de mensagens: %1").arg(QString::fromUtf8(e.what())));
        for (qsizetype i = 0; i < fim; ++i) {
            try {
                trataLote(i, i + 1);
            } catch (const std::exception& erro) {
                registraErro(QString("Mensagem não tratada: %1").arg(QString::fromUtf8(erro.what())));
            }
        }
    }
    for (qsizetype i = 0; i < fim; ++i) tratada(m_fila[i].ordem);
    m_fila.remove(0, fim);
    if (!m_fila.isEmpty()) m_processaFila.start();
}

void TdmLocal::trataLote(qsizetype inicio, qsizetype fim) {
    m_emLote = true;
    try {
        TAcessoBD::getInstance().EmTransacao([&] {
            desfazTentativa();  // after a deadlock the batch runs again from where it started
            for (qsizetype i = inicio; i < fim; ++i) trataMensagem(m_fila[i].ordem, m_fila[i].mensagem);
        });
    } catch (...) {
        desfazTentativa();
        m_emLote = false;
        throw;
    }
    m_desfazer.clear();
    m_emLote = false;
}

void TdmLocal::AoDesfazer(std::function<void()> acao) {
    if (m_emLote) m_desfazer.push_back(std::move(acao));
}

void TdmLocal::desfazTentativa() {
    const auto acoes = std::exchange(m_desfazer, {});
    for (auto it = acoes.rbegin(); it != acoes.rend(); ++it) (*it)();
}

void TdmLocal::trataMensagem(quint64 ordem, const ReceivedMessage& mensagem) {
    const auto it = m_conexoes.find(ordem);
    if (it == m_conexoes.end()) return;  // the connection is gone
    TConexao& conexao = *it->second;
    if (conexao.porta == TPortaReceptor::Dispositivos && pararDeReceberEventos) return;
    if (mensagem.kind == MessageKind::NewProtocolFrame)
        TratarDadosRecebidosNovoProtocolo(conexao, mensagem.bytes);
    else
        TratarDadosRecebidos(conexao, mensagem.bytes);
}

void TdmLocal::EnviaTexto(const QByteArray& texto, TConexao& conexao) {
    if (texto.isEmpty()) return;
    const quint64 ordem = conexao.ordem;
    TAcessoBD::getInstance().AposConfirmar([this, texto, ordem] {
        const auto it = m_conexoes.find(ordem);
        if (it != m_conexoes.end()) enviaAgora(texto, *it->second);
    });
}

void TdmLocal::enviaAgora(const QByteArray& texto, TConexao& conexao) {
    if (conexao.socket->state() != QAbstractSocket::ConnectedState) return;
    conexao.socket->write(texto);
    m_persistencia.registraLogEnviado(texto);
}

void TdmLocal::atribuiDispositivo(TConexao& conexao, std::shared_ptr<TDispositivo> dispositivo) {
    conexao.dispositivo = std::move(dispositivo);
    conexao.chave = conexao.dispositivo->ID_Produto();
    m_porChave.insert(conexao.chave, &conexao);
    if (recebeMensagensDeDispositivos(*conexao.dispositivo))
        m_softwares[static_cast<int>(conexao.porta)].emplace(conexao.ordem, &conexao);
    const quint64 ordem = conexao.ordem;
    AoDesfazer([this, ordem] {
        const auto it = m_conexoes.find(ordem);
        if (it != m_conexoes.end()) desanexa(*it->second);
    });
}

std::shared_ptr<TDispositivo> TdmLocal::desanexa(TConexao& conexao) {
    if (!conexao.dispositivo) return nullptr;
    m_porChave.remove(conexao.chave, &conexao);
    m_softwares[static_cast<int>(conexao.porta)].erase(conexao.ordem);
    conexao.chave.clear();
    return std::exchange(conexao.dispositivo, nullptr);
}

// A connection has just got its device: every other device-port connection
// of the same device is released, the most recent first (the console and the
// replica client may be connected several times). A restoration the older
// connection was waiting for is stored when the device has one due. This runs
// once the identification is committed.
void TdmLocal::EncerraConexoesAntigas(TConexao& conexao) {
    const quint64 ordem = conexao.ordem;
    TAcessoBD::getInstance().AposConfirmar([this, ordem] {
        const auto it = m_conexoes.find(ordem);
        if (it == m_conexoes.end() || !it->second->dispositivo) return;
        TConexao& nova = *it->second;
        std::map<quint64, TConexao*> antigas;
        for (TConexao* c : m_porChave.values(nova.chave)) {
            const TDispositivo& d = *c->dispositivo;
            if (c != &nova && c->porta == TPortaReceptor::Dispositivos && !d.IsVeltracom() && !d.IsVeltracomNesko())
                antigas.emplace(c->ordem, c);
        }
        for (auto a = antigas.rbegin(); a != antigas.rend(); ++a) {
            TDispositivo& antigo = *a->second->dispositivo;
            if (antigo.EsperandoRestauracao() && nova.dispositivo->HasEventoRestauracao()) {
                antigo.setEsperandoRestauracao(false);
                Controle->GerarEventoInterno(TDescricaoEventosInternos::intRestauracao_Keep_Alive, antigo.IMEI(),
                                             antigo.MacAddress(), antigo.NomeCliente(), antigo.Conta());
            }
            LiberaConexao(*a->second);
        }
    });
}

// Detaches the device from its connection. A connection whose device has not
// reported a disconnection is closed here (its device goes with it); one that
// has is being closed already, and its device stays on the disconnection list.
// Detaching first keeps the close from putting the device on the list.
void TdmLocal::LiberaConexao(TConexao& conexao) {
    const std::shared_ptr<TDispositivo> d = desanexa(conexao);
    if (d && !d->RecebeuEventoDesconexao()) conexao.socket->abort();
}

// Runs for every message of an on-line device: the entries are compared by
// the keys they were listed with, and only for a key that is on the list.
// (Working every entry's key out again made each message cost a walk of the
// whole list: with thousands of devices reconnecting at once, that walk took
// most of the receiver's time.)
void TdmLocal::ApagaLista(const TDispositivo& dispositivo) {
    const QString chave = dispositivo.ID_Produto();
    if (!m_pedidosPorChave.remove(chave)) return;
    std::erase_if(FListaPedidoDeDesconexao, [&](const TPedidoDeDesconexao& p) { return p.chave == chave; });
}

void TdmLocal::GeraEventoDeLog(const TDispositivo& d, const QString& mensagemDeLog) {
    m_persistencia.registraLog(mensagemDeLog + d.ID_Produto(), d.TipoProduto(), d.Conta(), {}, {});
}

// The console and the replica client command devices: their announcements
// count only on the device port and from the addresses of the setting. A
// refused one gets no device and no reply; it is logged once per address.
bool TdmLocal::anuncioPermitido(const TConexao& conexao, const QByteArray& dados) {
    if (dados[0] != '<' && dados[0] != 'Y') return true;
    return softwarePermitido(conexao, m_anunciosRecusados, "Anúncio de cliente de software");
}

// Whether the connection may command devices: on the device port, from an
// address of ENDERECOS_SOFTWARE. A refusal is logged once per address and
// kind (recusados holds the addresses already logged).
bool TdmLocal::softwarePermitido(const TConexao& conexao, QSet<QString>& recusados, const QString& oQue) {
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

void TdmLocal::registraTroca(const TDispositivo& d, const QByteArray& mensagem, const QByteArray& resposta) {
    m_persistencia.registraLog(d.ID_Produto(), d.TipoProduto(), d.Conta(), mensagem, resposta);
}

// One old-protocol message or software command.
void TdmLocal::TratarDadosRecebidos(TConexao& conexao, const QByteArray& dados) {
    if (dados.isEmpty()) return;
    if (!DigitosDeIdentificacaoValidos(dados)) return;
    if (TComandoSoftware::EhComando(dados)) {
        TratarComandoSoftware(conexao, dados);
        return;
    }

    QByteArray resposta;
    QByteArray status;
    if (conexao.dispositivo) {
        TDispositivo& d = *conexao.dispositivo;
        if (d.IsBlocked()) {
            resposta = "-";
        } else if (!d.IsPendant()) {
            d.setStatus(TDispositivo::ON_LINE);
            Controle->AtualizaIPOrigem(conexao.enderecoIP());
            resposta = Controle->processaMensagem(conexao.dispositivo, dados, status);
        }
    } else {
        if (!anuncioPermitido(conexao, dados)) return;
        Controle->AtualizaIPOrigem(conexao.enderecoIP());
        std::shared_ptr<TDispositivo> novo;
        resposta = Controle->CreateNewDevice(novo, dados, status);
        if (!novo) return;
        atribuiDispositivo(conexao, std::move(novo));
        EncerraConexoesAntigas(conexao);
    }
    if (!conexao.dispositivo) return;

    TDispositivo& d = *conexao.dispositivo;
    EnviaTexto(resposta, conexao);
    registraTroca(d, dados, resposta);
    if (d.IsZentraOrVorsanoFamily() && d.IsOnline() && resposta == "+" &&
        !(d.TipoProduto() == "ZENTRA20" && d.Versao() == "1.0"))
        agendaPedidoDeStatus(conexao);
    if (!status.isEmpty()) repassaStatus(d, status);
    if (dados[0] == 'K') {  // the device says it is leaving: once this handling is committed, it is let go
        const quint64 ordem = conexao.ordem;
        TAcessoBD::getInstance().AposConfirmar([this, ordem] {
            const auto it = m_conexoes.find(ordem);
            if (it != m_conexoes.end()) ForceDisconnectDevice(*it->second);
        });
    }
}

// A panel answered "+" gets its status request after a short pause, unless
// its connection is gone by then.
void TdmLocal::agendaPedidoDeStatus(TConexao& conexao) {
    QPointer<QTcpSocket> socket = conexao.socket;
    const quint64 ordem = conexao.ordem;
    QTimer::singleShot(m_tempos.pedidoStatusMs, this, [this, socket, ordem] {
        const auto it = m_conexoes.find(ordem);
        if (socket && it != m_conexoes.end()) enviaAgora(kPedidoDeStatus, *it->second);
    });
}

template <class Filtro>
void TdmLocal::enviaAosSoftwares(TPortaReceptor porta, const QByteArray& texto, Filtro aceita) {
    const auto& lista = m_softwares[static_cast<int>(porta)];
    for (auto it = lista.rbegin(); it != lista.rend(); ++it)  // the most recent first
        if (aceita(*it->second->dispositivo)) EnviaTexto(texto, *it->second);
}

// A device's state or report goes to the software clients of the programmer
// port, and, for the panels and the T520 modules, to those of the device port.
void TdmLocal::repassaStatus(const TDispositivo& origem, const QByteArray& status) {
    auto software = [](const TDispositivo& d) { return d.IsSoftware(); };
    enviaAosSoftwares(TPortaReceptor::Programador, status, software);
    if (origem.IsZentraOrVorsanoFamily() || origem.IsT520Family())
        enviaAosSoftwares(TPortaReceptor::Dispositivos, status, software);
}

// One new-protocol frame.
void TdmLocal::TratarDadosRecebidosNovoProtocolo(TConexao& conexao, const QByteArray& quadro) {
    QByteArray resposta;
    QByteArray textoSoftware;
    if (conexao.dispositivo) {
        TDispositivo& d = *conexao.dispositivo;
        if (d.IsBlocked()) {
            resposta = Controle->RespostaBloqueado(d, quadro);
        } else if (!d.IsPendant()) {
            Controle->AtualizaIPOrigem(conexao.enderecoIP());
            resposta = Controle->processaMensagemNovoProtocolo(conexao.dispositivo, quadro, textoSoftware, conexao);
            if (conexao.dispositivo) conexao.dispositivo->setStatus(TDispositivo::ON_LINE);
        }
    } else {
        Controle->AtualizaIPOrigem(conexao.enderecoIP());
        std::shared_ptr<TDispositivo> novo;
        resposta = Controle->processaMensagemNovoProtocolo(novo, quadro, textoSoftware, conexao);
        if (novo) {
            atribuiDispositivo(conexao, std::move(novo));
            EncerraConexoesAntigas(conexao);
        }
    }
    if (!textoSoftware.isEmpty()) repassaTextoSoftware(textoSoftware);
    if (!conexao.dispositivo) return;
    EnviaTexto(resposta, conexao);
    registraTroca(*conexao.dispositivo, quadro, resposta);
}

// New-protocol frames go unchanged to the software clients of the device
// port; on the programmer port only the outside new-protocol programmer (all
// but command '7') and the smartphone app (commands '7' and 'C') get them,
// and nobody there gets the bare "{".
bool TdmLocal::RepassaAoSoftware(const TDispositivo& cliente, TPortaReceptor porta, const QByteArray& texto) {
    if (!recebeMensagensDeDispositivos(cliente)) return false;
    if (porta == TPortaReceptor::Dispositivos) return cliente.IsSoftware();
    if (texto == "{") return false;
    const char comando = texto.size() > 3 ? texto[3] : '\0';
    if (cliente.IsProgZentra100()) return comando != '7';
    if (cliente.IsAplicativoSmartphone()) return comando == '7' || comando == 'C';
    return false;
}

void TdmLocal::repassaTextoSoftware(const QByteArray& texto) {
    for (const TPortaReceptor porta : {TPortaReceptor::Programador, TPortaReceptor::Dispositivos})
        enviaAosSoftwares(porta, texto, [&](const TDispositivo& d) { return RepassaAoSoftware(d, porta, texto); });
}
