/*
 * Turns the program's parameters into one TLinhaDeComando: a table pairs each switch with a lambda
 * that stores its value, and the reader runs every parameter past the whole table. Fields that no
 * switch touches keep the defaults of the struct.
 */
#include "moduleprogrammer/LinhaDeComando.h"

#include <array>
#include <functional>

namespace t520 {

namespace {

struct TChave {
    const char* chave;
    std::function<void(TLinhaDeComando&, const QString&)> aplica;
};

const std::array<TChave, 6>& chaves() {
    static const std::array<TChave, 6> tabela{{
        {"-IKRV", [](TLinhaDeComando& l, const QString& v) { l.imei = v; }},
        {"-PKRV",
         [](TLinhaDeComando& l, const QString& v) {
             l.portaRelay = v;
             // The switch alone ends serial mode, even with an empty or non-numeric value;
             // portaDoReceptor then answers 2034.
             l.modoSerial = false;
         }},
        {"-HKRV", [](TLinhaDeComando& l, const QString& v) { l.hostRelay = v; }},
        {"-NKRV", [](TLinhaDeComando& l, const QString& v) { l.cliente = v; }},
        {"-TKRV", [](TLinhaDeComando& l, const QString& v) { l.nesko = v.toUpper() == QLatin1String("NESKO"); }},
        {"-VKRV", [](TLinhaDeComando& l, const QString& v) { l.versao13 = v == QLatin1String("1.3"); }},
    }};
    return tabela;
}

}  // namespace

quint16 TLinhaDeComando::portaDoReceptor() const {
    bool ok = false;
    const uint porta = portaRelay.toUInt(&ok);
    // The range test comes before the cast: "70000" parses, but quint16 would cut it to 4464, so
    // it gives 2034 instead.
    return ok && porta <= 0xFFFF ? quint16(porta) : quint16(2034);
}

QString TLinhaDeComando::hostDoReceptor() const {
    return hostRelay.isEmpty() ? QStringLiteral("127.0.0.1") : hostRelay;
}

TLinhaDeComando leLinhaDeComando(const QStringList& args) {
    TLinhaDeComando linha;
    for (const QString& parametro : args)
        for (const TChave& c : chaves())
            if (parametro.contains(QLatin1String(c.chave)))
                c.aplica(linha, QString(parametro).remove(QLatin1String(c.chave)));
    return linha;
}

}  // namespace t520
