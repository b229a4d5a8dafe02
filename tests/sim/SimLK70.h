#pragma once

#include <QByteArray>
#include <QList>

// An LK70 dialer module, written from its serial protocol: the cable
// greeting "KRVLK-70" is answered "KRV" and the model byte (0x13 the Kesli
// model); the read 0xB3 with "KRV", 0xB3, the image (23 bytes, 25 for the
// Kesli model) and the XOR of the image; the write 'C', image and XOR with
// "KRV^" when the XOR holds (the image is taken); the end "FIMM" with "KRV^".
// Behind a telephone modem, 0xBB is answered "KRV", 0xBB (0x13 for the Kesli
// model) and the two bytes of its master password (image bytes 5 and 6).
//
// Knobs for the faults a link must survive: no answer at all, answers
// dropped, a corrupted or shortened read answer, each answer split in two
// writes, noise before each answer. Delays and late duplicates are the line's
// (the test's harness writes `ultima` again).
namespace sim {

class SimLK70 {
public:
    static constexpr quint8 kModeloKesli = 0x13;

    SimLK70();

    // Bytes from the programmer; the answers, each element one write.
    QList<QByteArray> recebe(const QByteArray& bytes);

    int tamanho() const { return modelo == kModeloKesli ? 25 : 23; }
    // The image as the module holds it (tamanho() bytes).
    QByteArray programacao() const { return imagem.left(tamanho()); }

    quint8 modelo = 0xBB;
    QByteArray imagem;  // 25 bytes; the standard model uses the first 23

    bool mudo = false;       // answers nothing
    int descartar = 0;       // the next n answers are not sent
    bool corromper = false;  // the read answer's check byte is wrong
    int encurtar = 0;        // the read answer lacks its last n bytes
    bool dividir = false;    // each answer in two writes
    QByteArray ruido;        // written in front of each answer
    QByteArray ultima;       // the last answer sent

    int saudacoes = 0;  // cable greetings
    int leituras = 0;
    int escritas = 0;  // writes taken
    int fins = 0;
    int saudacoesTelefone = 0;

private:
    void responde(QList<QByteArray>& saida, const QByteArray& resposta);
    QByteArray leitura() const;

    QByteArray m_buffer;
};

}  // namespace sim
