#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>

namespace sim {

// The T520 GPRS module as the module programmer sees it: its configuration
// image in the layout its model byte names, and its answers to wake-ups,
// block reads and writes, "FIM", output commands and status requests. It
// takes the bytes it receives in any pieces and gives the writes it answers
// with; the carriers (a serial line, the receiver's device port) move them.
class SimT520 {
public:
    static constexpr quint8 kPadrao = 0x01;
    static constexpr quint8 kVersao13 = 0x13;
    static constexpr quint8 kNesko = 0xAB;

    explicit SimT520(quint8 modelo = kPadrao, QByteArray imei = "351234567890123");

    // The answers to these bytes, each its own write, in order.
    QList<QByteArray> recebe(const QByteArray& bytes);

    quint8 modelo() const { return m_modelo; }
    bool nesko() const { return m_modelo == kNesko; }
    const QByteArray& imei() const { return m_imei; }

    // The data bytes a read of this block answers with now (after its letter).
    QByteArray dadosLeitura(char letra) const;
    // The data of the last write of this block; empty when none came.
    QByteArray blocoEscrito(char letra) const { return m_escritos.value(letra - 0x60); }
    // What the module holds as if this block had been written with these data.
    void defineBloco(char letra, const QByteArray& dados) { m_escritos[letra - 0x60] = dados; }

    // Knobs.
    bool silencioso = false;         // answers nothing at all
    bool respondeFim = true;         // answers "FIM" to "FIM"
    int partes = 1;                  // every answer in this many pieces
    QByteArray ruido;                // written before every read answer
    bool duplicataAtrasada = false;  // every read answer after the first comes after the previous one again
    int ecosErrados = 0;             // so many write blocks are echoed with a wrong letter
    // A byte of a read answer's data that differs from what was written.
    struct TAlteracao {
        char letra;
        int posicao;
        char byte;
    };
    std::optional<TAlteracao> alteracaoNaLeitura;
    // The jig: the inputs byte for the outputs byte.
    std::function<quint8(quint8 saidas)> jiga = [](quint8) { return quint8(0); };

    // What came.
    int despertares = 0;
    QList<char> pedidos;   // read requests, in order
    QList<char> escritas;  // write blocks taken, in order
    int fins = 0;
    quint8 saidas = 0;

private:
    // One message cut from the front of the buffer; false when more bytes are needed.
    bool trataUm(QList<QByteArray>& respostas);
    void responde(QList<QByteArray>& respostas, const QByteArray& resposta) const;
    int tamanhoEscrita(char letra) const;

    quint8 m_modelo;
    QByteArray m_imei;
    QByteArray m_buffer;
    QList<QByteArray> m_escritos;  // data of write blocks 0x60 to 'j' (nesko: the four quarters)
    QByteArray m_ultimaLeitura;
};

}  // namespace sim
