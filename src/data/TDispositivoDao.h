#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "data/EntidadeChain.h"
#include "data/TDispositivo.h"
#include "data/TabelaCliente.h"

namespace dados {

// A device found or created by the one-key lookup of an identification.
struct TDispositivoLocalizado {
    TDispositivo dispositivo;
    bool criado = false;  // this call inserted the row
};

// The devices' table CLIENTE, one row per device, keyed by the device's
// derived key (TDispositivo::ID_Produto). Besides the chain's operations it
// writes the columns each caller owns (the receiver's, the supervision's, the
// situation, the state columns of a device's family, the last new-protocol
// event number), hands out replica quotas, answers the last event number by
// the other keys the receiver knows a device by, and finds or creates the row
// of an identifying device. Every value is bound as given; an empty text is
// stored as an empty text, never as null, so reads by IMEI and MAC find it.
class TDispositivoDao : public TEntidadeDao<TDispositivoDao, TabelaCliente> {
public:
    using TEntidadeDao::TEntidadeDao;

    // Rewrites the whole row with d's key (the key as d derives it now) but
    // its situation: the operator releases and blocks devices in the database
    // while the receiver holds them. Answers the rows written (0: no such row).
    int Atualizar(const TDispositivo& d);
    // The chain's whole-row save is Atualizar.
    void atualizar(const TDispositivo& d) { Atualizar(d); }

    // The receiver's save of a device it holds: what the device reports and
    // the marks the receiver keeps, never the operator's columns (name,
    // telephone, situation, keep-alive settings). Answers the rows written.
    int AtualizarEstado(const TDispositivo& d);
    // The keep-alive supervision's save: STATUS and FALHA_KEEP_ALIVE.
    int AtualizarSupervisao(const TDispositivo& d);
    // The same two saves as grouped writes of the transaction (see
    // TAcessoBD::EscreveEmGrupo): -1 while the row waits in its group.
    int AtualizarEstadoEmGrupo(const TDispositivo& d);
    int AtualizarSupervisaoEmGrupo(const TDispositivo& d);
    // The supervision's save of many devices at once: each one's STATUS and
    // FALHA_KEEP_ALIVE as grouped writes, up to 32 rows in one statement,
    // under the transaction this runs in (one of its own outside any).
    void AtualizarSupervisao(const std::vector<const TDispositivo*>& dispositivos);
    // SITUACAO alone: a situation the receiver itself changed (a block).
    int AtualizarSituacao(const TDispositivo& d);
    // Writes the state columns of d's family; a type without state columns
    // runs no statement. Answers the number of rows written; in a
    // transaction with grouped writes the row waits in its group (-1).
    int atualizarAtributosTemporarios(const TDispositivo& d);
    // Writes ULTIMO_EVENTO from d.UltimoEvento(). Answers the rows written.
    int AtualizarUltimoEvento(const TDispositivo& d);
    // The next replica quota; every call advances the generator.
    int GetNovaCota();

    // ULTIMO_EVENTO of the row with d's IMEI and MAC (old protocol), or with
    // d's serial number (new protocol); empty when no row or no value.
    QString UltimoEventoPorImeiMac(const TDispositivo& d);
    QString UltimoEventoPorNumeroDeSerie(const TDispositivo& d);
    // ULTIMO_EVENTO of the row with d's key: the row AtualizarUltimoEvento
    // writes. Serial numbers are not unique (modules other than the T-520+
    // store "?"), keys are.
    QString UltimoEventoPorChave(const TDispositivo& d);

    // The rows of these keys, by key, a few hundred keys per statement; a
    // key without a row has no entry.
    QHash<QString, TDispositivo> LerPorChaves(const QStringList& chaves);

    // One row per device: the row whose key is chave (the key the
    // identification names: a new-protocol device's serial number), else the
    // row with novo's derived key; only when neither exists is novo inserted.
    // An insert that meets a row of the same key (another connection inserted
    // it meanwhile) reads that row instead of failing. A found row is read
    // into a plain device. Each statement commits on its own, so call it
    // outside EmTransacao: the read after a clash must see the other
    // connection's row.
    TDispositivoLocalizado LocalizaOuCria(const QString& chave, const TDispositivo& novo);
    // Inserts d's row as a grouped write of the transaction (at once outside
    // one with grouped writes); the insert of a key that exists fails.
    void CriarEmGrupo(const TDispositivo& d);

private:
    QString UltimoEventoOnde(const QList<TColCliente>& colunas, const TDispositivo& d);
};

using TDispositivoService = TService<TDispositivoDao>;
using TDispositivoAction = TAction<TDispositivoDao>;

}  // namespace dados
