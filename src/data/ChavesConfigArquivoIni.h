#pragma once

#include "data/TConfigArquivoIni.h"
#include "platform/IniFile.h"

namespace dados {

// The keys of config.ini, one row each (ChavesConfigArquivoIni.cpp): section,
// key, default, the setting it fills, whether the programs write it back and
// the environment variable that wins over it.

// The sounds a new file names: the programs' own.
inline constexpr char kSomEventoPadrao[] = "EVENT";
inline constexpr char kSomFalhaPadrao[] = "ALERT";

// Every setting that has a default at that default.
void AplicaPadroes(TConfigArquivoIni& cfg);
// Every key of the file into cfg: a present key gives its value, even an
// empty one; a missing one (or a Num_Eventos that is no integer) keeps cfg's
// value. A set environment variable wins over both.
void LeChaves(const platform::IniFile& ini, TConfigArquivoIni& cfg);
// The keys the programs write back.
void GravaChaves(platform::IniFile& ini, const TConfigArquivoIni& cfg);
// What the programs should tell about the file read (caminho): a missing
// settings section (every key then takes its default; named apart when the
// file was saved in UTF-8, which this Latin-1 file must not be), and each
// number key whose value is no integer (its default is used), with the key,
// the file, the value and the default.
QStringList AvisosDeLeitura(const platform::IniFile& ini, const QString& caminho);

}  // namespace dados
