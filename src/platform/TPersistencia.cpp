#include "platform/TPersistencia.h"

#include "platform/RegistrosDeLog.h"

namespace platform {

TPersistencia::TPersistencia(const QString& pastaDoPrograma, FormatosDeLog formatos, const Clock& clock)
    : m_arquivo(pastaDoPrograma, QStringLiteral("LOGS"), QStringLiteral("Relatorio"), std::move(formatos), clock) {}

QByteArray TPersistencia::linhaHex(const QByteArray& dados) { return registros::linhaHex(dados); }

void TPersistencia::registraLog(const QString& id, const QString& tipo, const QString& conta,
                                const QByteArray& msgEnviada, const QByteArray& resposta) {
    m_arquivo.grava(registros::resumo(id, tipo, conta, msgEnviada, resposta));
}

void TPersistencia::registraLogBruto(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    m_arquivo.grava(registros::brutoRecebido(m_arquivo.carimbo(), recebido));
}

void TPersistencia::registraLogEnviado(const QByteArray& recebido) {
    if (recebido.isEmpty()) return;
    m_arquivo.grava(registros::brutoEnviado(m_arquivo.carimbo(), recebido));
}

void TPersistencia::registrarLogErro(const QString& MensagemErro) {
    m_arquivo.grava(registros::erro(m_arquivo.carimbo(), MensagemErro));
}

}  // namespace platform
