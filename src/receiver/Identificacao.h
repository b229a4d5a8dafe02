#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "data/TDispositivo.h"

namespace rx {

// Reading the identification messages of both protocols: the first
// old-protocol message of a connection and the new protocol's identification
// frames ('!' panel, '*' module). Only what the bytes say and the device they
// describe; finding or creating the device in CLIENTE is the engine's
// (TControleIdentificacao.cpp). Positions count bytes from 1.

// Old-protocol messages that begin with '!', '*', '+' or 'B' carry six
// decimal digits (or bytes 0xFF) after that byte; one that does not is not
// theirs, and the data module drops it before the engine sees it. True for
// every other message.
bool DigitosDeIdentificacaoValidos(const QByteArray& mensagem);

// What the old protocol's 30-byte panel identification reports.
struct TIdentificacaoAntiga {
    QString imei, mac, contaA, contaB, versao, tipo, operadora, ip, simCard, via;

    // Throws std::length_error for a message shorter than 30 bytes.
    static TIdentificacaoAntiga Ler(const QByteArray& mensagem);
};

// What the first old-protocol message of a connection announces.
struct TAnuncio {
    enum class TTipo { Nenhum, Modulo, Painel, Console, Programador, Replica };

    TTipo tipo = TTipo::Nenhum;
    protocolo::TTipoProduto produto = protocolo::TTipoProduto::Desconhecido;  // a module's: DORVEX, OUTRO or SELVURA
    QString identificador;  // a module's six characters; a programmer's greeting
    int cota = 0;           // a replica's quota digit; 0 asks for a new quota
    TIdentificacaoAntiga painel;

    // The key a panel or module is looked up by: a panel's IMEI and MAC, a
    // module's identifier; empty for the others.
    QString Chave() const;
    // The device the announcement describes, released or pending, before any
    // lookup (a replica's quota is this announcement's).
    dados::TDispositivo Novo(bool liberado) const;

    // A module's first byte as the catalogue gives it ('!' of 7 bytes a
    // DORVEX, '*' an OUTRO, '+' a SELVURA), any other '!' the 30-byte panel,
    // '<' the console, 'R' or 'P' with
    // "PROGRA" or "RAPIX", or 'E' with "PROGRA", a programmer, 'Y' a replica client; anything else
    // (an empty message too) announces nothing. Throws std::length_error for
    // a module or panel message too short for its fields and
    // std::invalid_argument for a replica's without its quota digit.
    static TAnuncio Ler(const QByteArray& mensagem);
};

// What the new protocol's identification frame reports (panel '!' or module '*').
struct TIdentificacaoNova {
    bool painel = false;
    QString numeroDeSerie, imei, mac, tipo, versao, ip, simCard, via, operadora;
    QByteArray bloco;  // the status block: byte 50 up to the check byte

    // The block holds what the status block of a device of this type needs.
    bool BlocoCompleto(const QString& tipoProduto) const;
    // The device the frame describes, released or pending, before any lookup.
    dados::TDispositivo Novo(bool liberado) const;
    // A device found by its serial number takes the frame's identity:
    // serial number, IMEI, MAC, version and type.
    void AplicaIdentidade(dados::TDispositivo& d) const;

    // Throws std::length_error for a frame too short for its fields (the
    // frame's '{', LEN and check byte are the reassembly's to verify) and
    // std::invalid_argument for a SIM card or carrier byte whose hexadecimal
    // digits are no decimal number.
    static TIdentificacaoNova Ler(const QByteArray& quadro);
};

// The keys of CLIENTE an identification looks its device up by (see
// TControleIdentificacao): its own and the one a new device of it would get;
// none for a message that identifies no panel or module, or cannot be read.
// quadroNovo: a new-protocol frame, else an old-protocol message.
QStringList ChavesDeIdentificacao(const QByteArray& mensagem, bool quadroNovo);

}  // namespace rx
