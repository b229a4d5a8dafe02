/*
 * Runs queued wireless steps over one link, one command in flight at a time. avanca takes the
 * front step and executa turns it into a link command; the link's end signal comes back through
 * comandoConcluido, which closes the step, may queue a list read, and calls avanca again. Device
 * records that arrive during a read go into the tables through gravaDoPainel. The queue and the
 * step in flight are the shared state, and a run counts as active while either holds something.
 */
#include "programmer/editors/TCadeiaSemFio.h"

#include "link/OnLine.h"
#include "programmer/editors/RegistrosSemFio.h"
#include "programmer/editors/TiposSemFio.h"

namespace programador {

using namespace enlace;

namespace {

constexpr quint8 kVersaoTeclados = 0x30;

}  // namespace

const QString TCadeiaSemFio::kSemEnlaceLeitura = QString::fromUtf8("Error 1002: Thread não inicializada");
const QString TCadeiaSemFio::kSemEnlaceEnvio = QString::fromUtf8("Error 1001: Thread não inicializada");

TCadeiaSemFio::TCadeiaSemFio(TEstadoProgramacao& estado, TDispositivosSemFio& dispositivos, QObject* parent)
    : QObject(parent), m_estado(estado), m_dispositivos(dispositivos) {}

// The trailing true on the keyboard step is soDesde30; the empty parameters and zero command
// before it are placeholders, as executa fills in the command of a read.
QList<TPassoSemFio> TCadeiaSemFio::Leitura() {
    using A = TPassoSemFio::Acao;
    return {{TTipoDispositivo::Controle, A::Le},
            {TTipoDispositivo::Sensor, A::Le},
            {TTipoDispositivo::Teclado, A::Le, {}, 0, true}};
}

// Only the learn steps are queued here; comandoConcluido adds the list read after each one that
// succeeds.
QList<TPassoSemFio> TCadeiaSemFio::Envio() {
    QList<TPassoSemFio> passos;
    for (const TTipoDispositivo tipo : kTiposSemFio) passos.append({tipo, TPassoSemFio::Acao::AprendeArquivo});
    return passos;
}

TTabelaDispositivos& TCadeiaSemFio::tabela(TTipoDispositivo tipo) { return TabelaSemFio(m_dispositivos, tipo); }

void TCadeiaSemFio::defineEnlace(OnLine* online) {
    // Dropping the old connections first also keeps a link passed twice from writing each device
    // twice.
    if (m_online) disconnect(m_online, nullptr, this, nullptr);
    m_online = online;
    if (online) {
        // The end of every command moves the run on, once the link has
        // finished its own reaction to that end (a lost link has ended by then).
        connect(online, &OnLine::ComandoConcluido, this, [this](quint8 comando, TDesfecho desfecho) {
            // Queued delivery also means an end cannot reach comandoConcluido before avanca has
            // stored the step in m_emCurso, even if the link reports it from inside Executa.
            QMetaObject::invokeMethod(
                this, [this, comando, desfecho] { comandoConcluido(comando, desfecho); }, Qt::QueuedConnection);
        });
        connect(online, &OnLine::Sensor, this, [this](const TDadosSensor& d) {
            gravaDoPainel(TTipoDispositivo::Sensor, [&] { m_dispositivos.GravaSensor(d, IdPainel()); });
        });
        connect(online, &OnLine::Controle, this, [this](const TDadosControle& d) {
            gravaDoPainel(TTipoDispositivo::Controle, [&] { m_dispositivos.GravaControle(d, IdPainel()); });
        });
        connect(online, &OnLine::Teclado, this, [this](const TDadosTeclado& d) {
            gravaDoPainel(TTipoDispositivo::Teclado, [&] { m_dispositivos.GravaTeclado(d, IdPainel()); });
        });
    } else if (Ativa()) {
        QMetaObject::invokeMethod(
            this, [this] { avanca(); }, Qt::QueuedConnection);
    }
}

void TCadeiaSemFio::gravaDoPainel(TTipoDispositivo tipo, const std::function<void()>& grava) {
    // A listed device is always a new row, even while a dialog changes the selected one.
    TTabelaDispositivos& t = tabela(tipo);
    const bool editar = std::exchange(t.EditarAtual, false);
    grava();
    t.EditarAtual = editar;
    emit tabelaMudou(tipo);
}

// If the replaced run's command is still on the link, avanca returns at once and that command's
// end starts the new steps.
void TCadeiaSemFio::Inicia(QList<TPassoSemFio> passos, const QString& semEnlace) {
    m_passos.assign(passos.begin(), passos.end());
    m_emCurso.reset();
    m_semEnlace = semEnlace;
    avanca();
}

void TCadeiaSemFio::Para() {
    m_passos.clear();
    m_emCurso.reset();
}

// The text is taken out and emitted last, so a slot that starts a new run from the message does
// not have it cleared by Para.
void TCadeiaSemFio::termina() {
    const QString texto = std::exchange(m_semEnlace, {});
    Para();
    if (!texto.isEmpty()) emit mensagem(texto);
}

void TCadeiaSemFio::comandoConcluido(quint8 comando, TDesfecho desfecho) {
    if (!Ativa()) return;
    // "Fechar" on the progress window stops the run, whichever command it stopped.
    if (desfecho == TDesfecho::Parado) return Para();
    // The end of a command this run did not send skips this block and merely gives avanca another
    // chance.
    if (m_emCurso && m_emCurso->comando == comando) {
        const TPassoSemFio passo = *std::exchange(m_emCurso, std::nullopt);
        // A failed command ends the run; a lost link with the run's text, any
        // other failure with the link's own report.
        if (desfecho != TDesfecho::Respondido) return m_online && !m_online->Terminado() ? Para() : termina();
        using A = TPassoSemFio::Acao;
        if (passo.acao == A::Le || passo.acao == A::LeAposArquivo)
            listaLida(passo.tipo);
        else
            m_passos.push_front({passo.tipo, A::LeAposArquivo});
    }
    avanca();
}

// A step that sends nothing is dropped and the loop tries the next; one that meets a busy link
// stays queued.
void TCadeiaSemFio::avanca() {
    while (!m_emCurso && !m_passos.empty()) {
        if (!m_online || m_online->Terminado()) return termina();
        if (m_online->Comando() != 0) return;  // its end moves the run on
        TPassoSemFio passo = m_passos.front();
        m_passos.pop_front();
        if (executa(passo)) m_emCurso = passo;
    }
}

bool TCadeiaSemFio::executa(TPassoSemFio& passo) {
    using A = TPassoSemFio::Acao;
    const TTipoSemFio& tipo = TipoSemFio(passo.tipo);
    TTabelaDispositivos& t = tabela(passo.tipo);
    switch (passo.acao) {
        case A::Le:
        case A::LeAposArquivo: {
            // The image's version stands in while the panel's is 0. With 0x2F a soDesde30 step
            // returns here, before its table is touched; 0x30 goes on.
            const quint8 versao = m_estado.VersaoPainel ? m_estado.VersaoPainel : VersaoDaImagem(m_estado.MatrizTela);
            if (passo.soDesde30 && versao < kVersaoTeclados) return false;
            if (passo.acao == A::Le)
                t.Esvazia();
            else
                ApagaDoPainel(t);
            emit tabelaMudou(passo.tipo);
            passo.comando = tipo.lerTodos;
            return m_online->Executa(tipo.lerTodos);
        }
        case A::AprendeArquivo: {
            m_listaArquivo.clear();
            for (int i = 0; i < t.Quantidade(); ++i)
                if (LinhaDoArquivo(t.Linha(i)))
                    if (const auto d = DispositivoDaLinha(passo.tipo, t.Linha(i)))
                        m_listaArquivo << RegistroAprender(passo.tipo, *d);
            // With three usable rows, the first goes out with the command and the callback hands
            // over the second, the third, then none.
            const auto primeiro = ProximoArquivo();
            if (!primeiro) return false;
            m_online->DefineListaAprender([this] { return ProximoArquivo(); });
            passo.comando = tipo.aprenderArquivo;
            return m_online->Executa(tipo.aprenderArquivo, *primeiro);
        }
        case A::Comando: return m_online->Executa(passo.comando, passo.parametros);
    }
    return false;
}

std::optional<QByteArray> TCadeiaSemFio::ProximoArquivo() {
    if (m_listaArquivo.isEmpty()) return std::nullopt;
    // The record is stored in the shared state as well as returned; once the list is empty, the
    // last one stays there.
    m_estado.RegistroAprender = m_listaArquivo.takeFirst();
    return m_estado.RegistroAprender;
}

void TCadeiaSemFio::listaLida(TTipoDispositivo tipo) {
    // A row from a file leaves once the panel lists its serial.
    TTabelaDispositivos& t = tabela(tipo);
    // Serials are collected before any row is removed: with panel row 123 and file rows 123 and
    // 456, file row 123 goes and 456 stays.
    QSet<QString> doPainel;
    for (int i = 0; i < t.Quantidade(); ++i)
        if (!LinhaDoArquivo(t.Linha(i))) doPainel << t.Linha(i).value("NUM_SERIE_PK").toString();
    MantemLinhas(t, [&](const QVariantMap& l) {
        return !LinhaDoArquivo(l) || !doPainel.contains(l.value("NUM_SERIE_PK").toString());
    });
    emit tabelaMudou(tipo);
}

}  // namespace programador
