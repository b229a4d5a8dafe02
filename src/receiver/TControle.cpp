#include "receiver/TControle.h"

#include "data/AcessoBD.h"
#include "data/DispositivoDao.h"
#include "data/EventoDao.h"
#include "data/EventosExternos.h"
#include "receiver/TdmLocal.h"
#include "receiver/TextosDeEventos.h"

namespace {

struct DefinicaoEventoInterno {
    TDescricaoEventosInternos tipo;
    TTipoEventoInterno coluna;  // code and permission in EVENTOS_INTERNOS
    const char* texto;
    bool doDispositivo;  // carries the device's IMEI, MAC, name and account
};

const DefinicaoEventoInterno kEventosInternos[] = {
    {TDescricaoEventosInternos::intCliente_Desconectado_Servidor, TTipoEventoInterno::Cliente_Desconectado_Servidor,
     "CLIENTE DESCONECTADO PELO VELTRA COM", true},
    {TDescricaoEventosInternos::intReset_Sistema, TTipoEventoInterno::Reset_Sistema, "RESET DO SOFTWARE", false},
    {TDescricaoEventosInternos::intRestauracao_Keep_Alive, TTipoEventoInterno::Restauracao_Keep_Alive,
     "RESTAURAÇÃO DE KEEP ALIVE", true},
    {TDescricaoEventosInternos::intFalha_Keep_Alive, TTipoEventoInterno::Falha_Keep_Alive, "FALHA DE KEEP ALIVE",
     true},
    {TDescricaoEventosInternos::intIMEI_Pendente, TTipoEventoInterno::IMEI_Pendente, "IMEI PENDENTE", false},
};

const DefinicaoEventoInterno& definicao(TDescricaoEventosInternos tipo) {
    for (const auto& d : kEventosInternos)
        if (d.tipo == tipo) return d;
    throw std::logic_error("unknown internal event");
}

template <class Action, class E>
E leLinhaUnica(const char* tabela) {
    std::optional<E> linha = Action::getInstance().lerPorId({});
    if (!linha) throw std::runtime_error(std::string("the table ") + tabela + " has no row");
    return *linha;
}

// Without the repeat's last character, which devices vary on a resend.
bool repete(const QString& bruto, const QString& anterior) {
    if (bruto.isEmpty() || anterior.isEmpty()) return bruto == anterior;
    return bruto.chopped(1) == anterior.chopped(1);
}

}  // namespace

TControle::TControle(TdmLocal& dm)
    : m_dm(dm), FConfigArqIni(TConfigArquivoIniDAO::getInstance().LerArquivoINI()) {
    SetObserverDispositivo(&dm);
    FConfig = leLinhaUnica<TConfiguracoesAction, TConfiguracoes>("CONFIGURACAO");
    FEventosInternos = leLinhaUnica<TEventosInternosAction, TEventosInternos>("EVENTOS_INTERNOS");
    GerarEventoInterno(TDescricaoEventosInternos::intReset_Sistema);
    TEventoAction::getInstance()->SetAllOffLine();
    PreencheVetorDescricaoEvento();
}

TControle::~TControle() {
    try {
        TEventoAction::getInstance()->SetAllOffLine();
    } catch (const std::exception& e) {
        m_dm.persistencia().registrarLogErro(QString("Falha ao colocar os dispositivos off-line: %1").arg(e.what()));
    }
    TConfiguracoesAction::FreeInstance();
    TDispositivoAction::FreeInstance();
    TEventoAction::FreeInstance();
    TEventosInternosAction::FreeInstance();
    TEventosExternosAction::FreeInstance();
}

void TControle::PreencheVetorDescricaoEvento() {
    for (const auto& [codigo, texto] : kTextosDeEventos) Dictionary_Eventos.insert(codigo, QString::fromUtf8(texto));
    const auto externos = TEventosExternosAction::getInstance()->lerTodos(
        [this](const QString& aviso) { m_dm.persistencia().registrarLogErro(aviso); });
    if (!externos) return;
    for (const TEventosExternos& e : *externos) Dictionary_Eventos.insert(e.Cod_Evento(), e.Descricao());
}

quint16 TControle::PortaDispositivos() const { return static_cast<quint16>(FConfig.Porta()); }

// config.ini's programmer port when it names one, else the device port + 1.
quint16 TControle::PortaProgramador() const {
    if (FConfigArqIni.PortaProgramador.isEmpty()) return static_cast<quint16>(FConfig.Porta() + 1);
    bool ok = false;
    const uint porta = FConfigArqIni.PortaProgramador.toUInt(&ok);
    if (ok && porta >= 1 && porta <= 65535) return static_cast<quint16>(porta);
    m_dm.persistencia().registrarLogErro(
        QString("PORTA_PROGRAMADOR inválida no config.ini: \"%1\"; usada a porta %2.")
            .arg(FConfigArqIni.PortaProgramador)
            .arg(FConfig.Porta() + 1));
    return static_cast<quint16>(FConfig.Porta() + 1);
}

std::optional<TEventosExternos> TControle::EventoExterno(const QString& codigo) {
    if (!m_eventosExternos) {
        QHash<QString, TEventosExternos> porCodigo;
        for (const TEventosExternos& e : TEventosExternosAction::getInstance()->lerTodos())
            porCodigo.insert(e.Cod_Evento(), e);
        m_eventosExternos = std::move(porCodigo);
    }
    const auto it = m_eventosExternos->constFind(codigo);
    if (it == m_eventosExternos->cend()) return std::nullopt;
    return *it;
}

