#pragma once

#include <QByteArray>
#include <QString>

#include "link/Imagem.h"

namespace programador {

// Programming files of the 147-block editors: the working image's bytes as
// one run, no header, no separators.

// A file read: its first bytes, one image at most, or the platform's error.
struct TLeituraArquivo {
    QByteArray bytes;
    QString erro;
    bool ok() const { return erro.isEmpty(); }
};
TLeituraArquivo LeArquivoProgramacao(const QString& caminho);

// Writes blocks 0..blocos-1 of the image. The file carries panel passwords:
// it is readable and writable by its owner only, also when it existed. Empty
// on success, else the platform's error.
QString GravaArquivoProgramacao(const QString& caminho, const enlace::TImagem& imagem, int blocos);

// client + sufixo + major + "." + minor + ".txt", the version byte's nibbles
// in decimal.
QString NomeArquivoProposto(const QString& cliente, const QString& sufixo, quint8 versao);
// A chosen name without ".txt" gets it appended.
QString ComExtensaoTxt(const QString& nome);

inline const QString kFiltroArquivos = QStringLiteral("Arquivo de texto (*.txt)|*.txt|");

}  // namespace programador
