// The new protocol's frames once a connection is identified: events,
// keep-alives, status frames and the answers of devices to commands.
#include <QtEndian>
#include <cxxabi.h>

#include "data/AcessoBD.h"
#include "data/DispositivoDao.h"
#include "data/EventoDao.h"
#include "data/EventosExternos.h"
#include "data/mtCheck.h"
#include "platform/TPersistencia.h"
#include "receiver/TComando.h"
#include "receiver/TControle.h"
#include "receiver/TdmLocal.h"
#include "receiver/TextosReceptor.h"

namespace {

const QString Sim = QStringLiteral("SIM");
const QString Nao = QString::fromUtf8("NÃO");

constexpr int TamanhoQuadroEvento = 24;
constexpr int TamanhoMinimoQuadro = 5;  // '{', LEN, SEQ, CMD, XOR
constexpr char CmdComandoConsole = char(0xAE);
constexpr char CmdRepasse = char(0xAF);

QString LinhaHex(const QByteArray& dados) { return QString::fromLatin1(platform::TPersistencia::linhaHex(dados)); }

QString Liga(quint8 byte, const QString& um, const QString& outro) { return byte == 1 ? um : outro; }

QString NomeDaClasse(const std::exception& e) {
    int estado = 0;
    char* nome = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &estado);
    const QString texto = QString::fromLatin1(estado == 0 && nome ? nome : typeid(e).name());
    std::free(nome);
    return texto;
}

}  // namespace

std::optional<TControle::TEstadoParticao> TControle::TextosEstadoParticao(quint8 estado) {
    const QString armada = QStringLiteral("ARMADA"), desarmada = QStringLiteral("DESARMADA");
    const QString acionada = QStringLiteral("ACIONADA"), desacionada = QStringLiteral("DESACIONADA");
    switch (estado) {
        case 0x00: return TEstadoParticao{"-", "-"};
        case 0x01:
        case 0x04: return TEstadoParticao{desarmada, desacionada};
        case 0x02:
        case 0x03: return TEstadoParticao{armada, desacionada};
        case 0x81:
        case 0x84: return TEstadoParticao{desarmada, acionada};
        case 0x82:
        case 0x83: return TEstadoParticao{armada, acionada};
        default: return std::nullopt;
    }
}

void TControle::AplicaEstadoParticao(TDispositivo& d, int particao, const TEstadoParticao& estado) {
    d.setPart(particao, estado.particao);
    d.setSirene(particao, estado.sirene);
}

int TControle::TamanhoBlocoStatus(const TDispositivo& d, bool modulo) {
    return modulo ? protocolo::TamanhoBlocoModulo : d.Modelo().TamanhoBlocoPainel();
}

// Every partition goes to "?" first, so those the type does not carry stay
// unknown. A state byte outside the table leaves its partition unknown too.
bool TControle::AtualizarStatusParticoes(TDispositivo& d, const QByteArray& bloco) {
    if (bloco.size() < TamanhoBlocoStatus(d, false)) return false;
    for (int p = 1; p <= TDispositivo::NumeroDeParticoes; ++p) {
        d.setContaParticao(p, TextoDesconhecido);
        AplicaEstadoParticao(d, p, {TextoDesconhecido, TextoDesconhecido});
    }
    for (int p = 1; p <= d.Modelo().particoes; ++p) {
        d.setContaParticao(p, BytesParaHex(bloco.mid(protocolo::PosContasBlocoPainel - 1 + 2 * (p - 1), 2)));
        if (const auto estado = TextosEstadoParticao(ByteEm(bloco, protocolo::PosEstadosBlocoPainel - 1 + p)))
            AplicaEstadoParticao(d, p, *estado);
    }
    d.setNivelSinal(BytesParaHex(ByteEm(bloco, 1)));
    d.setProblema(ByteEm(bloco, 2) == 1 ? Sim : Nao);
    d.setParticionado(QString::number(ByteEm(bloco, 3)));
    return true;
}

