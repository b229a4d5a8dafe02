#include "receiver/TConexoes.h"

#include <QAbstractEventDispatcher>
#include <algorithm>

#include "receiver/TLoteMensagens.h"
#include "receiver/TMsgSoftware.h"

namespace rx {

using namespace dados;

namespace {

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

}  // namespace

TConexoes::TConexoes(const ReassemblyLimits& limites, int varreduraMs, const platform::Clock& relogio,
                     platform::TPersistencia& persistencia, TLoteMensagens& lote, AoEncerrar aoEncerrar)
    : m_limites(limites),
      m_relogio(relogio),
      m_persistencia(persistencia),
      m_lote(lote),
      m_aoEncerrar(std::move(aoEncerrar)),
      m_saidaSoftware(limites.pauseMs, relogio, [this](quint64 ordem, const QByteArray& texto) {
          if (TConexao* c = Busca(ordem); c && aberta(*c)) escreve(texto, *c);
      }) {
    m_varredura.setInterval(varreduraMs);
    connect(&m_varredura, &QTimer::timeout, this, &TConexoes::varredura);
    if (QAbstractEventDispatcher* laco = QAbstractEventDispatcher::instance())
        connect(laco, &QAbstractEventDispatcher::aboutToBlock, this, [this] { m_ociosoEmMs = m_relogio.elapsedMs(); });
    m_verificaIdentificacao.setInterval(kVerificacaoIdentificacaoMs);
    connect(&m_verificaIdentificacao, &QTimer::timeout, this, &TConexoes::fechaSemIdentificacao);
}

void TConexoes::setTempoIdentificacao(int segundos) {
    m_tempoIdentificacaoMs = (segundos > 0 ? segundos : kTempoIdentificacaoPadraoS) * qint64(1000);
}

TConexoes::~TConexoes() {
    for (auto& [ordem, conexao] : m_conexoes) {
        conexao->socket->disconnect(this);
        conexao->socket->abort();
        delete conexao->socket;
    }
}

bool TConexoes::RecebeMensagensDeDispositivos(const TDispositivo& d) {
    return d.IsSoftware() || d.IsProgZentra100() || d.IsAplicativoSmartphone();
}

void TConexoes::Aceita(QTcpSocket* socket, TPortaReceptor porta) {
    const quint64 ordem = m_proximaOrdem++;
    auto conexao = std::make_unique<TConexao>(socket, porta, ordem);
    conexao->buffer = TBufferRecepcao(m_limites);
    TConexao* c = conexao.get();
    m_conexoes.emplace(ordem, std::move(conexao));
    m_semIdentificacao.push_back({ordem, m_relogio.elapsedMs() + m_tempoIdentificacaoMs});
    if (!m_verificaIdentificacao.isActive()) m_verificaIdentificacao.start();
    socket->setParent(nullptr);
    socket->setReadBufferSize(kBufferDeLeitura);
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { leitura(*c); });
    // Queued: a connection closed while a message is being handled goes only
    // after that handling is over.
    connect(
        socket, &QTcpSocket::disconnected, this, [this, c] { encerrada(*c); }, Qt::QueuedConnection);
    if (socket->state() != QAbstractSocket::ConnectedState)
        QMetaObject::invokeMethod(
            this, [this, c] { encerrada(*c); }, Qt::QueuedConnection);
}

TConexao* TConexoes::Busca(quint64 ordem) {
    const auto it = m_conexoes.find(ordem);
    return it == m_conexoes.end() ? nullptr : it->second.get();
}

// Reads no more than the connection's queue has room for: each read takes
// at most as many bytes as the room left holds messages of the smallest
// size, so one read of a device that streams does not queue thousands.
void TConexoes::leitura(TConexao& conexao) {
    const auto espaco = [&] { return kFilaMaxima - m_lote.NaFila(conexao.ordem); };
    while (espaco() > 0 && conexao.socket->bytesAvailable() > 0)
        le(conexao, conexao.socket->read(qint64(espaco()) * TBufferRecepcao::kMinFrameSize));
    conexao.suspensa = espaco() <= 0;
}

