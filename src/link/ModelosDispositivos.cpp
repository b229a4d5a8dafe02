/*
 * Translates device and command-line values into product codes, model names and display texts,
 * mostly by table or fixed comparison. The functions keep no state and can be called in any order.
 * Unknown input gets a neutral answer, such as 0, "?" or "Inválido", except in
 * DataHoraDispositivo, which throws.
 */
#include "link/ModelosDispositivos.h"

namespace enlace {

namespace {

struct TModeloPorFaixa {
    TTipoDispositivo tipo;
    quint64 primeiro, ultimo;
    const char* modelo;
};

// Both ends of a range are included, and ranges of one kind do not overlap, so their order does
// not matter.
const TModeloPorFaixa kFaixas[] = {
    {TTipoDispositivo::Sensor, 0xB0000000, 0xB0FFFFFF, "SX-51 Zolt"},
    {TTipoDispositivo::Sensor, 0xB1000000, 0xB1FFFFFF, "SX-52 Zolt"},
    {TTipoDispositivo::Sensor, 0xB2000000, 0xB2FFFFFF, "SX-53 Zolt"},
    {TTipoDispositivo::Teclado, 0xD0000000, 0xD0FFFFFF, "KT-61 Zolt"},
    {TTipoDispositivo::Teclado, 0xD3000000, 0xD3FFFFFF, "KT-62 Zolt"},
    {TTipoDispositivo::Controle, 0xC0000000, 0xC0FFFFFF, "RC-71 Zolt"},
    {TTipoDispositivo::Controle, 0xC1000000, 0xC1FFFFFF, "RC-71 Zolt Pelvo"},
};

// Keyword, product, and the product from version 0x30 on (0: the same).
struct TModelo {
    const char* palavra;
    int produto;
    int produtoV3;
};

const TModelo kModelos[] = {
    {"ZENTRA20", 4, 0},         {"ZENTRA20ORVEL", 5, 0},      {"ZENTRA20/ORVEL", 5, 161}, {"ZENTRA8ORVEL", 30, 162},
    {"ZENTRA8ORVELV20", 43, 0}, {"ZENTRA20ETHERNET", 6, 163}, {"CENTRALRECEPTORA", 7, 0}, {"ZENTRAVORTA", 7, 0},
    {"T520ETHERNET", 8, 0},     {"ZENTRA32ZOLT", 160, 0},     {"ZENTRA20V3", 161, 0},     {"ZENTRA8V3", 162, 0},
};

// Tests for a first character of code 0xFF, a raw byte carried in a string, not for the two
// letters "FF".
bool ehFF(const QString& texto) { return !texto.isEmpty() && texto.at(0).unicode() == 0xFF; }

// Swaps "00" or "FF" for the caller's default before converting, and throws on text that is still
// not a decimal number, an empty one included.
int parte(const QString& texto, const char* vazio) {
    const QString t = texto == "00" || texto.compare("FF", Qt::CaseInsensitive) == 0 ? QString(vazio) : texto;
    bool ok = false;
    const int valor = t.toInt(&ok, 10);
    if (!ok) throw EDataHoraInvalida("not a decimal number: " + texto.toStdString());
    return valor;
}

}  // namespace

// The keyword must match exactly, case included. "ZENTRA20/ORVEL" gives 5 at version 0x2F and 161
// from 0x30 on.
int ProdutoDoModelo(const QString& modelo, quint8 versaoParametro) {
    for (const TModelo& m : kModelos)
        if (modelo == m.palavra) return m.produtoV3 && versaoParametro >= 0x30 ? m.produtoV3 : m.produto;
    return 0;
}

QString ModeloPorSerie(TTipoDispositivo tipo, const QString& serieDecimal) {
    bool ok = false;
    // The text is decimal though the table is in hexadecimal: "2969567232" is 0xB1000000, which
    // makes a sensor an "SX-52 Zolt".
    const quint64 serie = serieDecimal.toULongLong(&ok, 10);
    if (ok)
        for (const TModeloPorFaixa& f : kFaixas)
            if (f.tipo == tipo && serie >= f.primeiro && serie <= f.ultimo) return f.modelo;
    return QString::fromUtf8("Inválido");
}

QString VersaoDispositivo(const QString& versao) {
    return versao.isEmpty() || versao == "F.F" || versao == "?" ? "?" : versao;
}

QString BateriaFraca(TTipoDispositivo tipo, const QString& bateria) {
    if (bateria.isEmpty() || ehFF(bateria)) return "?";
    if (bateria == "?" && tipo != TTipoDispositivo::Controle) return "?";
    // The character's code is what counts: code 0 means the battery is not low, while the digit
    // "0" has code 48 and gives "Sim".
    return bateria.at(0).unicode() == 0 ? QString::fromUtf8("Não") : "Sim";
}

QString NivelSinal(TTipoDispositivo tipo, const QString& sinal) {
    if (sinal.isEmpty() || ehFF(sinal) || sinal == "?") return "?";
    // The first character's code becomes a whole percentage of 217, rounded down: 2 gives 0,
    // "Ruim"; 65 gives 29, "Bom"; 217 gives 100, "Excelente".
    const int p = sinal.at(0).unicode() * 100 / 217;
    // Above 100 percent a keypad's text is returned unchanged, while other kinds fall through to
    // "Excelente".
    if (tipo == TTipoDispositivo::Teclado && p > 100) return sinal;
    if (p == 0) return "Ruim";
    if (p <= 30) return "Bom";
    if (p <= 69) return "Muito bom";
    return "Excelente";
}

QString EstadoSensor(const QString& estado) {
    if (estado == "00") return "Fechada";
    if (estado == "01") return "Aberta";
    if (estado == "02") return "Tamper Aberto";
    if (estado == "03") return "Sem Comunic.";
    return "?";
}

QString EstadoTeclado(const QString& estado) {
    if (estado == "00") return "Conectado";
    if (estado == "01") return "Sem Comunic.";
    return "?";
}

QString EnderecoTeclado(const QString& endereco) {
    if (endereco.compare("FF", Qt::CaseInsensitive) == 0 || endereco == "00" || endereco == "0")
        return QString::fromUtf8("Não endereçado");
    return endereco;
}

QString AcTeclado(const QString& ac) {
    if (ac == "00") return "Sim";
    if (ac == "01") return QString::fromUtf8("Não");
    return "?";
}

QString DoisDigitos(const QString& numero) { return numero.size() == 1 ? "0" + numero : numero; }

QDateTime DataHoraDispositivo(const QString& dia, const QString& mes, const QString& ano, const QString& hora,
                              const QString& minuto, const QString& segundo) {
    // Defaults of "01" keep an unset day or month valid: day "00", month "FF", year "24" give 1
    // January 2024.
    const QDate data(parte(ano, "00") + 2000, parte(mes, "01"), parte(dia, "01"));
    const QTime tempo(parte(hora, "00"), parte(minuto, "00"), parte(segundo, "00"));
    if (!data.isValid() || !tempo.isValid()) throw EDataHoraInvalida("a moment that cannot exist");
    return QDateTime(data, tempo);
}

}  // namespace enlace
