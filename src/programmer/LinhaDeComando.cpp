#include "programmer/LinhaDeComando.h"

#include <functional>

#include "link/Conversoes.h"
#include "link/ModelosDispositivos.h"

namespace programador {

namespace {

constexpr int kTamanhoChave = 5;
constexpr int kMaximoIdentificador = 30;
constexpr int kTamanhoVersao = 6;

struct TChave {
    const char* chave;
    bool qualquerCaixa;
    std::function<void(TLinhaDeComando&, const QString& argumento)> aplica;
};

QString semChave(const QString& argumento) { return argumento.mid(kTamanhoChave); }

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
     }},
    {"-NKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         l.NomeCliente = QString(a).remove("-NKRV");
     }},
    {"-VKRV", true,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         const int inicio = a.indexOf("-VKRV", 0, Qt::CaseInsensitive) + kTamanhoChave;
         l.VersaoParametro = enlace::TextoParaVersao(a.mid(inicio, kTamanhoVersao));
     }},
    {"-TKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
         l.Produto = enlace::ProdutoDoModelo(semChave(a), l.VersaoParametro);
     }},
    {"-MKRV", false,
     [](TLinhaDeComando& l, const QString& a) {
         l.LinhaComando += a;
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