bool TControle::AtualizarStatusModulo(TDispositivo& d, const QByteArray& bloco) {
    if (bloco.size() < protocolo::TamanhoBlocoModulo) return false;
    d.setNivelSinal(BytesParaHex(ByteEm(bloco, 1)));
    d.setConta(BytesParaHex(bloco.mid(1, 2)));
    d.setPgm1(Liga(ByteEm(bloco, 4), "ACIONADA", "DESACIONADA"));
    d.setPgm2(Liga(ByteEm(bloco, 5), "ACIONADA", "DESACIONADA"));
    d.setEnt1(Liga(ByteEm(bloco, 6), "ABERTA", "FECHADA"));
    d.setEnt2(Liga(ByteEm(bloco, 7), "ABERTA", "FECHADA"));
    d.setDownload(Liga(ByteEm(bloco, 8), Sim, Nao));
    return true;
}

std::optional<TControle::TQuadroEvento> TControle::TQuadroEvento::Ler(const QByteArray& quadro) {
    if (quadro.size() != TamanhoQuadroEvento) return std::nullopt;
    return TQuadroEvento{quadro};
}

// Bytes 18-21, most significant first, as a signed number.
QString TControle::TQuadroEvento::Numero() const {
    return QString::number(qFromBigEndian<qint32>(quadro.constData() + 17));
}

QString TControle::TQuadroEvento::Codigo() const { return QString::fromLatin1(quadro.mid(8, 4)); }

TEvento TControle::TQuadroEvento::Evento(const TDispositivo& d, const QString& descricao) const {
    return TEvento::DoDispositivo(QString::fromLatin1(quadro.mid(4, 19)), descricao, d.IMEI(), d.MacAddress(),
                                  d.Conta(), d.NomeCliente(), d.Via(), d.TipoProduto(), d.ID_Produto());
}

// The state of the event's partition (1 to 16) and the problem flag.
TControle::TEstadoDoEvento TControle::AplicaEstadoDoEvento(TDispositivo& d, const TQuadroEvento& evento) {
    const QByteArray& quadro = evento.quadro;
    const QByteArray campo = quadro.mid(12, 2);
    const bool decimal = std::isdigit(quint8(campo[0])) && std::isdigit(quint8(campo[1]));
    const int particao = decimal ? campo.toInt() : 0;
    if (decimal && (particao < 1 || particao > TDispositivo::NumeroDeParticoes))
        return TEstadoDoEvento::SemParticao;
    const auto estado = TextosEstadoParticao(ByteEm(quadro, 22));
    if (!decimal || !estado) return TEstadoDoEvento::ForaDoFormato;
    const QString problema = ByteEm(quadro, 23) != 0 ? Sim : Nao;
    if (d.Part(particao) == estado->particao && d.Sirene(particao) == estado->sirene && d.Problema() == problema)
        return TEstadoDoEvento::Igual;
    AplicaEstadoParticao(d, particao, *estado);
    d.setProblema(problema);
    return TEstadoDoEvento::Mudou;
}

// A status frame: the block is everything between CMD and the check byte.
bool TControle::AplicaQuadroStatus(TDispositivo& d, const QByteArray& quadro) {
    const QByteArray bloco = quadro.mid(4, quadro.size() - TamanhoMinimoQuadro);
    return d.Modelo().blocoNovo == protocolo::TBlocoNovo::Modulo ? AtualizarStatusModulo(d, bloco)
                                                                 : AtualizarStatusParticoes(d, bloco);
}

