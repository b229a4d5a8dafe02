/*
 * Translates between COM names and device paths in both directions, with the mapping taking
 * precedence over the /dev/ttyS rule. Opening a port goes from name to path without looking at the
 * hardware. Listing goes from the machine's devices back to names, adds mapped devices that exist,
 * and sorts the result; the automatic choice is simply the head of that list.
 */
#include "platform/SerialPorts.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace platform {

QString nomeCom(int numero) { return QStringLiteral("COM%1").arg(numero); }

namespace {

// The COM number a device of the machine answers to, if any.
std::optional<int> comDoDispositivo(const QString& dispositivo, const MapaDePortas& mapa) {
    // The map is ordered by key, so a device mapped under two numbers answers to the lower one.
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        if (it.value() == dispositivo) return it.key();
    static const QRegularExpression ttyS(QStringLiteral("^/dev/ttyS(\\d+)$"));
    const QRegularExpressionMatch m = ttyS.match(dispositivo);
    if (!m.hasMatch()) return std::nullopt;
    const int numero = m.captured(1).toInt() + 1;
    // With COM1 mapped to /dev/pts/5, /dev/ttyS0 must not be called COM1, since opening that name
    // would reach the other device; it is then listed by its path. /dev/ttyS256 would be 257 and
    // also stays a path.
    if (numero > kMaiorCom || !mapa.value(numero).isEmpty()) return std::nullopt;  // that COM name is mapped elsewhere
    return numero;
}

}  // namespace

bool portaAutomatica(int numero) { return numero == 0 || numero == 1644; }

std::optional<int> numeroDaCom(const QString& nome) {
    // Leading zeros and COM0 do not match, and three digits at most keep the conversion within
    // range; COM300 matches but is refused by the limit below.
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(nome);
    if (!m.hasMatch()) return std::nullopt;
    const int numero = m.captured(1).toInt();
    if (numero > kMaiorCom) return std::nullopt;
    return numero;
}

// Only the name is judged: an ok() result does not mean that the device exists.
PortaSerial dispositivoDaPorta(const QString& nome, const MapaDePortas& mapa) {
    if (nome.startsWith(QStringLiteral("/dev/"))) return {nome, {}};
    const std::optional<int> numero = numeroDaCom(nome);
    if (!numero)
        return {{}, QStringLiteral("Porta serial inválida: \"%1\" (esperado COM1 a COM%2)").arg(nome).arg(kMaiorCom)};
    const QString mapeado = mapa.value(*numero);
    // An empty mapped value counts as no mapping, so the default rule applies.
    if (!mapeado.isEmpty()) return {mapeado, {}};
    return {QStringLiteral("/dev/ttyS%1").arg(*numero - 1), {}};
}

QStringList dispositivosDaMaquina() {
    QStringList dispositivos;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) dispositivos << info.systemLocation();
    return dispositivos;
}

QStringList portasDisponiveis(const MapaDePortas& mapa, const QStringList& daMaquina,
                              const std::function<bool(const QString&)>& existe) {
    const auto existeDe = existe ? existe : [](const QString& caminho) { return QFileInfo::exists(caminho); };
    QList<int> coms;
    QStringList caminhos;
    for (const QString& dispositivo : daMaquina) {
        if (const std::optional<int> numero = comDoDispositivo(dispositivo, mapa))
            coms << *numero;
        else
            caminhos << dispositivo;
    }
    // Mapped devices such as pseudo-terminals may be absent from the machine's list, so they are
    // looked up by path.
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it)
        if (!it.value().isEmpty() && existeDe(it.value())) coms << it.key();
    // A mapped port that the machine also lists was added twice. std::unique drops only
    // neighbours, so the sort has to come first.
    std::sort(coms.begin(), coms.end());
    coms.erase(std::unique(coms.begin(), coms.end()), coms.end());
    caminhos.sort();
    caminhos.removeDuplicates();
    QStringList portas;
    for (const int numero : coms) portas << nomeCom(numero);
    return portas + caminhos;
}

std::optional<QString> escolhaAutomatica(const MapaDePortas& mapa, const QStringList& daMaquina,
                                         const std::function<bool(const QString&)>& existe) {
    const QStringList portas = portasDisponiveis(mapa, daMaquina, existe);
    // COM names precede paths in the list, so a first entry that is a path means there is no COM
    // port at all.
    if (portas.isEmpty() || !numeroDaCom(portas.first())) return std::nullopt;
    return portas.first();
}

}  // namespace platform