void TConexoes::le(TConexao& conexao, const QByteArray& dados) {
    if (dados.isEmpty()) return;
    if (Muda(conexao)) return;
    const qint64 agora = m_relogio.elapsedMs();
    registraBruto(conexao, dados, agora);
    // Bytes read now arrived after the event loop last waited (it had read
    // everything then): a loop kept busy meanwhile makes no pause inside a
    // message of event blocks.
    entrega(conexao, conexao.buffer.append(dados, agora, m_ociosoEmMs));
    acompanhaPendencia(conexao);
}

// The raw record of a read, within the connection's quota (identified or
// not: a device's connection can carry a flood as well as any other).
void TConexoes::registraBruto(TConexao& conexao, const QByteArray& dados, qint64 agora) {
    if (conexao.dispositivo) {
        const TConsultaRepetida::TRegistro r =
            conexao.consultaRepetida.Registrar(dados, ConsultaDoProgramador(conexao, dados), agora);
        registraRepeticoes(conexao, r.repeticoes);
        if (!r.bruto) return;
    }
    const qsizetype escritos = naCota(conexao, dados.size(), agora);
    if (escritos > 0) m_persistencia.registraLogBruto(escritos == dados.size() ? dados : dados.first(escritos));
}

bool TConexoes::ConsultaDoProgramador(const TConexao& conexao, const QByteArray& dados) {
    if (conexao.porta != TPortaReceptor::Programador || !TComandoSoftware::EhComando(dados)) return false;
    const std::optional<TComandoSoftware> comando = TComandoSoftware::Ler(dados);
    return comando && comando->pedido == TComandoSoftware::TPedido::ConsultarOnLine;
}

void TConexoes::registraRepeticoes(const TConexao& conexao,
                                   const std::optional<TConsultaRepetida::TRepeticoes>& repeticoes) {
    if (!repeticoes) return;
    const std::optional<TComandoSoftware> consulta = TComandoSoftware::Ler(repeticoes->consulta);
    m_persistencia.registrarLogErro(QString("Consulta on-line do dispositivo %1 repetida %2 vezes por %3 (registrada "
                                            "uma vez por minuto)")
                                        .arg(consulta ? consulta->id : QString())
                                        .arg(repeticoes->vezes)
                                        .arg(conexao.enderecoIP()));
}

// Of a record of tamanho bytes, how many fit in the connection's quota; the
// count of a minute that is over goes to the log first.
qsizetype TConexoes::naCota(TConexao& conexao, qsizetype tamanho, qint64 agora) {
    registraOmitidos(conexao, conexao.cotaDeLog.FimDoMinuto(agora));
    return conexao.cotaDeLog.Registrar(tamanho, agora);
}

bool TConexoes::CabeNoLog(TConexao& conexao, qsizetype tamanho) {
    return naCota(conexao, tamanho, m_relogio.elapsedMs()) == tamanho;
}

void TConexoes::registraOmitidos(const TConexao& conexao, qint64 omitidos) {
    if (omitidos == 0) return;
    m_persistencia.registrarLogErro(QString("%1 bytes de %2 não registrados no log (limite de %3 bytes por minuto)")
                                        .arg(omitidos)
                                        .arg(conexao.enderecoIP())
                                        .arg(TCotaDeLog::kBytesPorMinuto));
}

// A connection that has not identified itself in time is closed: a device
// identifies itself at once, and thousands of silent connections would take
// every file the receiver may open.
void TConexoes::fechaSemIdentificacao() {
    const qint64 agora = m_relogio.elapsedMs();
    int fechadas = 0;
    while (!m_semIdentificacao.empty() && m_semIdentificacao.front().prazoMs <= agora) {
        const quint64 ordem = m_semIdentificacao.front().ordem;
        m_semIdentificacao.pop_front();
        TConexao* conexao = Busca(ordem);
        if (!conexao || conexao->dispositivo || conexao->fechada) continue;
        if (m_lote.NaFila(ordem) > 0) {  // its identification may be in the queue: it gets another term
            m_semIdentificacao.push_back({ordem, agora + m_tempoIdentificacaoMs});
            continue;
        }
        conexao->socket->abort();
        ++fechadas;
    }
    if (m_semIdentificacao.empty()) m_verificaIdentificacao.stop();
    if (fechadas == 0) return;
    m_fechadasSemIdentificacao += fechadas;
    m_persistencia.registrarLogErro(
        QString("%1 conexões fechadas por não se identificarem em %2 s (%3 desde o início).")
            .arg(fechadas)
            .arg(m_tempoIdentificacaoMs / 1000.0)
            .arg(m_fechadasSemIdentificacao));
}

