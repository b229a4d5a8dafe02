#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "data/Dispositivo.h"
#include "data/EntidadeChain.h"

// A device found or created by the one-key lookup of an identification.
struct TDispositivoLocalizado {
    TDispositivo dispositivo;
    bool criado = false;  // this call inserted the row
};

// The devices' table CLIENTE, one row per device, keyed by the device's
// derived key (TDispositivo::ID_Produto). Besides the chain's operations it
// writes the state columns of a device's family, the last new-protocol event
// number, hands out replica quotas, answers the last event number by the
// other keys the receiver knows a device by, and finds or creates the row of
// an identifying device. Every value is bound as given; an empty text is
// stored as an empty text, never as null, so reads by IMEI and MAC find it.
class TDispositivoDao : public TEntidadeDao<TDispositivoDao, TDispositivo> {
public:
    // Whether a whole-row save writes SITUACAO. The operator releases and
    // blocks devices in the database while the receiver holds them; the
    // receiver's copy of the situation is then stale, so a save writes it
    // only when the receiver itself changed it.
    enum class TSituacao { Mantem, Grava };

    // Made only by getInstance().
    explicit TDispositivoDao(PrivateCreate);

    // The chain's hooks: the 79 values in the order of CamposTabCliente, the
    // mapped columns of a row, and the plain device a read creates.
    QVariantList preencheParametros(const TDispositivo& d) const;
    void carrega(const TClientDataSet& dados, int linha, TDispositivo& d) const;
    static TDispositivo novaEntidade() { return {}; }

    // Rewrites the row with d's key (the key as d derives it now); SITUACAO
    // only when asked. Answers the number of rows written (0: no such row).
    int Atualizar(const TDispositivo& d, TSituacao situacao = TSituacao::Mantem);
    // The chain's whole-row save is Atualizar keeping the stored situation.
    void atualizar(const TDispositivo& d) { Atualizar(d); }

    // Writes the state columns of d's family; a type without state columns
    // runs no statement. Answers the number of rows written.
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

    // One row per device: the row whose key is chave (the key the
    // identification names: a new-protocol device's serial number), else the
    // row with novo's derived key; only when neither exists is novo inserted.
    // An insert that meets a row of the same key (another connection inserted
    // it meanwhile) reads that row instead of failing. A found row is read
    // into a plain device. Each statement commits on its own, so call it
    // outside EmTransacao: the read after a clash must see the other
    // connection's row.
    TDispositivoLocalizado LocalizaOuCria(const QString& chave, const TDispositivo& novo);

private:
    struct TSubconjunto {
        QStringList campos;
        QList<int> posicoes;  // of each column in CamposTabCliente
    };
    static TSubconjunto subconjunto(const QStringList& campos);
    const TSubconjunto* subconjuntoDaFamilia(const TDispositivo& d) const;
    QString UltimoEventoOnde(const QString& condicao, const QVariantList& parametros);

    TSubconjunto m_semSituacao;
    TSubconjunto m_modulo;
    TSubconjunto m_zentra20;
    TSubconjunto m_zentra100;
};

using TDispositivoService = TService<TDispositivoDao>;
using TDispositivoAction = TAction<TDispositivoDao>;
