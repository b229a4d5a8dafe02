#include "receiver/TLoteMensagens.h"

#include <algorithm>

#include "data/TAcessoBD.h"

namespace rx {

using namespace dados;

TLoteMensagens::TLoteMensagens(TAcessoBD& acesso, int loteMaximo, Tratamento trata, Tratada tratada,
                               RegistroDeErro registraErro)
    : m_acesso(acesso),
      m_loteMaximo(loteMaximo),
      m_trata(std::move(trata)),
      m_tratada(std::move(tratada)),
      m_registraErro(std::move(registraErro)) {
    m_processaFila.setSingleShot(true);
    m_processaFila.setInterval(0);
    QObject::connect(&m_processaFila, &QTimer::timeout, [this] { processaFila(); });
}

void TLoteMensagens::Enfileira(quint64 ordem, const ReceivedMessage& mensagem) {
    m_fila.append({ordem, mensagem});
    if (!m_processaFila.isActive()) m_processaFila.start();
}

// Handles the messages that arrived since the last time, a batch under one
// commit. When the batch cannot be committed, each of its messages is handled
// again under a commit of its own, so one bad message costs no other.
// While the database is out of reach (its loss is reported once, elsewhere)
// the messages are dropped unanswered: the devices send them again.
void TLoteMensagens::processaFila() {
    const qsizetype fim = std::min<qsizetype>(m_fila.size(), m_loteMaximo);
    try {
        if (!m_acesso.ConexaoPerdida()) trataLote(0, fim);
    } catch (const std::exception& e) {
        if (!m_acesso.ConexaoPerdida()) trataUmAUm(fim, e);
    }
    for (qsizetype i = 0; i < fim; ++i) m_tratada(m_fila[i].ordem);
    m_fila.remove(0, fim);
    if (!m_fila.isEmpty()) m_processaFila.start();
}

void TLoteMensagens::trataUmAUm(qsizetype fim, const std::exception& falhaDoLote) {
    m_registraErro(QString("Falha ao gravar um lote de mensagens: %1").arg(QString::fromUtf8(falhaDoLote.what())));
    for (qsizetype i = 0; i < fim && !m_acesso.ConexaoPerdida(); ++i) {
        try {
            trataLote(i, i + 1);
        } catch (const std::exception& erro) {
            if (!m_acesso.ConexaoPerdida())
                m_registraErro(QString("Mensagem não tratada: %1").arg(QString::fromUtf8(erro.what())));
        }
    }
}

void TLoteMensagens::trataLote(qsizetype inicio, qsizetype fim) {
    m_emLote = true;
    try {
        m_acesso.EmTransacao(
            [&] {
                desfazTentativa();  // after a deadlock the batch runs again from where it started
                for (qsizetype i = inicio; i < fim; ++i) m_trata(m_fila[i].ordem, m_fila[i].mensagem);
            },
            fim - inicio > 1);
    } catch (...) {
        desfazTentativa();
        m_emLote = false;
        throw;
    }
    m_desfazer.clear();
    m_emLote = false;
}

void TLoteMensagens::AoDesfazer(std::function<void()> acao) {
    if (m_emLote) m_desfazer.push_back(std::move(acao));
}

void TLoteMensagens::AposConfirmar(std::function<void()> acao) { m_acesso.AposConfirmar(std::move(acao)); }

void TLoteMensagens::desfazTentativa() {
    const auto acoes = std::exchange(m_desfazer, {});
    for (auto it = acoes.rbegin(); it != acoes.rend(); ++it) (*it)();
}

}  // namespace rx