// The connections are accepted in time order, so the front of the terms is
// the oldest without a device.
bool TConexoes::FechaMaisAntigaSemIdentificacao() {
    for (auto it = m_semIdentificacao.begin(); it != m_semIdentificacao.end();) {
        TConexao* conexao = Busca(it->ordem);
        if (!conexao || conexao->dispositivo || conexao->fechada) {
            it = m_semIdentificacao.erase(it);
            continue;
        }
        if (m_lote.NaFila(it->ordem) > 0) {  // its identification may be in the queue
            ++it;
            continue;
        }
        m_semIdentificacao.erase(it);
        conexao->socket->abort();
        ++m_fechadasParaDarLugar;
        const qint64 agora = m_relogio.elapsedMs();
        if (m_avisoDeLugarMs < 0 || agora - m_avisoDeLugarMs >= TCotaDeLog::kMinutoMs) {
            m_avisoDeLugarMs = agora;
            m_persistencia.registrarLogErro(
                QString("Poucos arquivos abertos restantes: conexões sem identificação mais antigas fechadas para dar "
                        "lugar a novas (%1 desde o início).")
                    .arg(m_fechadasParaDarLugar));
        }
        return true;
    }
    return false;
}

void TConexoes::acompanhaPendencia(TConexao& conexao) {
    if (conexao.buffer.hasPending())
        m_comPendencia.insert(&conexao, true);
    else
        m_comPendencia.remove(&conexao);
    if (!m_comPendencia.isEmpty() && !m_varredura.isActive()) m_varredura.start();
}

