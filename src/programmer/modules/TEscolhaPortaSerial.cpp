/*
 * Turns the machine's serial ports into "COM n" entries, explains an empty list, and applies the
 * user's choice to the port. The entry's text is the link between the steps: Entradas writes the
 * number into it and NumeroDaEntrada reads it back, so both must keep the same format. escolhe has
 * to come before confirma, which otherwise refuses.
 */
#include "programmer/modules/TEscolhaPortaSerial.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/PortasSeriaisIni.h"

namespace programador {

const QString TEscolhaPortaSerial::kErroAbertura = QStringLiteral(
    "Erro! Verifique se outro software está utilizando a porta serial\nou se o cabo USB esta conectado corretamente.");

QStringList TEscolhaPortaSerial::Entradas(const QStringList& portas) {
    QStringList entradas;
    for (const QString& porta : portas)
        if (const auto numero = platform::numeroDaCom(porta)) entradas << QStringLiteral("COM %1").arg(*numero);
    return entradas;
}

std::optional<TEscolhaPortaSerial::TSemPortas> TEscolhaPortaSerial::MotivoSemPortas(
    const QStringList& portas, const std::function<bool(const QString&)>& acessivel) {
    // One numbered port is enough to need no explanation. The cases below go from no port, through
    // no access, to no mapping.
    if (!Entradas(portas).isEmpty()) return std::nullopt;
    // Shows the first port found, or /dev/ttyUSB0 when the list is empty.
    const QString exemplo = QStringLiteral("Mapeie uma porta na seção [%1] do config.ini, por exemplo COM1=%2.")
                                .arg(platform::kSecaoPortasSeriais, portas.value(0, QStringLiteral("/dev/ttyUSB0")));
    if (portas.isEmpty())
        return TSemPortas{QString::fromUtf8("Nenhuma porta serial foi encontrada neste computador."),
                          QString::fromUtf8("Conecte o cabo USB. ") + exemplo};
    const auto podeAbrir = acessivel ? acessivel : [](const QString& caminho) {
        const QFileInfo info(caminho);
        return info.isReadable() && info.isWritable();
    };
    // A single port that can be opened rules out the permission message, and the missing mapping
    // is reported instead.
    if (std::none_of(portas.cbegin(), portas.cend(), podeAbrir))
        return TSemPortas{QString::fromUtf8("Sem permissão para abrir as portas seriais (%1).").arg(portas.join(", ")),
                          QString::fromUtf8("O usuário deste programa precisa pertencer ao grupo %1. ")
                                  .arg(QFileInfo(portas.first()).group()) +
                              exemplo};
    return TSemPortas{
        QString::fromUtf8("Nenhuma porta COM está mapeada para as portas seriais (%1).").arg(portas.join(", ")),
        exemplo};
}

int TEscolhaPortaSerial::NumeroDaEntrada(const QString& entrada) {
    // "COM 12" gives "12"; an entry of four characters or fewer gives an empty text, which toInt
    // turns into 0.
    QString texto = entrada.mid(4, 5);
    texto.remove(QStringLiteral("Com "), Qt::CaseInsensitive);
    return texto.trimmed().toInt();
}

void TEscolhaPortaSerial::escolhe(const QString& entrada) {
    // Closed before the number changes, so an open port does not stay in use under the new choice.
    m_porta.fecha();
    m_porta.definePorta(NumeroDaEntrada(entrada));
    m_escolheu = true;
}

bool TEscolhaPortaSerial::confirma(int velocidade) {
    if (!m_escolheu) return false;
    // The speed is set first, so that it is in place when the port opens.
    m_porta.defineVelocidade(velocidade);
    return m_porta.abre();
}

}  // namespace programador
