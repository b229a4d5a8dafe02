/*
 * Takes the data out of device replies once RespostaDoComando has accepted them for the command; a
 * refused reply gives nullopt, which differs from an accepted reply with an empty list. The list
 * decoders share listaDe, which walks records of a fixed size and gives each to a lambda as a
 * TRegistro view. Positions inside a record count from its own start, while the start positions
 * count from the tag, so the first byte after the reply byte is 4. The buffer package and the
 * block pair are cut out directly as raw bytes.
 */
#include "link/DecodificaRespostas.h"

#include "link/Conversoes.h"

namespace enlace {

namespace {

// The reply's bytes from `inicio`, as an unsigned view.
class TRegistro {
public:
    // Only a reference to the reply is kept, so the view must not outlive it.
    TRegistro(const QByteArray& resposta, int inicio) : m_resposta(resposta), m_inicio(inicio) {}
    quint8 operator[](int i) const { return static_cast<quint8>(m_resposta[m_inicio + i]); }
    bool marcaFim() const { return (*this)[0] == 0xFF; }

    // Version byte as its major digit, a point and its minor digit.
    QString versao(int i) const {
        // Both nibbles are written in hexadecimal, so 0x1A gives "1.A" here, where VersaoParaTexto
        // gives "1.10".
        return QString::number((*this)[i] >> 4, 16).toUpper() + "." + QString::number((*this)[i] & 0x0F, 16).toUpper();
    }
    // Four bytes, most significant first, as a decimal text.
    QString serie(int i) const {
        // The first byte is widened to unsigned before the shift, since a promoted int could not
        // hold a set top bit. The bytes 00 01 E2 40 give "123456".
        const quint32 s = quint32((*this)[i]) << 24 | (*this)[i + 1] << 16 | (*this)[i + 2] << 8 | (*this)[i + 3];
        return QString::number(s);
    }
    QString caractere(int i) const { return QString(QChar((*this)[i])); }
    // A decimal text, two digits for 1 to 9.
    QString doisDigitos(int i) const {
        const int v = (*this)[i];
        // 7 gives "07" and 12 gives "12", but 0 stays a single "0".
        return v >= 1 && v <= 9 ? "0" + QString::number(v) : QString::number(v);
    }
    QString decimal(int i) const { return QString::number((*this)[i]); }
    QString hex(int i) const { return Hex2((*this)[i]); }

private:
    const QByteArray& m_resposta;
    int m_inicio;
};

// Reads the records at `inicio`, `inicio + tamanho`, ... until the end marker.
template <class Registro, class Leitor>
std::optional<TLista<Registro>> listaDe(const QByteArray& recebido, quint8 comando, int inicio, int tamanho,
                                        int quantidade, Leitor le) {
    // No context is passed, so the length is looked up for product 0 and version 0.
    const QByteArray resposta = RespostaDoComando(recebido, comando);
    if (resposta.isEmpty()) return std::nullopt;
    TLista<Registro> lista;
    for (int n = 0; n < quantidade; ++n) {
        // For sensors, with 15-byte records from byte 4, the third record (n = 2) starts at 34.
        const TRegistro r(resposta, inicio + n * tamanho);
        // The marker is tested before the record is read and is not added to the list. When all
        // the records are filled no marker is met, and fim stays false.
        if (r.marcaFim()) {
            lista.fim = true;
            break;
        }
        lista.registros.push_back(le(r));
    }
    return lista;
}

}  // namespace

std::optional<TLista<TDadosSensor>> DecodificaSensores(const QByteArray& resposta) {
    return listaDe<TDadosSensor>(resposta, 0x82, 4, 15, 4, [](const TRegistro& r) {
        // The values fill the structure in the order of its members, so changing that order there
        // means changing it here too. The "0" is a fixed value that does not come from the reply;
        // the other record types have one as well.
        return TDadosSensor{r.versao(5), r.serie(0), r.hex(8),  r.caractere(7), r.doisDigitos(4), r.caractere(6), "0",
                            r.hex(9),    r.hex(10),  r.hex(11), r.hex(12),      r.hex(13),        r.hex(14)};
    });
}

std::optional<TLista<TDadosControle>> DecodificaControles(const QByteArray& resposta) {
    return listaDe<TDadosControle>(resposta, 0x85, 4, 11, 5, [](const TRegistro& r) {
        return TDadosControle{r.serie(0), r.caractere(6), r.versao(5), r.doisDigitos(4), r.hex(7), r.hex(8),
                              r.hex(9),   r.hex(10),      "0"};
    });
}

std::optional<TLista<TDadosTeclado>> DecodificaTeclados(const QByteArray& resposta) {
    return listaDe<TDadosTeclado>(resposta, 0xA1, 4, 16, 4, [](const TRegistro& r) {
        return TDadosTeclado{r.versao(4), r.serie(0), r.caractere(5), "0",       r.hex(6),  r.hex(7),  r.caractere(8),
                             r.hex(9),    r.hex(10),  r.hex(11),      r.hex(12), r.hex(13), r.hex(14), r.hex(15)};
    });
}

std::optional<TLista<TDadosEventoBuffer>> DecodificaEventos(const QByteArray& recebido) {
    const QByteArray resposta = RespostaDoComando(recebido, 0xE3);
    if (resposta.isEmpty()) return std::nullopt;
    const TRegistro cabecalho(resposta, 0);
    // These two bytes stand before the records and belong to the whole package, so their text is
    // copied into each event.
    const QString pacote = cabecalho.hex(4) + cabecalho.hex(5);
    // The same bytes passed the same check just above, so the optional holds a list and can be
    // dereferenced below.
    auto lista = listaDe<TDadosEventoBuffer>(recebido, 0xE3, 6, 10, 5, [&](const TRegistro& r) {
        return TDadosEventoBuffer{r.hex(0) + r.hex(1),
                                  r.doisDigitos(2),
                                  r.decimal(3),
                                  r.hex(4),
                                  r.hex(5),
                                  r.hex(6),
                                  r.hex(7),
                                  r.hex(8),
                                  r.hex(9),
                                  pacote};
    });
    // Only a marker in the first record says the buffer has no more events.
    lista->fim = lista->registros.empty();
    return lista;
}

std::optional<TPacoteBuffer> DecodificaPacoteBuffer(const QByteArray& recebido) {
    const QByteArray resposta = RespostaDoComando(recebido, 0xE2);
    if (resposta.isEmpty()) return std::nullopt;
    TPacoteBuffer pacote;
    for (int n = 0; n < 4; ++n) {
        // The records follow one another from byte 6, at 6, 12, 18 and 24.
        pacote.registros[n] = resposta.mid(6 + 6 * n, 6);
        // An all-0xFF record sets the mark but does not stop the loop, so all four records are
        // handed over, filled or not.
        if (pacote.registros[n] == QByteArray(6, char(0xFF))) pacote.fim = true;
    }
    return pacote;
}

std::optional<TBlocosLidos> DecodificaBlocos(const QByteArray& recebido, TContextoResposta contexto) {
    const QByteArray resposta = RespostaDoComando(recebido, 0x88, contexto);
    if (resposta.isEmpty()) return std::nullopt;
    // Byte 4 is the number of the first block; the two blocks of 24 bytes follow at 5 and 29.
    return TBlocosLidos{static_cast<quint8>(resposta[4]), resposta.mid(5, 24), resposta.mid(29, 24)};
}

}  // namespace enlace
