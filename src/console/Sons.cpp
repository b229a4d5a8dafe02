/*
 * Chooses the source and repetition of the console's sounds and decides whether an arrival is
 * heard. Both play functions go through one helper, so the choice between built-in sound and file
 * is made in one place. The decision about arrivals plays nothing itself; the caller acts on its
 * answer.
 */
#include "console/Sons.h"

namespace console {

namespace {

using Repeat = platform::SoundPlayer::Repeat;

void toca(platform::SoundPlayer& som, bool padrao, const QString& arquivo, Repeat repeticao) {
    if (padrao)
        som.playBuiltIn(repeticao);
    else
        som.playFile(arquivo, repeticao);
}

// When each setting of AVISO_CHEGADA_EVENTOS plays the event sound.
enum class TQuando { Sempre, ComFalhaSoftMonit };
struct TAvisoChegada {
    const char* valor;
    TQuando quando;
};
// A setting absent from this table keeps arrivals silent.
constexpr TAvisoChegada AvisosChegada[] = {
    {"HAB", TQuando::Sempre},
    {"FALHA", TQuando::ComFalhaSoftMonit},
};

}  // namespace

void TocaSomDeEvento(platform::SoundPlayer& som, const dados::TConfigArquivoIni& ini) {
    toca(som, ini.IsSomEventoDefault(), ini.PathSomEvento, Repeat::Once);
}

void TocaSomDeFalha(platform::SoundPlayer& som, const dados::TConfigArquivoIni& ini) {
    toca(som, ini.IsSomFalhaDefault(), ini.PathSomFalha, Repeat::Loop);
}

bool TocaSomDeChegada(const QString& avisoChegadaEventos, bool falhaSoftMonit) {
    for (const TAvisoChegada& aviso : AvisosChegada)
        if (avisoChegadaEventos == aviso.valor) return aviso.quando == TQuando::Sempre || falhaSoftMonit;
    return false;
}

}  // namespace console
