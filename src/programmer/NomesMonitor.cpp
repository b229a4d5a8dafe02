/*
 * Collects the zone, PGM and partition names for a monitor window and turns them into label texts.
 * NomesMonitor takes them from the open editor, else from the client's database row, else from
 * defaults. EstadoNomes then keeps only those the window has room for.
 */
#include "programmer/NomesMonitor.h"

#include <functional>

#include "campos/TMotorCampos.h"
#include "data/TAcessoBD.h"

namespace programador {

namespace {

constexpr int kZonas = 32;
constexpr int kPGMs = 4;
constexpr int kParticoes = 4;

// How a source names each item by its number (%1; two digits for zones).
struct TFonte {
    QString zona, pgm, particao;
};

// Asks the source for each name in number order, so entry 0 of each list is item 1. Zone 7 with
// "ZONA%1_NOME" asks for ZONA07_NOME, PGM 2 for PGM2_NOME.
TNomesMonitor nomes(const std::function<QString(const QString&)>& texto, const TFonte& f) {
    TNomesMonitor n;
    for (int i = 1; i <= kZonas; ++i) n.zonas << texto(f.zona.arg(DoisDigitos(i)));
    for (int i = 1; i <= kPGMs; ++i) n.pgms << texto(f.pgm.arg(i));
    for (int i = 1; i <= kParticoes; ++i) n.particoes << texto(f.particao.arg(i));
    return n;
}

// Partitions are lettered, PART.A to PART.D.
TNomesMonitor padrao() {
    TNomesMonitor n;
    for (int i = 1; i <= kZonas; ++i) n.zonas << "ZONA " + DoisDigitos(i);
    for (int i = 1; i <= kPGMs; ++i) n.pgms << "PGM " + QString::number(i);
    for (int i = 0; i < kParticoes; ++i) n.particoes << QStringLiteral("PART.") + QChar(u'A' + i);
    return n;
}

}  // namespace

TNomesMonitor NomesMonitor(const campos::TMotorCampos* editor, dados::TAcessoBD& acesso, const QString& idDispositivo) {
    // The editor comes first, so the monitor shows what its fields hold now, not what the database
    // has stored.
    if (editor)
        return nomes([editor](const QString& campo) { return editor->texto(campo); },
                     {"edtIdentificacao%1", "edtNomePGM%1", "edtNomeParticao%1"});
    const dados::TClientDataSet linha =
        acesso.ExecutaLeitura("select * from KRV_PAINEL where COM_IMEI_MAC = ?", {idDispositivo});
    // Defaults replace a missing row only; an empty name in an existing row stays empty.
    if (linha.IsEmpty()) return padrao();
    // Capturing the row by reference is enough, since nomes finishes its calls before returning.
    return nomes([&linha](const QString& coluna) { return linha.Texto(0, coluna); },
                 {"ZONA%1_NOME", "PGM%1_NOME", "PART%1_NOME"});
}

// The lists are filled for 32 zones whatever the window, and trimmed here. A list that is too
// short gives empty labels, because value() answers an empty string past the end.
TEstadoJanela EstadoNomes(const TNomesMonitor& nomes, TJanelaMonitor janela) {
    const TFatosJanela& fatos = FatosJanela(janela);
    TEstadoJanela e;
    for (int n = 1; n <= fatos.zonas; ++n) e["lblZona" + QString::number(n)].texto = nomes.zonas.value(n - 1);
    if (fatos.pgms)
        for (int n = 1; n <= kPGMs; ++n) e["lblPGM" + QString::number(n)].texto = nomes.pgms.value(n - 1);
    // The fence, partition 9, has no name in the lists, so its label is left alone.
    for (int n : fatos.particoes)
        if (n <= kParticoes) e["lblStatusPart" + QString::number(n)].texto = nomes.particoes.value(n - 1);
    return e;
}

}  // namespace programador
