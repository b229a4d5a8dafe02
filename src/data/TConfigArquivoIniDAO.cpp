/*
 * Moves settings between config.ini and TConfigArquivoIni, leaving the choice of keys to LeChaves
 * and GravaChaves. Each read or write builds a new IniFile from the stored path, so no settings
 * are kept between calls.
 */
#include "data/TConfigArquivoIniDAO.h"

#include <QFile>

#include "data/ChavesConfigArquivoIni.h"
#include "data/KRVUtils.h"
#include "platform/IniFile.h"

namespace dados {

TConfigArquivoIni TConfigArquivoIniDAO::Padrao() { return TConfigArquivoIni(krv::PathDoEXE() + "DB/"); }

TConfigArquivoIniDAO::TConfigArquivoIniDAO(PrivateCreate) : m_caminho(krv::PathDoEXE() + "config.ini") {
    // The write uses m_caminho, which the initializer list has already set.
    if (!QFile::exists(m_caminho)) AtualizarArquivoIni(Padrao());
}

void TConfigArquivoIniDAO::LerArquivoINI(TConfigArquivoIni& ArqIni) const {
    const platform::IniFile ini(m_caminho);
    LeChaves(ini, ArqIni);
}

TConfigArquivoIni TConfigArquivoIniDAO::LerArquivoINI() const {
    TConfigArquivoIni ArqIni = Padrao();
    LerArquivoINI(ArqIni);
    return ArqIni;
}

void TConfigArquivoIniDAO::AtualizarArquivoIni(const TConfigArquivoIni& ArqIni) const {
    // Opened on the existing file, so what GravaChaves does not touch is still there at the save.
    platform::IniFile ini(m_caminho);
    GravaChaves(ini, ArqIni);
    ini.save();
}

QStringList TConfigArquivoIniDAO::AvisosDeLeitura() const {
    return dados::AvisosDeLeitura(platform::IniFile(m_caminho), m_caminho);
}

TCredenciaisBD TConfigArquivoIniDAO::LerCredenciais() const {
    const TConfigArquivoIni lido = LerArquivoINI();
    return {lido.DB_Usuario, lido.DB_Senha};
}

}  // namespace dados
