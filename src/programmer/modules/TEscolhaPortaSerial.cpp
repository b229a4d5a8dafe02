#include "programmer/modules/TEscolhaPortaSerial.h"

namespace programador {

const QString TEscolhaPortaSerial::kErroAbertura = QStringLiteral(
    "Erro! Verifique se outro software está utilizando a porta serial\nou se o cabo USB esta conectado corretamente.");

QStringList TEscolhaPortaSerial::Entradas(const QStringList& portas) {
    QStringList entradas;
    for (const QString& porta : portas)
        if (const auto numero = platform::numeroDaCom(porta)) entradas << QStringLiteral("COM %1").arg(*numero);
    return entradas;
}

int TEscolhaPortaSerial::NumeroDaEntrada(const QString& entrada) {
    QString texto = entrada.mid(4, 5);
    texto.remove(QStringLiteral("Com "), Qt::CaseInsensitive);
    return texto.trimmed().toInt();
}

void TEscolhaPortaSerial::escolhe(const QString& entrada) {
    m_porta.fecha();
    m_porta.definePorta(NumeroDaEntrada(entrada));
    m_escolheu = true;
}

bool TEscolhaPortaSerial::confirma(int velocidade) {
    if (!m_escolheu) return false;
    m_porta.defineVelocidade(velocidade);
    return m_porta.abre();
}

}  // namespace programador
