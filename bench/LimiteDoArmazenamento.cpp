#include "bench/LimiteDoArmazenamento.h"

#include <QElapsedTimer>

#include "data/TAcessoBD.h"
#include "data/TEventoDao.h"

namespace bench {

namespace {

const QString kNome = "Medida do armazenamento";
// A key no device has: the mark's update finds its row through the index and
// changes none.
const QString kChave = "ARMAZENAMENTO-SO";

dados::TEvento evento(qint64 n) {
    const QString bloco = "0457113001" + QString::number(n % 1000).rightJustified(3, '0');
    dados::TEvento e = dados::TEvento::DoDispositivo(bloco, "DISPARO DA ZONA", "356789012345678", "AABBCCDDEEFF", "",
                                                     kNome, "ETHERNET", "ZENTRA20", kChave);
    e.setHab_Enviar(true);
    return e;
}

// Writes lote events, numbered from primeiro, with their marks.
void escreveLote(dados::TEventoDao& eventos, int lote, qint64 primeiro) {
    for (int i = 0; i < lote; ++i) {
        dados::TEvento e = evento(primeiro + i);
        eventos.criarComNovoID(e, dados::TEventoDao::TMarcaUltimoEvento{kChave, QString::number(i)});
    }
}

// Stores batches of lote events with gravaLote (given the number of the
// batch's first event) for about segundos seconds, then deletes them.
MedidaDoArmazenamento mede(dados::TAcessoBD& acesso, int lote, double segundos,
                           const std::function<void(qint64 primeiro)>& gravaLote) {
    MedidaDoArmazenamento m;
    QElapsedTimer relogio;
    relogio.start();
    try {
        while (relogio.elapsed() < segundos * 1000) {
            gravaLote(m.eventos);
            m.eventos += lote;
        }
        m.eventosPorSegundo = double(m.eventos) * 1000.0 / double(relogio.elapsed());
        acesso.ExecutaSQL("delete from EVENTOS where NOME = ?", {kNome});
    } catch (const std::exception& e) {
        m.erro = QString::fromUtf8(e.what());
    }
    return m;
}

}  // namespace

MedidaDoArmazenamento medeArmazenamento(dados::TAcessoBD& acesso, int lote, bool emGrupo, double segundos) {
    dados::TEventoDao eventos(acesso);
    return mede(acesso, lote, segundos,
                [&](qint64 primeiro) { acesso.EmTransacao([&] { escreveLote(eventos, lote, primeiro); }, emGrupo); });
}

MedidaDoArmazenamento medeLinhasRetidas(dados::TAcessoBD& acesso, int lote, double segundos, const GravaLote& grava) {
    dados::TEventoDao eventos(acesso);
    return mede(acesso, lote, segundos, [&](qint64 primeiro) {
        grava(acesso.EmTransacaoRetendo([&] { escreveLote(eventos, lote, primeiro); }).linhas);
    });
}

}  // namespace bench
