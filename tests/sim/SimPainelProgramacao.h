#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <array>
#include <deque>

// A panel as the panel programmer sees it: a 147-block programming image and
// the answers to the editor commands, tagged ("KRV", the reply byte, the data,
// the check byte) or, on the direct TCP link, without the tag. Written from the
// frame layouts alone, linked with nothing of the programmer.
//
// Faults are scripted: each applies to the next frame the panel answers.
namespace sim {

enum class FalhaPainel {
    Silencio,     // no answer
    Ocupado,      // 0xAA, busy
    Recusa,       // 0x99, refused
    CheckErrado,  // the answer with a wrong check byte
    Partida,      // the answer in two writes
    Juntada,      // the answer held back and written with the next one
    Queda,        // no answer and the connection dropped
};

class SimPainelProgramacao {
public:
    enum class Modo { ComTag, Direto };
    static constexpr int kBlocos = 147;
    static constexpr int kBytesPorBloco = 24;

    // A 147-block panel of `produto` (160..163) with the firmware `versao`, a
    // 70-block one (products 4, 5, 6, 30, 43), or a 64-block module (7 the
    // receiver, 8 the T520 Ethernet; its product byte at block 63, byte 17).
    explicit SimPainelProgramacao(Modo modo, int produto = 160, quint8 versao = 0x35);

    // Length of a command frame by its command byte (check byte included).
    static int tamanhoQuadro(quint8 comando);

    // What the panel does with one command frame.
    struct Saida {
        QList<QByteArray> escritas;  // each one write on the line
        bool derrubar = false;       // the panel drops the connection
    };
    Saida recebe(const QByteArray& quadro);

    // The next `vezes` frames get `falha`.
    void programaFalha(FalhaPainel falha, int vezes = 1);

    // A reply frame: tagged or not by the panel's mode.
    QByteArray resposta(quint8 respostaByte, const QByteArray& dados) const;

    std::array<quint8, kBlocos * kBytesPorBloco> imagem{};
    QList<QByteArray> quadrosRecebidos;  // every frame whose check byte passed
    QByteArray status;                   // the status reply's data bytes (after the reply byte, before the check)
    quint8 resultadoAprender = 1;        // result code of the learn and channel commands
    // The result codes of the next learn commands, in order; then resultadoAprender.
    QList<quint8> resultadosAprender;
    // The wireless devices the panel keeps, as its lists give them: sensors
    // (15-byte records: serial, zone, version, signal, battery, state, time),
    // remote controls (11: serial, user, version, battery, four keys) and
    // keypads (16: serial, version, battery, state, address, signal, time, AC).
    // A learn answered with 1 adds or changes one, a delete removes it.
    QList<QByteArray> sensores, controles, teclados;
    QString senhaInstalador;    // empty: any password is taken
    QDateTime dataHoraGravada;  // the last date and time written
    // The 70-block event buffer: packages of four 6-byte records, served in
    // order on "U" and again on 0x00; past the list, records of 0xFF.
    QList<QByteArray> pacotesBuffer;
    // The 147-block event buffer (0xE3): 10-byte records, five a package;
    // past the list, records of 0xFF.
    QList<QByteArray> eventosBuffer;
    // How many arm requests the panel takes before the partition shows armed.
    int armarAposPedidos = 1;
    // The dial-up handshake (0x28): the PC and panel codes it takes (four
    // bytes; empty: any), whether it has a callback phone, and the product
    // byte it reports.
    QByteArray codigosHandshake;
    bool telefoneCallback = false;
    quint8 produtoHandshake = 0;

    bool modulo() const { return m_produto == 7 || m_produto == 8; }
    // The blocks the device holds.
    int blocos() const { return modulo() ? 64 : kBlocos; }

private:
    QByteArray responde(const QByteArray& quadro);
    QByteArray respondeStatus(const QByteArray& quadro);
    QByteArray respondeEscrita(const QByteArray& quadro);
    QByteArray respondeIdentificacao(const QByteArray& quadro);
    QByteArray respondeHandshake(const QByteArray& quadro);
    QByteArray bloco(int n) const;
    QByteArray respondeSemFio(const QByteArray& quadro);

    Modo m_modo;
    int m_produto;
    std::deque<FalhaPainel> m_falhas;
    QByteArray m_retida;  // an answer held back for the next write
    int m_pedidosArmar = 0;
    qsizetype m_pacote = -1;
};

}  // namespace sim
