#include "platform/TDespachanteEpoll.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// What the kernel reports that activates a notifier of each QSocketNotifier::Type
// (Read, Write, Exception): a hang-up or an error activates all of them, so
// that their owner reads the end of the stream or the error. A read notifier
// also asks whether the peer has closed its end (EPOLLRDHUP), to tell the
// descriptors that are ending from those that bring data.
constexpr quint32 kAtivam[3] = {EPOLLIN | EPOLLRDHUP | EPOLLHUP | EPOLLERR, EPOLLOUT | EPOLLHUP | EPOLLERR,
                                EPOLLPRI | EPOLLHUP | EPOLLERR};
constexpr quint32 kInteresse[3] = {EPOLLIN | EPOLLRDHUP, EPOLLOUT, EPOLLPRI};
constexpr quint32 kFim = EPOLLRDHUP | EPOLLHUP | EPOLLERR;
constexpr int kProntosPorVolta = 2048;

}  // namespace

quint32 TDespachanteEpoll::Notificadores::eventos() const {
    quint32 e = 0;
    for (int tipo = 0; tipo < 3; ++tipo)
        if (porTipo[tipo]) e |= kInteresse[tipo];
    return e;
}

TDespachanteEpoll::TDespachanteEpoll(QObject* parent)
    : QAbstractEventDispatcher(parent),
      m_epoll(::epoll_create1(EPOLL_CLOEXEC)),
      m_despertar(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (m_epoll < 0 || m_despertar < 0) qFatal("TDespachanteEpoll: epoll or eventfd unavailable: %s", strerror(errno));
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = m_despertar;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_despertar, &e) != 0)
        qFatal("TDespachanteEpoll: epoll_ctl: %s", strerror(errno));
}

TDespachanteEpoll::~TDespachanteEpoll() {
    ::close(m_despertar);
    ::close(m_epoll);
}

// One turn: the posted events, then a wait (when asked for and nothing is
// pending) for a descriptor, a wake-up or the next timer's deadline, then the
// ready notifiers, then the timers that are due. True when anything was
// handled.
bool TDespachanteEpoll::processEvents(QEventLoop::ProcessEventsFlags flags) {
    m_interrompido.store(false);
    emit awake();
    QCoreApplication::sendPostedEvents();

    const bool incluiTemporizadores = !(flags & QEventLoop::X11ExcludeTimers);
    const bool podeEsperar = (flags & QEventLoop::WaitForMoreEvents) && !m_interrompido.load();
    if (podeEsperar) emit aboutToBlock();
    if (m_interrompido.load()) return false;

    int tratados = espera(!(flags & QEventLoop::ExcludeSocketNotifiers), esperaMs(podeEsperar, incluiTemporizadores));
    if (incluiTemporizadores) tratados += ativaTemporizadores();
    return tratados > 0;
}