QString TControle::UltimoEventoGravado(const TDispositivo& d) {
    const QString chave = d.ID_Produto();
    auto it = m_ultimoEvento.constFind(chave);
    if (it == m_ultimoEvento.cend())
        it = m_ultimoEvento.insert(chave, TDispositivoAction::getInstance()->UltimoEventoPorChave(d));
    return *it;
}

void TControle::GravaUltimoEvento(const TDispositivo& d, const QString& valor) {
    TDispositivo marcado = d;
    marcado.setUltimoEvento(valor);
    TDispositivoAction::getInstance()->AtualizarUltimoEvento(marcado);
    LembraUltimoEvento(d.ID_Produto(), valor);
}

void TControle::LembraUltimoEvento(const QString& chave, const QString& valor) {
    const auto it = m_ultimoEvento.constFind(chave);
    const std::optional<QString> antes = it == m_ultimoEvento.cend() ? std::nullopt : std::optional(*it);
    m_ultimoEvento.insert(chave, valor);
    m_dm.AoDesfazer([this, chave, antes] {
        if (antes)
            m_ultimoEvento.insert(chave, *antes);
        else
            m_ultimoEvento.remove(chave);
    });
}

void TControle::RecarregaConfiguracoes() {
    FConfig = leLinhaUnica<TConfiguracoesAction, TConfiguracoes>("CONFIGURACAO");
}

bool TControle::GerarEventoInterno(TDescricaoEventosInternos tipo, const QString& IMEI, const QString& MAC,
                                   const QString& Nome, const QString& Conta) {
    const DefinicaoEventoInterno& d = definicao(tipo);
    TEvento evento = TEvento::Interno(FEventosInternos.Codigo(d.coluna), QString::fromUtf8(d.texto),
                                      FEventosInternos.Conta(), FEventosInternos.Zona(), FEventosInternos.Particao());
    evento.setHab_Enviar(FEventosInternos.Permissao(d.coluna));
    if (d.doDispositivo) {
        evento.setIMEI(IMEI);
        evento.setMAC(MAC);
        evento.setNome(Nome);
        evento.setConta(Conta);
    }
    return GravaEvento(evento);
}

// Draws the event's id and, unless it is a repeat, stores the event (with
// the device's last-event mark when one is given), in one transaction.
bool TControle::armazena(TEvento& evento, bool gravar, const std::optional<TEventoDao::TMarcaUltimoEvento>& marca) {
    try {
        TAcessoBD::getInstance().EmTransacao([&] {
            auto& eventos = TEventoAction::getInstance();
            if (gravar)
                eventos->criarComNovoID(evento, marca);
            else
                evento.setID(eventos->getNewID());
        });
        return true;
    } catch (const std::exception& e) {
        repassaDeadlock();
        registraErro(QString("Falha ao gravar o evento %1 da conta %2: %3")
                         .arg(evento.CodEvento(), evento.Conta(), QString::fromUtf8(e.what())));
        return false;
    }
}

bool TControle::GravaEventoDispositivo(const std::shared_ptr<TDispositivo>& dispositivo, TEvento& evento,
                                       const std::optional<QString>& ultimo) {
    const QString bruto = evento.EventoNaoFormatado();
    const bool gravar = !repete(bruto, dispositivo->EventoAnterior());
    const QString chave = dispositivo->ID_Produto();
    std::optional<TEventoDao::TMarcaUltimoEvento> marca;
    if (gravar && ultimo) marca = TEventoDao::TMarcaUltimoEvento{chave, *ultimo};
    if (!armazena(evento, gravar, marca)) return false;
    if (gravar) TAcessoBD::getInstance().AposConfirmar([dispositivo, bruto] { dispositivo->setEventoAnterior(bruto); });
    if (marca)
        LembraUltimoEvento(chave, *ultimo);
    else if (ultimo)
        GravaUltimoEvento(*dispositivo, *ultimo);
    return true;
}

bool TControle::GravaEvento(TEvento& evento) { return armazena(evento, true, std::nullopt); }

void TControle::ConfirmaReplicacao(const TDispositivo& dispositivo, const QString& ID) {
    bool numero = false;
    ID.toInt(&numero);
    if (!numero) {
        registraErro(QString("Confirmação de replicação com ID inválido ignorada: \"%1\"").arg(ID));
        return;
    }
    try {
        auto& eventos = TEventoAction::getInstance();
        std::optional<TEvento> evento = eventos.lerPorId(ID);
        if (!evento) return;
        if (!evento->MarcaReplicacao(dispositivo.Cota())) {
            registraErro(QString("Confirmação de replicação do evento %1 ignorada: cota %2 fora de 1 a %3")
                             .arg(ID)
                             .arg(dispositivo.Cota())
                             .arg(TEvento::QuotasDeReplicacao));
            return;
        }
        eventos->AtualizarReplicacao(*evento);
    } catch (const std::exception& e) {
        repassaDeadlock();
        registraErro(
            QString("Falha ao confirmar a replicação do evento %1: %2").arg(ID, QString::fromLocal8Bit(e.what())));
    }
}

void TControle::registraErro(const QString& mensagem) { m_dm.persistencia().registrarLogErro(mensagem); }

void TControle::repassaDeadlock() {
    try {
        throw;
    } catch (const EErroBancoDados& e) {
        if (e.ehDeadlock() && TAcessoBD::getInstance().EmTransacaoAberta()) throw;
    } catch (...) {
    }
}