void TConexoes::varredura() {
    const qint64 agora = m_relogio.elapsedMs();
    const QList<TConexao*> pendentes = m_comPendencia.keys();
    for (TConexao* conexao : pendentes) {
        if (!m_comPendencia.contains(conexao)) continue;  // gone while handling another
        const bool mudo = Muda(*conexao);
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
void TConexoes::encerrada(TConexao& conexao) {
    const auto it = m_conexoes.find(conexao.ordem);
    if (it == m_conexoes.end() || it->second.get() != &conexao || conexao.fechada) return;
    if (!Muda(conexao)) entrega(conexao, conexao.buffer.finish(m_relogio.elapsedMs()));
    m_comPendencia.remove(&conexao);
    conexao.fechada = true;
    if (m_lote.NaFila(conexao.ordem) == 0) retira(conexao);
}

void TConexoes::Tratada(quint64 ordem) {
    TConexao* conexao = Busca(ordem);
    if (!conexao) return;
    const int naFila = m_lote.NaFila(ordem);
    if (naFila == 0 && conexao->fechada)
        retira(*conexao);
    else if (conexao->suspensa && naFila <= kFilaMaxima / 2)
        retomaLeitura(*conexao);
}

// What waited in the socket is read once the event loop is back (no new
// byte would announce it).
void TConexoes::retomaLeitura(TConexao& conexao) {
    conexao.suspensa = false;
    QMetaObject::invokeMethod(
        this,
        [this, ordem = conexao.ordem] {
            if (TConexao* c = Busca(ordem); c && !c->fechada) leitura(*c);
        },
        Qt::QueuedConnection);
}

void TConexoes::retira(TConexao& conexao) {
    registraOmitidos(conexao, conexao.cotaDeLog.TomaOmitidos());
    registraRepeticoes(conexao, conexao.consultaRepetida.Toma());
    if (const std::shared_ptr<TDispositivo> d = desanexa(conexao)) m_aoEncerrar(d);
    conexao.socket->disconnect(this);
    conexao.socket->deleteLater();
    m_saidaSoftware.Esquece(conexao.ordem);
    m_conexoes.erase(conexao.ordem);
}

// A drop is named by its reason, size and first byte (its bytes are in the
// raw records already), within the connection's quota of the log.
void TConexoes::entrega(TConexao& conexao, const ReassemblyResult& resultado) {
    for (const DroppedBytes& descarte : resultado.dropped) {
        const QString linha = QString("%1 de %2 descartada: %3 bytes começando por [%4]")
                                  .arg(motivoDescarte(descarte.reason), conexao.enderecoIP())
                                  .arg(descarte.bytes.size())
                                  .arg(QString::fromLatin1(descarte.bytes.first(1).toHex().toUpper()));
        if (CabeNoLog(conexao, linha.size())) m_persistencia.registrarLogErro(linha);
    }
    for (const ReceivedMessage& mensagem : resultado.messages) m_lote.Enfileira(conexao.ordem, mensagem);
}

void TConexoes::EnviaTexto(const QByteArray& texto, TConexao& conexao) {
    if (texto.isEmpty()) return;
    AposConfirmar(conexao, [this, texto](TConexao& c) { EnviaAgora(texto, c); });
}

void TConexoes::EnviaAgora(const QByteArray& texto, TConexao& conexao) {
    if (!aberta(conexao)) return;
    if (paraSoftware(conexao) && conexao.porta == TPortaReceptor::Dispositivos)
        m_saidaSoftware.Envia(conexao.ordem, texto);
    else
        escreve(texto, conexao);
}

bool TConexoes::aberta(const TConexao& conexao) const {
    return !m_encerrando && conexao.socket->state() == QAbstractSocket::ConnectedState;
}

void TConexoes::escreve(const QByteArray& texto, TConexao& conexao) {
    if (excedeEscrita(conexao, texto.size())) return;
    conexao.socket->write(texto);
    if (paraSoftware(conexao)) conexao.socket->flush();
}

bool TConexoes::excedeEscrita(TConexao& conexao, qsizetype aEnviar) {
    if (!paraSoftware(conexao)) return false;
    const qint64 pendentes = conexao.socket->bytesToWrite();
    if (pendentes + aEnviar <= kEscritaMaxima) return false;
    m_persistencia.registrarLogErro(QString("Cliente de software %1 desconectado: não lê o que o receptor envia (%2 "
                                            "bytes à espera).")
                                        .arg(conexao.enderecoIP())
                                        .arg(pendentes));
    conexao.socket->abort();
    return true;
}

void TConexoes::Atribui(TConexao& conexao, std::shared_ptr<TDispositivo> dispositivo) {
    conexao.dispositivo = std::move(dispositivo);
    conexao.chave = conexao.dispositivo->ID_Produto();
    m_porChave.insert(conexao.chave, &conexao);
    if (RecebeMensagensDeDispositivos(*conexao.dispositivo)) {
        m_softwares[static_cast<int>(conexao.porta)].emplace(conexao.ordem, &conexao);
        conexao.socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // see EnviaAgora
    }
    m_lote.AoDesfazer([this, ordem = conexao.ordem] {
        if (TConexao* c = Busca(ordem)) desanexa(*c);
    });
}

std::shared_ptr<TDispositivo> TConexoes::desanexa(TConexao& conexao) {
    if (!conexao.dispositivo) return nullptr;
    m_porChave.remove(conexao.chave, &conexao);
    m_softwares[static_cast<int>(conexao.porta)].erase(conexao.ordem);
    conexao.chave.clear();
    return std::exchange(conexao.dispositivo, nullptr);
}

// Detaches the device from its connection. A connection whose device has not
// reported a disconnection is closed here (its device goes with it); one that
// has is being closed already, and its device stays on the disconnection list.
// Detaching first keeps the close from putting the device on the list.
void TConexoes::LiberaConexao(TConexao& conexao) {
    const std::shared_ptr<TDispositivo> d = desanexa(conexao);
    if (d && !d->RecebeuEventoDesconexao()) conexao.socket->abort();
}

std::vector<quint64> TConexoes::ConexoesDoDispositivo(const QString& id) const {
    std::vector<quint64> ordens;
    for (const TConexao* c : m_porChave.values(id))
        if (c->porta == TPortaReceptor::Dispositivos) ordens.push_back(c->ordem);
    std::ranges::sort(ordens);
    return ordens;
}

bool TConexoes::ParaCadaConexao(const std::function<bool(TConexao&)>& callback) {
    std::vector<quint64> ordens;
    for (const auto& [ordem, conexao] : m_conexoes)
        if (conexao->porta == TPortaReceptor::Dispositivos) ordens.push_back(ordem);
    for (const quint64 ordem : ordens) {
        TConexao* conexao = Busca(ordem);
        if (!conexao || !conexao->dispositivo) continue;
        if (callback(*conexao)) return true;
    }
    return false;
}

}  // namespace rx
