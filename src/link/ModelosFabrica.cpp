/*
 * Turns a product number and a version-range key into a factory image and loads its bytes from the
 * program's Qt resources. ProgPadraoFabrica holds the table rows, whose key and product are in the
 * form ModeloDaChave compares. The value ModeloDaChave returns goes to TextoModeloFabrica, which
 * picks the resource name and decodes the hex text. Keys are matched as exact strings, so a
 * changed key in the table needs the same change in ModeloDaChave.
 */
#include "link/ModelosFabrica.h"

#include <QFile>
#include <stdexcept>

namespace enlace {

namespace {

const char* arquivo(TModeloFabrica modelo) {
    switch (modelo) {
        case TModeloFabrica::Painel70V11: return "painel70-v1.1.hex";
        case TModeloFabrica::Painel70V12: return "painel70-v1.2.hex";
        case TModeloFabrica::Painel70V20: return "painel70-v2.0.hex";
        case TModeloFabrica::Zentra8V10: return "zentra8-v1.0.hex";
        case TModeloFabrica::Zentra8V20: return "zentra8-v2.0.hex";
        case TModeloFabrica::Painel70V30: return "painel70-v3.0.hex";
        case TModeloFabrica::Receptora: return "receptora.hex";
        case TModeloFabrica::T520Eth: return "t520eth.hex";
    }
    // Reached only by a value cast from outside the enumerators.
    throw std::logic_error("unknown factory programming");
}

// One line per block of hexadecimal bytes; lines beginning with "#" are notes.
QByteArray leHex(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("missing factory programming " + caminho.toStdString());
    QByteArray bytes;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (!linha.trimmed().startsWith('#')) bytes += QByteArray::fromHex(linha);
    return bytes;
}

}  // namespace

QByteArray TextoModeloFabrica(TModeloFabrica modelo) { return leHex(QString(":/fabrica/") + arquivo(modelo)); }

std::optional<TModeloFabrica> ModeloDaChave(int produto, const QString& chave) {
    // Products 7 and 8 have one image each, whatever the key.
    if (produto == 7) return TModeloFabrica::Receptora;
    if (produto == 8) return TModeloFabrica::T520Eth;
    if (produto != 4 && produto != 5 && produto != 6 && produto != 30 && produto != 43) return std::nullopt;
    if (chave == "1.1") return TModeloFabrica::Painel70V11;
    if (chave == "1.2 a 1.9") return TModeloFabrica::Painel70V12;
    // The same key gives different images: product 43 gets Zentra8V20, product 6 gets Painel70V20.
    if (chave == "2.0 a 2.9") return produto == 43 ? TModeloFabrica::Zentra8V20 : TModeloFabrica::Painel70V20;
    if (chave == "1.0 a 1.9" && produto == 30) return TModeloFabrica::Zentra8V10;
    if (chave == "3.0 a 3.9") return TModeloFabrica::Painel70V30;
    return std::nullopt;
}

const std::vector<TProgPadraoFabrica>& ProgPadraoFabrica() {
    static const QString nao = QString::fromUtf8("Não");
    // Built once on the first call, so the returned reference stays valid.
    static const std::vector<TProgPadraoFabrica> linhas = {
        {QString::fromUtf8("Fábrica Zentra20GPRS V1.1"), nao, "1.1", 4},
        {QString::fromUtf8("Fábrica 20GPRS V1.2 a V1.9"), nao, "1.2 a 1.9", 4},
        {QString::fromUtf8("Fábrica Zentra20Orvel V1.1"), nao, "1.1", 5},
        {QString::fromUtf8("Fábrica 20Orvel V1.2 a V1.9"), nao, "1.2 a 1.9", 5},
        {QString::fromUtf8("Fábrica Zentra20Ethernet V1.1"), nao, "1.1", 6},
        {QString::fromUtf8("Fábrica Zen20Eth. V1.2 a V1.9"), nao, "1.2 a 1.9", 6},
        {QString::fromUtf8("Fábrica Zen20Eth. V2.0 a V2.9"), nao, "2.0 a 2.9", 6},
        {QString::fromUtf8("Fábrica ZenVorta V1.0 a V1.9"), "Sim", "1.0 a 1.9", 7},
        {QString::fromUtf8("Fábrica T520Eth V1.0 a V1.9"), "Sim", "1.0 a 1.9", 8},
        {QString::fromUtf8("Fábrica 20Orvel V2.0 a V2.9"), nao, "2.0 a 2.9", 5},
        {QString::fromUtf8("Fábrica Zentra 8 V1.0 a V1.9"), "Sim", "1.0 a 1.9", 30},
        {QString::fromUtf8("Fábrica Zentra 8 V2.0 a V2.9"), "Sim", "2.0 a 2.9", 43},
    };
    return linhas;
}

}  // namespace enlace