// One frame of the new protocol.
QByteArray TControle::processaMensagemNovoProtocolo(std::shared_ptr<TDispositivo>& slot, const QByteArray& quadro,
                                                    QByteArray& textoSoftware, TConexao& conexao) {
    textoSoftware.clear();
    if (quadro.size() < TamanhoMinimoQuadro) return {};
    const char cmd = quadro[3];
    if (cmd == '!' || cmd == '*') {
        textoSoftware = "{";
        return CreateNewDeviceProtocoloNovo(slot, quadro);
    }
    // Console commands and relay frames are the software clients' business,
    // carried out by the data module.
    if (cmd == CmdComandoConsole || cmd == CmdRepasse) return m_dm.ProcessarQuadroSoftware(slot, quadro, conexao);
    if (!slot) {
        registraErro("Quadro de conexão não identificada descartado: " + LinhaHex(quadro));
        return {};
    }
    RestauraKeepAlive(slot);
    switch (cmd) {
        case TComando::CmdEvento: return ProcessarEventoNovoProtocolo(slot, quadro);
        case TComando::CmdKeepAlive: return ProcessarKeepAliveNovoProtocolo(*slot, quadro);
        case TComando::CmdStatus:
            if (ProcessarStatusNovoProtocolo(*slot, quadro)) textoSoftware = "{";
            return {};
        default:  // a device's answer to a command, for the software clients
            textoSoftware = quadro;
            return {};
    }
}

QByteArray TControle::RespostaBloqueado(const TDispositivo& d, const QByteArray& quadro) {
    return TComando::montarComandoKeepAlive(quadro, false, d);
}

// A message from a device that waited for a keep-alive restoration stores it;
// the device is heard from now and no longer on the disconnection list.
void TControle::RestauraKeepAlive(const std::shared_ptr<TDispositivo>& d) {
    if (!d->IsOnline()) return;
    if (d->EsperandoRestauracao()) {
        d->setEsperandoRestauracao(false);
        m_dm.AoDesfazer([d] { d->setEsperandoRestauracao(true); });
        GerarEventoInterno(TDescricaoEventosInternos::intRestauracao_Keep_Alive, d->IMEI(), d->MacAddress(),
                           d->NomeCliente(), d->Conta());
    }
    d->setHoraUltimoEventoRecebido(d->Relogio().elapsedMs());
    m_dm.ApagaLista(*d);
}

// An event frame: stored once, acknowledged once stored (the acknowledgement
// leaves with the batch's commit). A repeat of the last stored number is
// acknowledged and dropped; an event that can never be stored is logged and
// acknowledged as a repeat would be; one whose store failed is not
// acknowledged, so the device sends it again.
QByteArray TControle::ProcessarEventoNovoProtocolo(const std::shared_ptr<TDispositivo>& d, const QByteArray& quadro) {
    const std::optional<TQuadroEvento> quadroEvento = TQuadroEvento::Ler(quadro);
    if (!quadroEvento) {
        registraErro("Quadro de evento de tamanho inválido descartado: " + LinhaHex(quadro));
        return {};
    }
    if (!d->IsOnline()) d->setStatus(TDispositivo::ON_LINE);
    const QString numero = quadroEvento->Numero();
    const QByteArray confirmacao = TComando::montarComandoRespostaEvento(quadro);
    std::optional<TEvento> evento;
    try {
        if (UltimoEventoGravado(*d) == numero) {
            registraErro("Repetição de evento, evento foi descartado [" + numero + "]");
            return confirmacao;
        }
        evento = EventoNovoProtocolo(*d, *quadroEvento);
    } catch (const std::exception& e) {
        repassaDeadlock();
        registraErro("Exception class name = " + NomeDaClasse(e) + " " +
                     "Exception message = " + QString::fromLocal8Bit(e.what()));
        RegistraEstadoDoEvento(*d, *quadroEvento);
        return {};
    }
    const bool confirmar = !evento || GravaEventoNovoProtocolo(d, *evento, numero);
    RegistraEstadoDoEvento(*d, *quadroEvento);
    return confirmar ? confirmacao : QByteArray();
}

