#include "receiver/TdmLocal.h"

#include <QElapsedTimer>
#include <QPointer>

#include "data/ConexaoBD.h"
#include "data/KRVUtils.h"
#include "data/TConfigArquivoIniDAO.h"
#include "platform/EnvironmentVariables.h"
#include "receiver/Identificacao.h"
#include "receiver/TMsgSoftware.h"

namespace rx {

using namespace dados;

namespace {

// Only those the receiver acts on: every commit that stores an event or writes
// a device's row posts "EVENTOS" or "CLIENTE", and each delivery would cost
// the receiver a wake-up and the server a new subscription for nothing.
const QStringList kEventosDoBanco = {"CONFIG", "EVENTOS_EXTERNOS"};
const QByteArray kPedidoDeStatus("\xB3\x93\x00\x00\x00\x00\x00\x20", 8);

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
      m_persistencia(krv::PathDoEXE(), platform::FormatosDeLog::brasileiros(), relogio),
      m_alerta(kEventosDoBanco),
      m_lote(
          m_acesso, m_tempos.loteMaximo, [this](quint64 ordem, const ReceivedMessage& m) { trataMensagem(ordem, m); },
          [this](quint64 ordem) { m_conexoes.Tratada(ordem); }, [this](const QString& m) { registraErro(m); }),
      m_conexoes(m_tempos.limites, m_tempos.varreduraMs, relogio, m_persistencia, m_lote,
                 [this](const std::shared_ptr<TDispositivo>& d) { m_supervisao.ConexaoEncerrada(d); }),
      m_supervisao(
          m_tempos.supervisaoMs, m_tempos.gravacoesPorFatia, m_acesso, m_conexoes, m_lote, m_persistencia,
          [this](TDescricaoEventosInternos tipo, const TDispositivo& d) {
              return Controle->GerarEventoInterno(tipo, d.IMEI(), d.MacAddress(), d.NomeCliente(), d.Conta());
          },
          [this](const QString& m) { registraErro(m); }),
      m_software(m_acesso, m_conexoes, m_supervisao, m_lote, m_comando, m_persistencia) {
    m_persistencia.setAoFalhar([this](const QString& mensagem) { emit aviso(mensagem); });
    connect(&m_alerta, &TAlertaEventosBanco::EventoDoBanco, this, &TdmLocal::eventoDoBanco);

    TmrAtrasarReceberDados.setSingleShot(true);
    TmrAtrasarReceberDados.setInterval(m_tempos.atrasoPortaDispositivosMs);
    connect(&TmrAtrasarReceberDados, &QTimer::timeout, this, &TdmLocal::abrePortaDispositivos);

    connect(&Servidor, &TServidorSocket::novaConexao, this,
            [this](QTcpSocket* s) { m_conexoes.Aceita(s, TPortaReceptor::Dispositivos); });
    connect(&ServerSocketProgramador, &TServidorSocket::novaConexao, this,
            [this](QTcpSocket* s) { m_conexoes.Aceita(s, TPortaReceptor::Programador); });
    for (TServidorSocket* servidor : {&Servidor, &ServerSocketProgramador})
        servidor->setAbreEspaco([this] { return m_conexoes.FechaMaisAntigaSemIdentificacao(); });
    connect(&Servidor, &TServidorSocket::falhaAoAceitar, this, &TdmLocal::registraErro);
    connect(&ServerSocketProgramador, &TServidorSocket::falhaAoAceitar, this, &TdmLocal::registraErro);
}

// The store goes first (its commits under way end; what it had not committed
// stays unanswered), then the engine, while the database is still there (it sets every
// device off line), then the database connection; the connections go with
// their owner.
TdmLocal::~TdmLocal() {
    m_lote.UsaArmazenamento(nullptr, {});
    m_armazenamento.reset();
    Controle.reset();
    desconectaBanco();
}

void TdmLocal::inicia() {
    auto& ini = TConfigArquivoIniDAO::getInstance();
    const TConfigArquivoIni config = ini.LerArquivoINI();
    m_persistencia.setDiasDeRetencao(config.DiasLogs);
    for (const QString& invalido : ini.AvisosDeLeitura()) m_persistencia.registrarLogErro(invalido);
    m_conexoes.setTempoIdentificacao(config.TempoIdentificacao);
    const TEnderecosSoftware enderecos(config.EnderecosSoftware);
    m_software.setEnderecosSoftware(enderecos);
    for (const QString& invalido : enderecos.Invalidos())
        m_persistencia.registrarLogErro(
            QString("ENDERECOS_SOFTWARE do config.ini: \"%1\" não é um endereço IPv4; ignorado.").arg(invalido));
    m_acesso.setAoPerderConexao([this](const QString& erro) { perdeuBanco(erro); });
    criaArmazenamento(config, ini.LerCredenciais());
    connect(&m_reconexaoBanco, &platform::TReconexao::voltou, this, &TdmLocal::bancoVoltou);
    if (abreBanco())
        iniciaMotor();
    else
        perdeuBanco(m_erroDoBanco);
}

// The store opens its connections to the same database in its own threads,
// through the client library (statements prepared once per connection).
// Once it has lost one with a batch whose commit went unanswered, the
// devices' last stored events are read again from their rows, and the
// database counts as out of reach until the receiver's own connection is
// opened again (the server that dropped the store's has dropped it as well):
// meanwhile nothing is handled, so the outage is logged once, not once a
// batch. Then every connection of the store is opened again too, those it
// did not use meanwhile as well. It also reads
// ahead the rows the identifications of a batch look up (those of
// connections without a device yet) and the rows of the console's settings
// notice. A keep-alive of an identified device, with nothing of its
// connection waiting before it, waits for no other device's messages.
void TdmLocal::criaArmazenamento(const TConfigArquivoIni& config, const TCredenciaisBD& credenciais) {
    TArmazenamento::Opcoes opcoes;
    opcoes.armazenadores = m_tempos.armazenadores;
    opcoes.preparo = m_preparoDoArmazenamento;
    opcoes.abre = [config, credenciais] { return AbreSessaoCompartilhada(config, credenciais); };
    m_armazenamento = std::make_unique<TArmazenamento>(
        std::move(opcoes), [this](const TResultadoDaGravacao& r) { m_lote.Gravado(r); },
        [this] { m_lote.ArmazenamentoLivre(); });
    m_lote.UsaArmazenamento(m_armazenamento.get(), [this] {
        if (Controle) Controle->EsqueceUltimosEventos();
        perdeuBanco(QStringLiteral("conexão de gravação perdida"));
    });
    m_armazenamento->AoDestravar([this] { m_lote.Destravadas(); });
    m_lote.UsaSemBanco([this] { return m_reconexaoBanco.EmFalta(); });
    m_lote.UsaLeituraAntecipada([this](quint64 ordem, const ReceivedMessage& m) {
        const TConexao* c = m_conexoes.Busca(ordem);
        if (!c || c->dispositivo || m_conexoes.Muda(*c)) return QStringList();
        return ChavesDeIdentificacao(m.bytes, m.kind == MessageKind::NewProtocolFrame);
    });
    m_lote.UsaSemEspera([this](quint64 ordem, const ReceivedMessage& m) {
        const TConexao* c = m_conexoes.Busca(ordem);
        return c && c->dispositivo && !m_conexoes.Muda(*c) &&
               TComando::EhKeepAlive(m.bytes, m.kind == MessageKind::NewProtocolFrame);
    });
    m_software.setLeitura([this](const QStringList& chaves, auto lido) {
        if (m_armazenamento) m_armazenamento->Le(chaves, std::move(lido));
    });
}

// Opens the connection named by config.ini (again) and hands it to the
// access object; false, with the reason kept, when it cannot be opened.
bool TdmLocal::abreBanco() {
    desconectaBanco();
    try {
        auto& ini = TConfigArquivoIniDAO::getInstance();
        m_banco = AbreBancoCompartilhado(ini.LerArquivoINI(), ini.LerCredenciais(), "receptor");
    } catch (const std::exception& e) {
        m_erroDoBanco = QString::fromUtf8(e.what());
        return false;
    }
    m_acesso.setComponenteDataBase(m_banco);
    if (!m_alerta.Registra(m_banco)) registraErro("Não foi possível registrar os eventos do banco de dados.");
    return true;
}

// Reported once, until the connection is back: in the log, the tray's tool
// tip and on standard error (a receiver without a tray). The supervision
// pass, which writes, waits for the database.
void TdmLocal::perdeuBanco(const QString& erro) {
    if (!m_reconexaoBanco.Perdida()) return;
    m_supervisao.Para();
    const QString texto =
        QString("Sem conexão com o banco de dados (%1); nova tentativa a cada poucos segundos.").arg(erro);
    qWarning("%s", qPrintable(texto));
    registraErro(texto);
}

void TdmLocal::bancoVoltou() {
    const QString texto("Conexão com o banco de dados restabelecida.");
    qWarning("%s", qPrintable(texto));
    registraErro(texto);
    if (m_armazenamento) m_armazenamento->Reabre();
    try {
        if (Controle) {
            Controle->EsqueceUltimosEventos();
            m_supervisao.Inicia();
            if (Servidor.aberto()) iniciaRecepcao();  // should the start-up event have failed with the database
        } else
            iniciaMotor();  // the database was missing at start
    } catch (const std::exception& e) {
        registraErro(QString("Falha ao iniciar o receptor: %1").arg(QString::fromUtf8(e.what())));
    }
}

void TdmLocal::iniciaMotor() {
    Controle = m_fabrica(*this);
    Controle->SetObserverDispositivo(this);
    abrePorta(ServerSocketProgramador, Controle->PortaProgramador());
    m_supervisao.Inicia();
    TmrAtrasarReceberDados.start();
}

void TdmLocal::desconectaBanco() {
    m_alerta.Cancela();  // while the connection is still open (see TAlertaEventosBanco)
    if (!m_banco.isValid()) return;
    m_acesso.setComponenteDataBase(QSqlDatabase());
    const QString nome = m_banco.connectionName();
    m_banco.close();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(nome);
}

void TdmLocal::registraErro(const QString& mensagem) {
    m_persistencia.registrarLogErro(mensagem);
    emit aviso(mensagem);
}

// Opens a listening port; a port in use is reported as the operator knows it,
// unless this receiver's other port holds it.
bool TdmLocal::abrePorta(TServidorSocket& servidor, quint16 porta) {
    if (servidor.abre(porta)) return true;
    const TServidorSocket& outra = &servidor == &Servidor ? ServerSocketProgramador : Servidor;
    if (servidor.portaEmUso() && outra.aberto() && outra.porta() == porta)
        registraErro(QString("A porta %1 já está aberta por este receptor: a porta dos dispositivos e a porta do "
                             "programador (PORTA_PROGRAMADOR do config.ini) devem ser diferentes.")
                         .arg(porta));
    else if (servidor.portaEmUso())
        registraErro(QString("A porta %1 já está em uso por outro software.\rConfigure uma porta livre ou tente "
                             "novamente quando o outro software estiver terminado.")
                         .arg(porta));
    else
        registraErro(QString("Porta %1: %2").arg(porta).arg(servidor.erro()));
    return false;
}

// The device port opens with the settings as they are now, so a change made
// while it was waiting is applied here (settings that cannot be read leave
// those read before). Only a receiver that holds the device port stores its
// start-up event and sets the devices off line: one that cannot open it (the
// port of another receiver) writes nothing.
void TdmLocal::abrePortaDispositivos() {
    recarregaConfiguracoes();
    if (ServerSocketProgramador.porta() != Controle->PortaProgramador())
        abrePorta(ServerSocketProgramador, Controle->PortaProgramador());
    atrasarInicializacaoServidorSocket = false;
    if (abrePorta(Servidor, Controle->PortaDispositivos()))
        iniciaRecepcao();
    else
        m_supervisao.Para();
}

// Once (the engine keeps count): the first time the device port is held.
void TdmLocal::iniciaRecepcao() {
    try {
        Controle->IniciaRecepcao();
    } catch (const std::exception& e) {
        registraErro(QString("Falha ao registrar o início do receptor: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

// False, logged, when the settings cannot be read (the row is gone, the
// database does not answer): the settings read before stay.
bool TdmLocal::recarregaConfiguracoes() {
    try {
        Controle->RecarregaConfiguracoes();
        return true;
    } catch (const std::exception& e) {
        registraErro(QString("Falha ao ler as configurações: %1").arg(QString::fromLocal8Bit(e.what())));
        return false;
    }
}

void TdmLocal::eventoDoBanco(const QString& nome) {
    if (nome == "CONFIG" && !atrasarInicializacaoServidorSocket) aplicaNovasConfiguracoes();
    if (nome == "EVENTOS_EXTERNOS") Controle->EventosExternosMudaram();
}

// A changed port closes and reopens both ports; otherwise no connection is touched.
void TdmLocal::aplicaNovasConfiguracoes() {
    if (!recarregaConfiguracoes()) return;
    const quint16 dispositivos = Controle->PortaDispositivos();
    const quint16 programador = Controle->PortaProgramador();
    if (dispositivos == Servidor.porta() && programador == ServerSocketProgramador.porta()) return;
    Servidor.fecha();
    ServerSocketProgramador.fecha();
    const bool programadorAberta = abrePorta(ServerSocketProgramador, programador);
    const bool dispositivosAberta = abrePorta(Servidor, dispositivos);
    if (dispositivosAberta) iniciaRecepcao();
    if (!programadorAberta || !dispositivosAberta)
        registraErro("Houve um problema na alteração da porta serial. O software deve ser fechado.");
}

// The commits under way are waited for on a short timer: the store answers
// on this thread, which must stay free to take its results.
void TdmLocal::encerra(std::function<void()> pronto) {
    m_conexoes.Encerra();
    auto* espera = new QTimer(this);
    espera->setInterval(20);
    QElapsedTimer desde;
    desde.start();
    connect(espera, &QTimer::timeout, this, [this, espera, desde, pronto = std::move(pronto)] {
        if (m_lote.Gravando() && desde.elapsed() < kFimDaGravacaoMs) return;
        espera->stop();
        pronto();
    });
    espera->start();
}

void TdmLocal::trataMensagem(quint64 ordem, const ReceivedMessage& mensagem) {
    TConexao* conexao = m_conexoes.Busca(ordem);
    if (!conexao || m_conexoes.Muda(*conexao)) return;  // the connection is gone, or muted
    if (mensagem.kind == MessageKind::NewProtocolFrame)
        TratarDadosRecebidosNovoProtocolo(*conexao, mensagem.bytes);
    else
        TratarDadosRecebidos(*conexao, mensagem.bytes);
}

// A connection has just got its device: its older connections go.
void TdmLocal::identificada(TConexao& conexao, std::shared_ptr<TDispositivo> dispositivo) {
    m_conexoes.Atribui(conexao, std::move(dispositivo));
    m_supervisao.EncerraConexoesAntigas(conexao);
}

// Within the connection's quota of the log, as its raw records.
void TdmLocal::registraTroca(TConexao& conexao, const QByteArray& mensagem, const QByteArray& resposta) {
    const TDispositivo& d = *conexao.dispositivo;
    if (!m_conexoes.CabeNoLog(conexao, mensagem.size() + resposta.size())) return;
    m_persistencia.registraLog(d.ID_Produto(), d.TipoProduto(), d.Conta(), mensagem, resposta);
}

// One old-protocol message or software command.
void TdmLocal::TratarDadosRecebidos(TConexao& conexao, const QByteArray& dados) {
    if (dados.isEmpty()) return;
    if (!DigitosDeIdentificacaoValidos(dados)) return;
    if (TComandoSoftware::EhComando(dados)) {
        m_software.TratarComandoSoftware(conexao, dados);
        return;
    }

    QByteArray resposta;
    QByteArray status;
    if (conexao.dispositivo) {
        TDispositivo& d = *conexao.dispositivo;
        if (d.IsBlocked()) {
            resposta = "-";
        } else if (!d.IsPendant()) {
            Controle->MarcaOnLine(d);
            Controle->AtualizaIPOrigem(conexao.enderecoIP());
            resposta = Controle->processaMensagem(conexao.dispositivo, dados, status);
        }
    } else {
        if (!m_software.anuncioPermitido(conexao, dados)) return;
        Controle->AtualizaIPOrigem(conexao.enderecoIP());
        std::shared_ptr<TDispositivo> novo;
        resposta = Controle->CreateNewDevice(novo, dados, status);
        if (!novo) return;
        // A released module is on line from its identification, as a panel is.
        if (novo->IsLiberated()) Controle->MarcaOnLine(*novo);
        identificada(conexao, std::move(novo));
    }
    if (!conexao.dispositivo) return;

    TDispositivo& d = *conexao.dispositivo;
    m_conexoes.EnviaTexto(resposta, conexao);
    registraTroca(conexao, dados, resposta);
    // The pause before the status request counts from the "+" going out, which
    // waits for the commit of the message's rows: the panel never gets the
    // request before its answer.
    if (d.IsZentraOrVorsanoFamily() && d.IsOnline() && resposta == "+" && d.Modelo().PedeEstadoAoLiberar(d.Versao()))
        m_conexoes.AposConfirmar(conexao, [this](TConexao& c) { agendaPedidoDeStatus(c); });
    if (!status.isEmpty()) m_software.repassaStatus(d, status);
    if (dados[0] == 'K')  // the device says it is leaving: once this handling is committed, it is let go
        m_conexoes.AposConfirmar(conexao, [this](TConexao& c) { m_supervisao.ForceDisconnectDevice(c); });
}

// A panel answered "+" gets its status request after a short pause, unless
// its connection is gone by then.
void TdmLocal::agendaPedidoDeStatus(TConexao& conexao) {
    QPointer<QTcpSocket> socket = conexao.socket;
    const quint64 ordem = conexao.ordem;
    QTimer::singleShot(m_tempos.pedidoStatusMs, this, [this, socket, ordem] {
        TConexao* c = m_conexoes.Busca(ordem);
        if (socket && c) m_conexoes.EnviaAgora(kPedidoDeStatus, *c);
    });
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
            resposta = TrataQuadro(conexao.dispositivo, quadro, textoSoftware, conexao);
            if (conexao.dispositivo) Controle->MarcaOnLine(*conexao.dispositivo);
        }
    } else {
        Controle->AtualizaIPOrigem(conexao.enderecoIP());
        std::shared_ptr<TDispositivo> novo;
        resposta = TrataQuadro(novo, quadro, textoSoftware, conexao);
        if (novo) identificada(conexao, std::move(novo));
    }
    if (!textoSoftware.isEmpty()) m_software.repassaTextoSoftware(textoSoftware);
    if (!conexao.dispositivo) return;
    m_conexoes.EnviaTexto(resposta, conexao);
    registraTroca(conexao, quadro, resposta);
}

// Console command frames and relay frames are the software clients'
// business (TClientesSoftware); every other frame is the engine's.
QByteArray TdmLocal::TrataQuadro(std::shared_ptr<TDispositivo>& dispositivo, const QByteArray& quadro,
                                 QByteArray& textoSoftware, TConexao& conexao) {
    if (QuadroDeSoftware(quadro)) return m_software.ProcessarQuadroSoftware(dispositivo, quadro, conexao);
    return Controle->processaMensagemNovoProtocolo(dispositivo, quadro, textoSoftware);
}

}  // namespace rx
