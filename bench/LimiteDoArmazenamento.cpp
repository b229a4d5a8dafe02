#include "bench/LimiteDoArmazenamento.h"

#include <QElapsedTimer>
#include <algorithm>
#include <random>

#include "data/TAcessoBD.h"
#include "data/TEventoDao.h"
#include "platform/EnvironmentVariables.h"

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

// Writes lote events, numbered from primeiro, with their marks: the devices'
// in turn, or the key no device has.
void escreveLote(dados::TEventoDao& eventos, int lote, qint64 primeiro, const Marcas& marcas) {
    for (int i = 0; i < lote; ++i) {
        const qint64 n = primeiro + i;
        dados::TEvento e = evento(n);
        eventos.criarComNovoID(e, marcas.empty() ? dados::TEventoDao::TMarcaUltimoEvento{kChave, QString::number(i)}
                                                 : marcas[size_t(n) % marcas.size()]);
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
        // Read through once more after the delete's commit, the deleted rows'
        // old versions (and those the marks left in the devices' rows) are
        // collected here, not by whatever is measured next.
        acesso.ExecutaLeitura("select count(*) from EVENTOS where NOME = ?", {kNome});
        acesso.ExecutaLeitura("select count(*) from CLIENTE");
    } catch (const std::exception& e) {
        m.erro = QString::fromUtf8(e.what());
    }
    return m;
}

}  // namespace

dados::TCredenciaisBD credenciaisDoBanco() {
    return {qEnvironmentVariable(platform::env::kDbUser.name, "SYSDBA"), platform::env::kDbPassword.value()};
}

Marcas marcasDosDispositivos(dados::TAcessoBD& acesso) {
    const dados::TClientDataSet linhas = acesso.ExecutaLeitura("select ID_PRODUTO, ULTIMO_EVENTO from CLIENTE");
    Marcas marcas;
    for (int i = 0; i < linhas.RecordCount(); ++i)
        marcas.push_back(
            {linhas.Texto(i, "ID_PRODUTO"), linhas.Valor(i, "ULTIMO_EVENTO").toString()});  // null stays null
    std::shuffle(marcas.begin(), marcas.end(), std::mt19937(12345));
    return marcas;
}

void marcaUmaVez(dados::TAcessoBD& acesso, int lote, const Marcas& marcas) {
    dados::TEventoDao eventos(acesso);
    for (qint64 primeiro = 0; primeiro < qint64(marcas.size()); primeiro += lote) {
        const int n = int(std::min<qint64>(lote, qint64(marcas.size()) - primeiro));
        acesso.EmTransacao([&] { escreveLote(eventos, n, primeiro, marcas); }, true);
    }
}

MedidaDoArmazenamento medeArmazenamento(dados::TAcessoBD& acesso, int lote, bool emGrupo, double segundos,
                                        const Marcas& marcas) {
    dados::TEventoDao eventos(acesso);
    return mede(acesso, lote, segundos, [&](qint64 primeiro) {
        acesso.EmTransacao([&] { escreveLote(eventos, lote, primeiro, marcas); }, emGrupo);
    });
}

MedidaDoArmazenamento medeLinhasRetidas(dados::TAcessoBD& acesso, int lote, double segundos, const GravaLote& grava) {
    dados::TEventoDao eventos(acesso);
    return mede(acesso, lote, segundos, [&](qint64 primeiro) {
        grava(acesso.EmTransacaoRetendo([&] { escreveLote(eventos, lote, primeiro, {}); }).linhas);
    });
}

}  // namespace bench
