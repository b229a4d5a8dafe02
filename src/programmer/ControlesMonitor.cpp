/*
 * Builds the list of control names and widget kinds for one monitor window. ControlesMonitor takes
 * a fixed list for Zentra20 and, for the other windows, one shaped by FatosJanela and
 * ImagensProblemasV3; both finish with the controls of comuns. Names are assembled from a prefix
 * and a number, and their spelling differs between the two lists (LblPGM in one, lblPGM in the
 * other), so a change to one does not carry over.
 */
#include "programmer/ControlesMonitor.h"

#include "programmer/ModeloStatusV3.h"
#include "programmer/TEstadoControle.h"

namespace programador {

namespace {

using T = TTipoControle;

// Both ends are included, and nothing is added when ate is below de: "ImgPGM" from 1 to 4 gives
// ImgPGM1, ImgPGM2, ImgPGM3 and ImgPGM4.
void numerados(QList<TControleMonitor>& c, const QString& prefixo, int de, int ate, T tipo, bool doisDigitos = false) {
    for (int n = de; n <= ate; ++n) c.append({prefixo + (doisDigitos ? DoisDigitos(n) : QString::number(n)), tipo});
}

// Controls both families share.
void comuns(QList<TControleMonitor>& c) {
    c.append({{"ImgNivelBat", T::Medidor},
              {"lblTensaoBat", T::Rotulo},
              {"lblDataHoraPainel", T::Rotulo},
              {"PngBtnEnvDataHora", T::Botao},
              {"imgProibidoInibir", T::Imagem}});
}

QList<TControleMonitor> zentra20() {
    QList<TControleMonitor> c;
    numerados(c, "ImgZona", 1, 20, T::Imagem, true);
    numerados(c, "dbTxtZona", 1, 20, T::Rotulo, true);
    numerados(c, "ChkBoxInbZona", 1, 20, T::Caixa, true);
    numerados(c, "ImgStatusPart", 1, 2, T::Imagem);
    numerados(c, "LblStatusPart", 1, 2, T::Rotulo);
    for (const char* b : {"pngbtnArmarPartA", "pngbtnDesarmarPartA", "pngbtnArmarPartB", "pngbtnDesarmarPartB"})
        c.append({b, T::Botao});
    numerados(c, "ImgPGM", 1, 4, T::Imagem);
    numerados(c, "LblPGM", 1, 4, T::Rotulo);
    numerados(c, "pngbtnAcionaPGM", 1, 4, T::Botao);
    numerados(c, "pngbtnDesacionaPGM", 1, 4, T::Botao);
    numerados(c, "ImgProb", 1, 10, T::Imagem);
    // Number 11 has no image, so the run is split in two: 10 + 5 = 15 images. DecodificaStatus
    // leaves that same trouble position unwritten.
    numerados(c, "ImgProb", 12, 16, T::Imagem);
    numerados(c, "ImgConex", 1, 2, T::Imagem);
    numerados(c, "LblConex", 1, 2, T::Rotulo);
    numerados(c, "ImgStatusSir", 1, 2, T::Imagem);
    numerados(c, "LblStatusSir", 1, 2, T::Rotulo);
    c.append({{"ImgProbModCel", T::Imagem},
              {"LblParticao2", T::Rotulo},
              {"LblSireneB", T::Rotulo},
              {"ImgNivelGPRS", T::Imagem},
              {"LblNivelGPRS", T::Rotulo},
              {"LblNivelBateria", T::Rotulo},
              {"lblHoraPC", T::Rotulo},
              {"TrkBarAtualizacao", T::Barra},
              {"lblAtualizacao", T::Rotulo},
              {"pnlZonaDesabilitada", T::Rotulo}});
    comuns(c);
    return c;
}

QList<TControleMonitor> v3(TJanelaMonitor janela) {
    const TFatosJanela& f = FatosJanela(janela);
    QList<TControleMonitor> c;
    numerados(c, "ImgZona", 1, f.zonas, T::Imagem);
    numerados(c, "lblZona", 1, f.zonas, T::Rotulo);
    // Here just the check boxes take the DoisDigitos form; in zentra20 the zone images and labels
    // take it too.
    numerados(c, "ChkBoxInbZona", 1, f.zonas, T::Caixa, true);
    // The numbers come from the window's own list, so they need not be consecutive: p = 3 adds
    // imgStatusPart3, imgSirenePart3, lblStatusPart3 and the two buttons for partition 3.
    for (int p : f.particoes) {
        const QString n = QString::number(p);
        c.append({{"imgStatusPart" + n, T::Imagem},
                  {"imgSirenePart" + n, T::Imagem},
                  {"lblStatusPart" + n, T::Rotulo},
                  {"btn1ArmarPart" + n, T::Botao},
                  {"btn1DesarmarPart" + n, T::Botao}});
    }
    if (f.pgms) {
        numerados(c, "ImgPGM", 1, 4, T::Imagem);
        numerados(c, "lblPGM", 1, 4, T::Rotulo);
        numerados(c, "btn1AcionaPGM", 1, 4, T::Botao);
        numerados(c, "btn1DesacionaPGM", 1, 4, T::Botao);
    }
    for (const QString& nome : ImagensProblemasV3(janela)) c.append({nome, T::Imagem});
    c.append({{"ImgProbReservado", T::Imagem},
              {"imgGPRS", T::Imagem},
              {"lblNivelGPRS", T::Rotulo},
              {"lblTipoDaConexaoIP1", T::Rotulo},
              {"lblTipoConexaoIP2", T::Rotulo}});
    comuns(c);
    return c;
}

}  // namespace

QList<TControleMonitor> ControlesMonitor(TJanelaMonitor janela) {
    return janela == TJanelaMonitor::Zentra20 ? zentra20() : v3(janela);
}

}  // namespace programador
