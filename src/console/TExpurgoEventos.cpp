#include "console/TExpurgoEventos.h"

#include <QTimer>
#include <exception>

#include "data/TAcessoBD.h"

using dados::TAcessoBD;

namespace console {

namespace {

// The events the transmitter is done with; the same condition bounds the
// delete, so a pending event that lies inside the range is kept.
const QString kConcluidos = "(ENVIADO = ? or HAB_ENVIAR = ?)";
const QVariantList kValoresConcluidos{"T", "F"};

}  // namespace

bool TExpurgoEventos::Inicia() {
    if (m_emExecucao) return false;
    m_emExecucao = true;
    QTimer::singleShot(0, this, &TExpurgoEventos::selecionaFaixa);
    return true;
}

void TExpurgoEventos::selecionaFaixa() {
    try {
        const dados::TClientDataSet faixa = TAcessoBD::getInstance().ExecutaLeitura(
            "select count(*) as QTDE, min(ID) as MIN_ID, max(ID) as MAX_ID from EVENTOS where " + kConcluidos,
            kValoresConcluidos);
        m_minId = faixa.Inteiro(0, "MIN_ID");
        m_maxId = faixa.Inteiro(0, "MAX_ID");
        emit Iniciado(faixa.Inteiro(0, "QTDE"));
    } catch (const std::exception&) {
        termina();
        return;
    }
    QTimer::singleShot(0, this, &TExpurgoEventos::apaga);
}

// A failure is not shown: the operator could do nothing about it, and the
// next refresh tries again.
void TExpurgoEventos::apaga() {
    try {
        TAcessoBD::getInstance().ExecutaSQL("delete from EVENTOS where ID between ? and ? and " + kConcluidos,
                                            QVariantList{m_minId, m_maxId} + kValoresConcluidos);
    } catch (const std::exception&) {
    }
    termina();
}

void TExpurgoEventos::termina() {
    m_emExecucao = false;
    emit Terminado();
}

}  // namespace console
