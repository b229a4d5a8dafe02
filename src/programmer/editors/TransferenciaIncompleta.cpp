/*
 * Works out what a cut-short block transfer left behind and words it for the user.
 * TransferenciaIncompleta maps the blocks still marked pending to the pages that hold them, and
 * TextoTransferenciaIncompleta turns that report into a sentence followed by page titles. The
 * report struct carries everything from one step to the other; no state is kept here.
 */
#include "programmer/editors/TransferenciaIncompleta.h"

#include <QStringList>
#include <algorithm>

namespace programador {

using enlace::TDesfecho;

namespace {

// The page whose blocks hold `bloco` (reads flag the first of each pair); -1 for none.
int PaginaDoBloco(const TMembro147& membro, bool escrita, int bloco) {
    for (int p = 0; p < int(membro.paginas.size()); ++p) {
        const TBlocosPagina& pagina = membro.paginas[p];
        if (NaFaixa(escrita ? pagina.escrita : pagina.leitura, bloco)) return p;
    }
    return -1;
}

}  // namespace

std::optional<TTransferenciaIncompleta> TransferenciaIncompleta(const TMembro147& membro, bool escrita,
                                                                TDesfecho desfecho,
                                                                const enlace::TMarcasBlocos& pendentes) {
    // Other outcomes give no report, even when some blocks are still pending.
    if (desfecho != TDesfecho::Recusado && desfecho != TDesfecho::Ocupado) return std::nullopt;
    TTransferenciaIncompleta t{.escrita = escrita, .desfecho = desfecho};
    for (int b = 0; b < enlace::kBlocos; ++b) {
        if (!pendentes[b]) continue;
        const int pagina = PaginaDoBloco(membro, escrita, b);
        // A block outside the ranges of all pages only raises the flag; a page with several
        // pending blocks is listed once.
        if (pagina < 0)
            t.outrosBlocos = true;
        else if (!t.paginas.contains(pagina))
            t.paginas << pagina;
    }
    // Blocks are walked by block number, which need not follow page order, so the indexes are
    // sorted before the titles are listed.
    std::sort(t.paginas.begin(), t.paginas.end());
    return t;
}

QString TextoTransferenciaIncompleta(const TTransferenciaIncompleta& t, std::span<const char* const> titulos) {
    const bool recusa = t.desfecho == TDesfecho::Recusado;
    QString texto = t.escrita ? (recusa ? QStringLiteral("A central recusou a gravação.")
                                        : QStringLiteral("A central ficou ocupada e a gravação foi interrompida."))
                              : (recusa ? QStringLiteral("A central recusou a leitura.")
                                        : QStringLiteral("A central ficou ocupada e a leitura foi interrompida."));
    QStringList nomes;
    for (int p : t.paginas)
        if (p >= 0 && p < int(titulos.size())) nomes << QString::fromUtf8(titulos[p]).trimmed();
    // A page index beyond the given titles was skipped above, so it is left out of the text.
    if (t.outrosBlocos) nomes << QStringLiteral("demais blocos");
    if (nomes.isEmpty()) return texto;
    return texto + '\r' + (t.escrita ? QStringLiteral("Não gravado: ") : QStringLiteral("Não recebido: ")) +
           nomes.join(QStringLiteral(", ")) + '.';
}

}  // namespace programador