// How long the wait may last: not at all when it may not wait, until the next
// timer's deadline (rounded up, so that the timer is due on waking), or
// without end.
int TDespachanteEpoll::esperaMs(bool podeEsperar, bool incluiTemporizadores) const {
    if (!podeEsperar) return 0;
    if (!incluiTemporizadores || m_agenda.empty()) return -1;
    const auto falta = std::get<0>(*m_agenda.begin()) - Relogio::now();
    if (falta <= Relogio::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(falta).count();
    return ms > INT_MAX ? INT_MAX : int(ms);
}

// Waits on every registered descriptor and activates the ready ones; with the
// notifiers excluded, only for a wake-up.
int TDespachanteEpoll::espera(bool incluiNotificadores, int timeoutMs) {
    if (!incluiNotificadores) {
        pollfd despertar{m_despertar, POLLIN, 0};
        if (::poll(&despertar, 1, timeoutMs) <= 0) return 0;
        esvaziaDespertar();
        return 1;
    }
    epoll_event prontos[kProntosPorVolta];
    const int quantos = ::epoll_wait(m_epoll, prontos, kProntosPorVolta, timeoutMs);
    if (quantos < 0) {
        if (errno != EINTR) qWarning("TDespachanteEpoll: epoll_wait: %s", strerror(errno));
        return 0;
    }
    return ativaNotificadores(prontos, quantos);
}

// The ready notifiers are gathered first and then activated one by one: a
// handler may disable or delete any of them (its own included), which takes
// it off the list before its turn. Descriptors that bring data or can be
// written go first, then at most kFinsPorVolta of those whose peer has gone;
// the others stay ready for the next turns. When thousands of connections
// close at once (a router restarting), closing them all before anything else
// held up the replies to the connections still there for as long as that
// took.
int TDespachanteEpoll::ativaNotificadores(const epoll_event* prontos, int quantos) {
    int tratados = 0;
    for (int i = 0; i < quantos; ++i) {
        if (prontos[i].data.fd == m_despertar) {
            esvaziaDespertar();
            ++tratados;
        } else if (!(prontos[i].events & kFim)) {
            acrescentaPendentes(prontos[i]);
        }
    }
    for (int i = 0, fins = 0; i < quantos && fins < kFinsPorVolta; ++i)
        if (prontos[i].data.fd != m_despertar && (prontos[i].events & kFim) && acrescentaPendentes(prontos[i])) ++fins;
    while (!m_pendentes.isEmpty()) {
        QSocketNotifier* notificador = m_pendentes.takeFirst();
        QEvent ativacao(QEvent::SockAct);
        QCoreApplication::sendEvent(notificador, &ativacao);
        ++tratados;
    }
    return tratados;
}

// The descriptor's notifiers that what the kernel reported activates; false
// when it has none.
bool TDespachanteEpoll::acrescentaPendentes(const epoll_event& pronto) {
    const auto it = m_notificadores.constFind(pronto.data.fd);
    if (it == m_notificadores.cend()) return false;
    for (int tipo = 0; tipo < 3; ++tipo) {
        QSocketNotifier* notificador = it->porTipo[tipo];
        if (notificador && (pronto.events & kAtivam[tipo]) && !m_pendentes.contains(notificador))
            m_pendentes.append(notificador);
    }
    return true;
}

// The timers due when the pass starts, each once, in the order of their
// deadlines. A timer's next deadline is one interval after this one, or after
// now when the loop is late (no burst of catching up). A timer stopped or
// started again by a handler before its turn is left out.
int TDespachanteEpoll::ativaTemporizadores() {
    if (m_agenda.empty()) return 0;
    const auto agora = Relogio::now();
    std::vector<std::pair<int, quint64>> vencidos;  // id, registration order
    for (const Chave& chave : m_agenda) {
        if (std::get<0>(chave) > agora) break;
        vencidos.emplace_back(std::get<2>(chave), std::get<1>(chave));
    }
    int tratados = 0;
    for (const auto& [id, ordem] : vencidos) {
        auto it = m_temporizadores.find(id);
        if (it == m_temporizadores.end() || it->second.ordem != ordem || it->second.emAtivacao) continue;
        Temporizador& t = it->second;
        auto proximo = t.prazo + std::chrono::milliseconds(t.intervaloMs);
        if (proximo < agora) proximo = agora + std::chrono::milliseconds(t.intervaloMs);
        agenda(id, t, proximo);
        t.emAtivacao = true;
        QTimerEvent evento(id);
        QCoreApplication::sendEvent(t.objeto, &evento);
        ++tratados;
        it = m_temporizadores.find(id);  // the handler may have stopped it
        if (it != m_temporizadores.end() && it->second.ordem == ordem) it->second.emAtivacao = false;
    }
    return tratados;
}

void TDespachanteEpoll::agenda(int id, Temporizador& t, Relogio::time_point prazo) {
    m_agenda.erase({t.prazo, t.ordem, id});
    t.prazo = prazo;
    m_agenda.insert({t.prazo, t.ordem, id});
}

void TDespachanteEpoll::registerSocketNotifier(QSocketNotifier* notifier) {
    const int fd = int(notifier->socket());
    Notificadores& notificadores = m_notificadores[fd];
    const bool novo = notificadores.vazio();
    notificadores.porTipo[notifier->type()] = notifier;
    atualizaInteresse(fd, novo);
}

void TDespachanteEpoll::unregisterSocketNotifier(QSocketNotifier* notifier) {
    m_pendentes.removeAll(notifier);
    const int fd = int(notifier->socket());
    const auto it = m_notificadores.find(fd);
    if (it == m_notificadores.end() || it->porTipo[notifier->type()] != notifier) return;
    it->porTipo[notifier->type()] = nullptr;
    atualizaInteresse(fd, false);
}

// Tells the kernel what the descriptor's notifiers wait for. A descriptor
// closed while registered has already left the kernel's set (so removing it
// fails, harmlessly), and its number may come back with another socket.
void TDespachanteEpoll::atualizaInteresse(int fd, bool novo) {
    const auto it = m_notificadores.find(fd);
    if (it->vazio()) {
        ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
        m_notificadores.erase(it);
        return;
    }
    epoll_event e{};
    e.events = it->eventos();
    e.data.fd = fd;
    const int operacao = novo ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
    if (::epoll_ctl(m_epoll, operacao, fd, &e) == 0) return;
    if (novo && errno == EEXIST && ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &e) == 0) return;
    if (!novo && errno == ENOENT && ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &e) == 0) return;
    qWarning("TDespachanteEpoll: socket notifier of descriptor %d: %s", fd, strerror(errno));
}

