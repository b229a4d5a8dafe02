#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/TDispositivo.h"
#include "data/TEvento.h"

namespace rx {

// Reading the old protocol's messages of an identified connection onto its
// device in memory: event blocks, keep-alives, time requests, state reports,
// module notices. Nothing here touches the database: the engine
// (TControleProtocoloAntigo.cpp) stores what changed and sends the replies.
// Each message is an unframed 8-bit text whose first byte names its kind;
// positions count bytes from 1.
class TMensagemAntiga {
public:
    static constexpr int TamanhoBloco = 16;

    // What a message other than event blocks did to the device, and what it
    // leaves to the engine, in this order: the origin address, the saves, the
    // replication confirmations, the reply.
    struct TEfeito {
        bool origem = false;        // the device's origin address becomes the connection's
        bool salvar = false;        // the receiver's columns of the row are saved
        bool salvarEstado = false;  // then the state columns
        QStringList confirmacoes;   // ids of events the replica client took over
        bool respostaHora = false;  // the reply is the time reply (RespostaHora)
        QByteArray resposta;
    };

    // Whether the message carries event blocks ('$', '%' or 0xAC).
    static bool DeEventos(const QByteArray& mensagem);

    // A message other than event blocks, applied to the device. Throws
    // std::length_error, leaving the device as it was, for a message shorter
    // than a field its kind reads.
    static TEfeito Aplica(dados::TDispositivo& d, const QByteArray& mensagem);

    // The text the software clients get for a device's message; empty: none.
    static QByteArray StatusParaSoftware(const dados::TDispositivo& d, const QByteArray& mensagem);

    // The answer to a time request: the date and time in BCD, padding and the
    // XOR of everything before it.
    static QByteArray RespostaHora(const QDateTime& agora);

    // ---- Event blocks ----

    // One 16-byte block: kind, account, event code, partition, user or zone,
    // repeat marker, state flags.
    struct TBloco {
        QByteArray bruto;    // the block as received
        QByteArray texto;    // bytes 2 to 16, the digits corrected: the event's raw text
        bool valido = true;  // false: a '$' block with characters outside its alphabet

        QString Texto() const { return QString::fromLatin1(texto); }
        quint8 Flags() const { return static_cast<quint8>(texto.back()); }
        // The event code, where the device's type puts it.
        QString Codigo(const dados::TDispositivo& d) const;
        // What CLIENTE.ULTIMO_EVENTO holds once the block is stored.
        QString UltimoEvento() const;
        // Whether the block repeats the device's last stored event.
        bool Repete(const QString& ultimoEvento) const;
        // The event, with the device's identity and the text of its code.
        // Throws EmtCheckFailed when a field fails the event's character checks.
        dados::TEvento Evento(const dados::TDispositivo& d, const QString& descricao) const;
        // The acknowledgement once stored (or dropped as a repeat or invalid).
        QByteArray Resposta(const dados::TDispositivo& d) const;
    };

    // The message's whole blocks, in order; a shorter tail is left out.
    static QList<TBloco> Blocos(const QByteArray& mensagem);

    // A "SELVURA" module reports its account in every message of blocks
    // (bytes 4-7): true when it is taken (a new account, or the device was
    // off line). Throws std::length_error for a message too short.
    static bool AtualizaContaSelvura(dados::TDispositivo& d, const QByteArray& mensagem);
    // A panel's block: the account of the partition of the message's first
    // block, then the state flags. True when a state text changed.
    static bool AplicaBloco(dados::TDispositivo& d, const QByteArray& mensagem, const TBloco& bloco);
    // Zones 098 and 099 of a "T520" module's events follow its inputs 1 and 2;
    // true when an input changed.
    static bool AtualizaEntradasT520(dados::TDispositivo& d, const dados::TEvento& evento);
};

}  // namespace rx