// The event of a frame, with its text and forwarding from EVENTOS_EXTERNOS
// where the code is there; none, logged with the frame's bytes, when its
// fields fail the event's character checks.
std::optional<TEvento> TControle::EventoNovoProtocolo(const TDispositivo& d, const TQuadroEvento& quadro) {
    const QString codigo = quadro.Codigo();
    const std::optional<TEventosExternos> externo = EventoExterno(codigo);
    const QString texto = externo ? externo->Descricao() : Dictionary_Eventos.value(codigo, TEvento::DescricaoPadrao);
    try {
        TEvento evento = quadro.Evento(d, texto);
        evento.setHab_Enviar(externo ? externo->Enviar() : true);
        return evento;
    } catch (const EmtCheckFailed& e) {
        registraErro(QString("Evento inválido de %1 confirmado e descartado (%2): %3")
                         .arg(d.ID_Produto(), e.message(), LinhaHex(quadro.quadro)));
        return std::nullopt;
    }
}

// Stores the event and the device's last event number together, in one
// statement of the batch's transaction: both or neither (an event stored
// without its number would be stored again on a resend). A failure is logged
// and answered false.
bool TControle::GravaEventoNovoProtocolo(const std::shared_ptr<TDispositivo>& d, TEvento& evento,
                                         const QString& numero) {
    auto& eventos = TEventoAction::getInstance();
    try {
        eventos->criarComNovoID(evento, TEventoDao::TMarcaUltimoEvento{d->ID_Produto(), numero});
    } catch (const std::exception& e) {
        repassaDeadlock();
        registraErro(QString("Falha ao gravar o evento %1 [%2] de %3: %4")
                         .arg(evento.CodEvento(), numero, d->ID_Produto(), QString::fromLocal8Bit(e.what())));
        return false;
    }
    LembraUltimoEvento(d->ID_Produto(), numero);
    TAcessoBD::getInstance().AposConfirmar([d, numero] { d->setUltimoEvento(numero); });
    return true;
}

// The event's partition state applied; the device's state columns are
// written when they change, and a state out of the format is logged.
void TControle::RegistraEstadoDoEvento(TDispositivo& d, const TQuadroEvento& evento) {
    switch (AplicaEstadoDoEvento(d, evento)) {
        case TEstadoDoEvento::Mudou: Salva(d, true); break;
        case TEstadoDoEvento::ForaDoFormato:
            registraErro(QString("Estado de partição fora do formato ignorado (partição %1, estado %2) de %3")
                             .arg(BytesParaHex(evento.quadro.mid(12, 2)), BytesParaHex(ByteEm(evento.quadro, 22)),
                                  d.ID_Produto()));
            break;
        case TEstadoDoEvento::Igual:
        case TEstadoDoEvento::SemParticao: break;
    }
}

QByteArray TControle::ProcessarKeepAliveNovoProtocolo(TDispositivo& d, const QByteArray& quadro) {
    if (!d.IsOnline() && !d.IsBlocked()) {
        d.setStatus(TDispositivo::ON_LINE);
        Salva(d);
    }
    return RespostaKeepAliveNovoProtocolo(d, quadro);
}

bool TControle::ProcessarStatusNovoProtocolo(TDispositivo& d, const QByteArray& quadro) {
    if (!AplicaQuadroStatus(d, quadro)) {
        registraErro(
            QString("Quadro de estado curto demais para %1 descartado: %2").arg(d.ID_Produto(), LinhaHex(quadro)));
        return false;
    }
    Salva(d);
    return true;
}

// Saves what the receiver owns of the row, or only its state columns; a failure is logged.
void TControle::Salva(const TDispositivo& d, bool soEstado) {
    try {
        auto& dispositivos = TDispositivoAction::getInstance();
        if (soEstado)
            dispositivos->atualizarAtributosTemporarios(d);
        else
            dispositivos->AtualizarEstado(d);
    } catch (const std::exception& e) {
        repassaDeadlock();
        registraErro(
            QString("Falha ao gravar o dispositivo %1: %2").arg(d.ID_Produto(), QString::fromLocal8Bit(e.what())));
    }
}