void TDespachanteEpoll::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) {
    unregisterTimer(timerId);
    Temporizador t{interval, timerType, object, Relogio::now() + std::chrono::milliseconds(interval), m_proximaOrdem++};
    m_agenda.insert({t.prazo, t.ordem, timerId});
    m_temporizadores.insert_or_assign(timerId, t);
}

bool TDespachanteEpoll::unregisterTimer(int timerId) {
    const auto it = m_temporizadores.find(timerId);
    if (it == m_temporizadores.end()) return false;
    m_agenda.erase({it->second.prazo, it->second.ordem, timerId});
    m_temporizadores.erase(it);
    return true;
}

bool TDespachanteEpoll::unregisterTimers(QObject* object) {
    bool algum = false;
    for (auto it = m_temporizadores.begin(); it != m_temporizadores.end();) {
        if (it->second.objeto != object) {
            ++it;
            continue;
        }
        m_agenda.erase({it->second.prazo, it->second.ordem, it->first});
        it = m_temporizadores.erase(it);
        algum = true;
    }
    return algum;
}

QList<QAbstractEventDispatcher::TimerInfo> TDespachanteEpoll::registeredTimers(QObject* object) const {
    QList<TimerInfo> lista;
    for (const auto& [id, t] : m_temporizadores)
        if (t.objeto == object) lista.append(TimerInfo(id, int(t.intervaloMs), t.tipo));
    return lista;
}

int TDespachanteEpoll::remainingTime(int timerId) {
    const auto it = m_temporizadores.find(timerId);
    if (it == m_temporizadores.end()) return -1;
    const auto falta = std::chrono::ceil<std::chrono::milliseconds>(it->second.prazo - Relogio::now()).count();
    return falta < 0 ? 0 : int(std::min<qint64>(falta, INT_MAX));
}

// Only the first wake-up since the last wait writes to the eventfd: every
// event posted to the thread calls this.
void TDespachanteEpoll::wakeUp() {
    if (m_despertado.exchange(true)) return;
    const eventfd_t um = 1;
    while (::write(m_despertar, &um, sizeof um) < 0 && errno == EINTR) {
    }
}

void TDespachanteEpoll::interrupt() {
    m_interrompido.store(true);
    wakeUp();
}

void TDespachanteEpoll::esvaziaDespertar() {
    eventfd_t valor;
    while (::read(m_despertar, &valor, sizeof valor) < 0 && errno == EINTR) {
    }
    m_despertado.store(false);
}

}  // namespace platform
