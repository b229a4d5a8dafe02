/*
 * Converts a wireless device between the learn dialog's entry, a grid row, the record sent to the
 * panel and the table writer's field list, with TDispositivoSemFio as the form in the middle.
 * Serial texts are read through BytesDaSerie, so dialog and rows follow one rule. ConfereEntrada
 * has to accept an entry before DispositivoDaEntrada takes it, because the latter turns a bad
 * serial into 0 and reports nothing. Deslocamento is applied in both directions between list items
 * and device numbers.
 */
#include "programmer/editors/RegistrosSemFio.h"

#include <limits>

#include "campos/Identidade.h"
#include "link/Conversoes.h"
#include "programmer/editors/TiposSemFio.h"

namespace programador {

using enlace::TTipoDispositivo;

namespace {

const char kSerieCurta[] = "O número serial deve conter 10 dígitos!";
const char kSerieGrande[] = "O número serial deve ser no máximo 4294967295!";

// Empty text fails, and only ASCII 0 to 9 pass; QChar::isDigit would let other scripts' digits
// through.
bool SoDigitos(const QString& texto) {
    for (const QChar c : texto)
        if (c < '0' || c > '9') return false;
    return !texto.isEmpty();
}

// The serial text through the image codec: four bytes, most significant first.
std::optional<QByteArray> BytesDaSerie(const QString& serie) {
    std::array<quint8, 4> bytes{};
    campos::TAreaImagem area(bytes.data(), int(bytes.size()));
    if (!SoDigitos(serie) || !campos::EscreveSerialSemFio(area, 0, serie)) return std::nullopt;
    return area.copia(0, 4);
}

// Each byte goes through quint8 first, since a plain char from 0x80 up may be negative and would
// spread its sign over the higher bits. Bytes 00 01 02 03 give 66051.
quint32 Serie(const QByteArray& bytes) {
    return quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 | quint32(quint8(bytes[2])) << 8 |
           quint8(bytes[3]);
}

// The list item of a number: a remote control's list has the master at item 1.
int Deslocamento(TTipoDispositivo tipo) { return tipo == TTipoDispositivo::Controle ? 1 : 0; }

// The number column of each kind's table.
QString ColunaNumero(TTipoDispositivo tipo) {
    switch (tipo) {
        case TTipoDispositivo::Sensor: return "ZONA";
        case TTipoDispositivo::Controle: return "USUARIO";
        case TTipoDispositivo::Teclado: break;
    }
    return "ENDERECO";
}

QString Hex2(int tecla) { return enlace::Hex2(quint8(tecla)); }

const char* const kColunasTeclas[] = {"TECLA1", "TECLA2", "TECLA3", "TECLA4"};

}  // namespace

std::optional<TRecusaAprender> ConfereEntrada(TTipoDispositivo tipo, const TEntradaAprender& e) {
    // Length and digits come first, so a refusal in the next step can be reported as a number too
    // large: 4294967296 has ten digits but needs 33 bits.
    if (e.serie.size() != kDigitosSerie || !SoDigitos(e.serie))
        return TRecusaAprender{TCampoAprender::Serie, QString::fromUtf8(kSerieCurta)};
    if (!BytesDaSerie(e.serie)) return TRecusaAprender{TCampoAprender::Serie, QString::fromUtf8(kSerieGrande)};
    if (e.item <= 0)
        return TRecusaAprender{TCampoAprender::Escolha, QString::fromUtf8(TipoSemFio(tipo).balaoSemEscolha)};
    return std::nullopt;
}

TDispositivoSemFio DispositivoDaEntrada(TTipoDispositivo tipo, const TEntradaAprender& e) {
    // Item 1 of a remote control's list becomes user 0, the master, while a sensor's item 5 stays
    // zone 5.
    return {Serie(BytesDaSerie(e.serie).value_or(QByteArray(4, '\0'))), e.item - Deslocamento(tipo), e.teclas};
}

TEntradaAprender EntradaDaLinha(TTipoDispositivo tipo, const QVariantMap& linha) {
    TEntradaAprender e;
    // Tables hold the serial without leading zeros, but ConfereEntrada wants ten digits: "1234567"
    // becomes "0001234567".
    e.serie = linha.value("NUM_SERIE_PK").toString().rightJustified(kDigitosSerie, '0');
    // A row whose serial can't be read keeps item 0 and the default keys, so ConfereEntrada
    // refuses the entry until it is corrected.
    if (const auto d = DispositivoDaLinha(tipo, linha)) {
        e.item = d->numero + Deslocamento(tipo);
        e.teclas = d->teclas;
    }
    return e;
}

std::optional<TDispositivoSemFio> DispositivoDaLinha(TTipoDispositivo tipo, const QVariantMap& linha) {
    const auto bytes = BytesDaSerie(linha.value("NUM_SERIE_PK").toString());
    if (!bytes) return std::nullopt;
    TDispositivoSemFio d;
    d.serie = Serie(*bytes);
    // A keypad's address may be a text the panel gave ("Não endereçado"): 0.
    d.numero = linha.value(ColunaNumero(tipo)).toString().toInt();
    // Key functions are stored as hex text, as GravaDispositivo writes them; the other kinds keep
    // the defaults 0 to 3.
    if (tipo == TTipoDispositivo::Controle)
        for (int i = 0; i < 4; ++i)
            d.teclas[i] = int(enlace::HexParaInteiro(linha.value(kColunasTeclas[i]).toString()));
    return d;
}

QByteArray RegistroAprender(TTipoDispositivo tipo, const TDispositivoSemFio& d) {
    QByteArray r;
    // Shifts of 24, 16, 8 and 0 put the most significant byte first. With the number the record
    // has five bytes, or nine for a remote control.
    for (int i = 3; i >= 0; --i) r += char(d.serie >> (8 * i));
    r += char(d.numero);
    if (tipo == TTipoDispositivo::Controle)
        for (const int tecla : d.teclas) r += char(tecla);
    return r;
}

QByteArray ParametrosApagar(const QVariantMap& linha) {
    // An unreadable serial becomes four zero bytes, so the parameters have five bytes in either
    // case.
    return BytesDaSerie(linha.value("NUM_SERIE_PK").toString()).value_or(QByteArray(4, '\0')) + QByteArray(1, '\0');
}

void GravaDispositivo(enlace::TDispositivosSemFio& dispositivos, TTipoDispositivo tipo, const TDispositivoSemFio& d,
                      const QString& arquivo, const QVariant& idPainel) {
    const QString serie = QString::number(d.serie);
    // Sensors and remote controls store this two-digit form; a keypad's address is stored as the
    // plain number.
    const QString numero = enlace::DoisDigitos(QString::number(d.numero));
    switch (tipo) {
        case TTipoDispositivo::Sensor:
            // The lists are positional: a value moved or left out would land in another column.
            // "?" stands for a field only the panel can report.
            return dispositivos.GravaSensor(
                {"?", serie, "?", "?", numero, "?", arquivo, "00", "00", "00", "00", "00", "00"}, idPainel);
        case TTipoDispositivo::Controle:
            return dispositivos.GravaControle({serie,
                                               {},
                                               "F.F",
                                               numero,
                                               Hex2(d.teclas[0]),
                                               Hex2(d.teclas[1]),
                                               Hex2(d.teclas[2]),
                                               Hex2(d.teclas[3]),
                                               arquivo},
                                              idPainel);
        case TTipoDispositivo::Teclado:
            return dispositivos.GravaTeclado({"F.F", serie, "?", arquivo, "?", QString::number(d.numero), "?", "00",
                                              "00", "00", "00", "00", "00", "?"},
                                             idPainel);
    }
}

}  // namespace programador
