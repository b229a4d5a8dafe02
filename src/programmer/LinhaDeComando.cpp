/*
 * Reads the start-up arguments into one TLinhaDeComando. LeLinhaDeComando runs each argument
 * through the switch table, and the matching entries write their fields into the same result.
 * Later arguments therefore see, and can overwrite, what earlier ones set.
 */
#include "programmer/LinhaDeComando.h"

#include <functional>

#include "link/Conversoes.h"
#include "link/ModelosDispositivos.h"

namespace programador {

namespace {

// Length of every switch in the table; the text cuts below rely on it, so a switch of another
// length would need its own cut.
constexpr int kTamanhoChave = 5;
constexpr int kMaximoIdentificador = 30;
constexpr int kTamanhoVersao = 6;
constexpr int kTamanhoPorta = 8;

struct TChave {
    const char* chave;
    bool qualquerCaixa;
    std::function<void(TLinhaDeComando&, const QString& argumento)> aplica;
};

// Drops the first five characters wherever the switch stands, unlike aposChave, which looks for
// it.
QString semChave(const QString& argumento) { return argumento.mid(kTamanhoChave); }

// The text that follows the switch, found in any case.
QString aposChave(const QString& argumento, const char* chave, int tamanho = -1) {
    return argumento.mid(argumento.indexOf(QLatin1String(chave), 0, Qt::CaseInsensitive) + kTamanhoChave, tamanho);
}

// The range is checked before narrowing to 16 bits, where 65536 would wrap to 0. Text with
// anything but a number gives none.
std::optional<quint16> porta(const QString& texto) {
    bool numero = false;
    const uint valor = texto.toUInt(&numero);
    if (!numero || valor == 0 || valor > 65535) return std::nullopt;
    return quint16(valor);
}

const TChave kChaves[] = {
    {"-IKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando = a;
         l.ModoDireto = true;
         l.IdDispositivo = a.mid(kTamanhoChave, kMaximoIdentificador);
     }},
    {"-PKRV", true,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         l.ModoFone = a.contains("-PKRVFONE", Qt::CaseInsensitive);
         // "-PKRV9000" gives port 9000 and ends phone mode; "-PKRVFONE" keeps phone mode and
         // clears a port set earlier.
         l.PortaRelay = l.ModoFone ? std::nullopt : porta(aposChave(a, "-PKRV", kTamanhoPorta));
     }},
    {"-HKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         // An empty address leaves the earlier value in place, and this switch adds nothing to
         // LinhaComando.
         if (const QString host = aposChave(a, "-HKRV"); !host.isEmpty()) l.HostRelay = host;
     }},
    {"-NKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         l.NomeCliente = QString(a).remove("-NKRV");
     }},
    {"-VKRV", true,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         l.VersaoParametro = enlace::TextoParaVersao(aposChave(a, "-VKRV", kTamanhoVersao));
     }},
    {"-TKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         // Uses VersaoParametro as it stands now; with no -VKRV before it, that is 0.
         l.Produto = enlace::ProdutoDoModelo(semChave(a), l.VersaoParametro);
     }},
    {"-MKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         // Only a lone "T" or "t" turns monitor mode on; any other text turns it off.
         l.ModoMonitor = semChave(a).toUpper() == "T";
     }},
};

}  // namespace

TLinhaDeComando LeLinhaDeComando(const QStringList& argumentos) {
    TLinhaDeComando linha;
    for (const QString& argumento : argumentos)
        for (const TChave& c : kChaves)
            if (argumento.contains(QLatin1String(c.chave), c.qualquerCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive))
                c.aplica(linha, argumento);
    return linha;
}

}  // namespace programador
