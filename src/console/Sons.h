#pragma once

#include <QString>

#include "data/TConfigArquivoIni.h"
#include "platform/SoundPlayer.h"

// The console's two sounds, as config.ini names them: the arrival of events,
// played once, and the failure alarm, played in a loop. Each is a file, or the
// built-in sound where the setting names the default.
namespace console {

void TocaSomDeEvento(platform::SoundPlayer& som, const dados::TConfigArquivoIni& ini);
void TocaSomDeFalha(platform::SoundPlayer& som, const dados::TConfigArquivoIni& ini);

// Whether newly arrived events play the event sound, by the setting
// CONFIGURACAO.AVISO_CHEGADA_EVENTOS: "HAB" always, "FALHA" only while the
// monitoring link's failure is indicated, any other value never.
bool TocaSomDeChegada(const QString& avisoChegadaEventos, bool falhaSoftMonit);

}  // namespace console
