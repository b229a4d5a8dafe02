/*
 * Opens the same database through both connections and times the same row store on each, for each
 * batch size, grouped and single, over several rounds. Figures are printed as they come and kept
 * under (batch, grouped, direct), from which the closing table takes its medians. A failed
 * measurement does not stop the run, but turns the exit status to 1.
 */
#include "bench/ComparacaoDoAcesso.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/LimiteDoArmazenamento.h"
#include "bench/MedidasDoSistema.h"
#include "data/ConexaoBD.h"
#include "data/TAcessoBD.h"
#include "data/TSessaoFirebird.h"

namespace bench {

using namespace dados;

namespace {

constexpr int kLotes[] = {1, 50, 200, 1000};

// The load average of the last minute.
double carga() { return cargaMedia().section(' ', 0, 0).toDouble(); }

// The rows as the receiver's store writes them.
void grava(TAcessoBD& acesso, const std::vector<TLinhaEmGrupo>& linhas, bool emGrupo) {
    // The same EscreveEmGrupo calls serve both modes; only the flag handed to EmTransacao differs.
    acesso.EmTransacao(
        [&] {
            for (const TLinhaEmGrupo& l : linhas) acesso.EscreveEmGrupo(*l.escrita, l.parametros);
        },
        emGrupo);
}

struct Figura {
    double eventosPorSegundo;
    double carga;
};

// Takes a copy because it sorts, and needs at least one figure. With 900, 1000 and 1200 the answer
// is f[1], 1000; with 900, 1000, 1200 and 1300 it is the mean of f[1] and f[2], 1100.
double mediana(std::vector<Figura> f) {
    std::ranges::sort(f, {}, &Figura::eventosPorSegundo);
    const size_t n = f.size();
    return n % 2 ? f[n / 2].eventosPorSegundo : (f[n / 2 - 1].eventosPorSegundo + f[n / 2].eventosPorSegundo) / 2;
}

// Lowest and highest load, so loads 1.4, 0.8 and 2.1 read "0.8-2.1". Needs at least one figure.
QString cargas(const std::vector<Figura>& f) {
    const auto [menor, maior] = std::ranges::minmax(f, {}, &Figura::carga);
    return QString("%1-%2").arg(menor.carga, 0, 'f', 1).arg(maior.carga, 0, 'f', 1);
}

}  // namespace

int ComparacaoDoAcesso::executa() {
    const TCredenciaisBD credenciais = credenciaisDoBanco();
    const QString nome = QString("%1/%2:%3").arg(m_p.bancoHost).arg(m_p.bancoPorta).arg(m_p.bancoArquivo);
    std::unique_ptr<TAcessoBD> pelaQt, peloCliente;
    try {
        pelaQt = std::make_unique<TAcessoBD>(AbreBanco(nome, credenciais, "comparacao"));
        peloCliente = std::make_unique<TAcessoBD>(std::make_unique<TSessaoFirebird>(nome, credenciais));
    } catch (const EErroBancoDados& e) {
        std::fprintf(stderr, "cannot open the database: %s\n", e.what());
        return 1;
    }
    // Shown with the results because forced writes make the server write pages through to disk,
    // which weighs on commit times.
    const bool forcadas =
        pelaQt->ExecutaLeitura("select MON$FORCED_WRITES from MON$DATABASE").Inteiro(0, "MON$FORCED_WRITES");
    std::printf("database %s, forced writes %s; %d rounds of %.0f s per figure\n", qPrintable(m_p.bancoArquivo),
                forcadas ? "on" : "off", m_p.rodadas, m_p.segundos);

    // (lote, grouped, direct) -> figures of every round
    std::map<std::tuple<int, bool, bool>, std::vector<Figura>> figuras;
    bool falhou = false;
    for (int rodada = 0; rodada < m_p.rodadas; ++rodada)
        for (int lote : kLotes)
            for (bool emGrupo : {true, false})
                for (int vez = 0; vez < 2; ++vez) {
                    // Round 0 measures Qt's driver first, round 1 the client library first, so a
                    // slow drift or a warmed cache does not favour one side throughout.
                    const bool direto = (vez + rodada) % 2 == 1;
                    TAcessoBD& acesso = direto ? *peloCliente : *pelaQt;
                    const MedidaDoArmazenamento m = medeLinhasRetidas(
                        acesso, lote, m_p.segundos,
                        [&](const std::vector<TLinhaEmGrupo>& linhas) { grava(acesso, linhas, emGrupo); });
                    const Figura f{m.eventosPorSegundo, carga()};
                    std::printf("round %d, %4d per commit, %-7s %-8s %8.0f events/s (load %.1f)%s%s\n", rodada + 1,
                                lote, emGrupo ? "grouped" : "single", direto ? "fbclient" : "QIBASE",
                                f.eventosPorSegundo, f.carga, m.erro.isEmpty() ? "" : " failed: ", qPrintable(m.erro));
                    std::fflush(stdout);
                    falhou = falhou || !m.erro.isEmpty();
                    figuras[{lote, emGrupo, direto}].push_back(f);
                }

    std::printf(
        "\n| events per commit | writes | QIBASE events/s | fbclient events/s | fbclient / QIBASE | load |\n"
        "|---|---|---|---|---|---|\n");
    for (int lote : kLotes)
        for (bool emGrupo : {true, false}) {
            const auto& q = figuras[{lote, emGrupo, false}];
            const auto& d = figuras[{lote, emGrupo, true}];
            std::vector<Figura> todas = q;
            // The load range in the table covers the rounds of both connections.
            todas.insert(todas.end(), d.begin(), d.end());
            std::printf("| %d | %s | %.0f | %.0f | %.2f | %s |\n", lote, emGrupo ? "grouped" : "one per event",
                        mediana(q), mediana(d), mediana(d) / mediana(q), qPrintable(cargas(todas)));
        }
    return falhou ? 1 : 0;
}

}  // namespace bench
