/*
 * Passes batches of rows to several store threads and gives their results back in the order the
 * batches came. A batch waits in m_aEnviar until the one before it has sent its rows and no batch
 * in progress shares a key with it; then despacha hands it over, escrito lets the next one go and
 * gravado takes in the result. The queues, sets and flags are touched only in this object's
 * thread, which the stores reach through queued calls, so they need no mutex.
 */
#include "receiver/TArmazenamento.h"

#include <QTimer>

namespace rx {

TArmazenamento::TArmazenamento(Opcoes opcoes, Gravado gravado, std::function<void()> livre)
    : m_gravado(std::move(gravado)), m_livre(std::move(livre)) {
    for (int i = 0; i < std::max(1, opcoes.armazenadores); ++i)
        m_armazenadores.push_back(novoArmazenador(opcoes, m_armazenadores.size()));
    // The index 0 is never used for these two: gravado follows only from a Grava, and they are
    // given none. On threads of their own, a long read or a wait for a lock holds up no store.
    m_leitor = novoArmazenador(opcoes, 0);
    m_sonda = novoArmazenador(opcoes, 0);
}

// A store on a thread of its own. The stores call back in their own threads;
// what they report is taken up here, in this object's thread.
TArmazenamento::TArmazenadorEmThread TArmazenamento::novoArmazenador(const Opcoes& opcoes, size_t indice) {
    auto* thread = new QThread;
    auto* armazenador = new TArmazenador(
        opcoes.abre, opcoes.preparo,
        [this](quint64 numero) {
            QMetaObject::invokeMethod(
                this, [this, numero] { this->escrito(numero); }, Qt::QueuedConnection);
        },
        [this, indice](const TResultadoDaGravacao& r) {
            QMetaObject::invokeMethod(
                this, [this, indice, r] { this->gravado(indice, r); }, Qt::QueuedConnection);
        });
    armazenador->moveToThread(thread);
    // The store must be destroyed in its own thread, where its connection is closed; Qt carries
    // out this deferred deletion as the thread ends.
    QObject::connect(thread, &QThread::finished, armazenador, &QObject::deleteLater);
    thread->start();
    return {thread, armazenador};
}

TArmazenamento::~TArmazenamento() {
    const auto para = [](const TArmazenadorEmThread& a) {
        a.thread->quit();
        a.thread->wait();
        delete a.thread;
    };
    for (const TArmazenadorEmThread& a : m_armazenadores) para(a);
    para(m_leitor);
    para(m_sonda);
}

bool TArmazenamento::Livre() const {
    return !m_enviando && m_aEnviar.empty() &&
           std::ranges::any_of(m_armazenadores, [](const TArmazenadorEmThread& a) { return a.livre; });
}

void TArmazenamento::Grava(TLoteParaGravar lote) {
    m_emAndamento.push_back(lote.numero);
    m_aEnviar.push_back(std::move(lote));
    despacha();
}

void TArmazenamento::Le(const QStringList& chaves,
                        std::function<void(const std::optional<TLinhasPorChave>& linhas)> lido) {
    QMetaObject::invokeMethod(
        m_leitor.armazenador,
        [this, leitor = m_leitor.armazenador, chaves, lido = std::move(lido)] {
            std::optional<TLinhasPorChave> linhas = leitor->Le(chaves);
            QMetaObject::invokeMethod(
                this, [lido, linhas = std::move(linhas)] { lido(linhas); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void TArmazenamento::Reabre() {
    std::vector<TArmazenadorEmThread> todos = m_armazenadores;
    todos.push_back(m_leitor);
    todos.push_back(m_sonda);
    for (const TArmazenadorEmThread& a : todos)
        QMetaObject::invokeMethod(
            a.armazenador, [armazenador = a.armazenador] { armazenador->Fecha(); }, Qt::QueuedConnection);
}

namespace {

// The keys of the rows (see TEscritaEmGrupo::chaveDoFim).
QSet<QString> chavesDe(const TLoteParaGravar& lote) {
    QSet<QString> chaves;
    for (const dados::TLinhaEmGrupo& linha : lote.linhas) {
        const QString chave = ChaveDaLinha(linha);
        if (!chave.isEmpty()) chaves.insert(chave);
    }
    return chaves;
}

}  // namespace

// A batch's keys stay in m_chavesEmAndamento until its result is in, not just until its rows are
// sent. Otherwise a second store could write the same row and wait for the first one's lock.
bool TArmazenamento::esperaPorChave(const QSet<QString>& chaves) const {
    for (const auto& [numero, emAndamento] : m_chavesEmAndamento)
        if (emAndamento.intersects(chaves)) return true;
    return false;
}

void TArmazenamento::despacha() {
    if (m_enviando || m_aEnviar.empty()) return;
    // Only the front batch is considered. If batch 7 is uncommitted with key A, batch 8 with A
    // waits, and batch 9 with only B waits behind it even if a store is free.
    QSet<QString> chaves = chavesDe(m_aEnviar.front());
    if (esperaPorChave(chaves)) return;  // handed once that one is committed
    for (size_t i = 0; i < m_armazenadores.size(); ++i) {
        TArmazenadorEmThread& a = m_armazenadores[i];
        if (!a.livre) continue;
        a.livre = false;
        m_enviando = m_aEnviar.front().numero;
        m_chavesEmAndamento.emplace(*m_enviando, std::move(chaves));
        TLoteParaGravar lote = std::move(m_aEnviar.front());
        m_aEnviar.pop_front();
        // The locked keys as they are now, not when Grava was called: they may have changed while
        // the batch waited.
        lote.travadas = m_travadas;
        QMetaObject::invokeMethod(
            a.armazenador, [armazenador = a.armazenador, lote = std::move(lote)] { armazenador->Grava(lote); },
            Qt::QueuedConnection);
        return;
    }
}

void TArmazenamento::escrito(quint64 numero) {
    // A batch is reported again when its transaction runs again. Comparing the number keeps a late
    // report of batch 7 from releasing batch 8 while 8 is still sending.
    if (m_enviando == numero) m_enviando.reset();
    despacha();
    if (Livre()) m_livre();
}

// The results go out in the order the batches came; the store is free again
// only after: what its owner does with a result comes before the next batch.
void TArmazenamento::gravado(size_t indice, const TResultadoDaGravacao& resultado) {
    m_armazenadores[indice].livre = true;
    m_chavesEmAndamento.erase(resultado.numero);
    if (m_enviando == resultado.numero) m_enviando.reset();
    m_prontos.emplace(resultado.numero, resultado);
    if (!resultado.travadas.isEmpty()) {
        // Added before the results go out, so a batch handed over from within m_gravado already
        // carries these keys.
        m_travadas.unite(resultado.travadas);
        sonda();
    }
    // If batch 6 is done before batch 5 it stays in m_prontos, as the front is still 5; when 5
    // arrives the loop reports 5, then 6.
    while (!m_emAndamento.empty()) {
        const auto it = m_prontos.find(m_emAndamento.front());
        if (it == m_prontos.end()) break;
        const TResultadoDaGravacao pronto = std::move(it->second);
        m_prontos.erase(it);
        m_emAndamento.pop_front();
        m_gravado(pronto);
    }
    despacha();
    if (Livre()) m_livre();
}

// The locks are tried on their own connection, one round at a time; the keys
// it finds free leave m_travadas, and the messages set aside may go again.
// While any is left the next round comes kSondaMs later.
void TArmazenamento::sonda() {
    if (m_sondando || m_travadas.isEmpty()) return;
    m_sondando = true;
    QMetaObject::invokeMethod(
        m_sonda.armazenador,
        [this, armazenador = m_sonda.armazenador, chaves = m_travadas] {
            const QSet<QString> travadas = armazenador->Travadas(chaves);
            QMetaObject::invokeMethod(
                this,
                [this, chaves, travadas] {
                    m_sondando = false;
                    const QSet<QString> livres = chaves - travadas;
                    // Only keys this round asked about can leave. With A and B asked, B still
                    // locked and C added meanwhile, A goes and B and C stay for the next round.
                    m_travadas.subtract(livres);
                    if (!livres.isEmpty() && m_aoDestravar) m_aoDestravar();
                    if (!m_travadas.isEmpty()) QTimer::singleShot(kSondaMs, this, [this] { sonda(); });
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

}  // namespace rx
