/*
 * Reads and writes programming files as raw image bytes and builds their names. Failures come back
 * as the platform's error text, where an empty string means success.
 */
#include "programmer/editors/ArquivosProgramacao.h"

#include <QFile>

namespace programador {

namespace {

constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

}  // namespace

TLeituraArquivo LeArquivoProgramacao(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {{}, arquivo.errorString()};
    // The read stops at one image, so the rest of a longer file is ignored; a shorter file gives
    // fewer bytes and no error.
    TLeituraArquivo leitura{arquivo.read(enlace::kTamanhoImagem), {}};
    if (arquivo.error() != QFileDevice::NoError) return {{}, arquivo.errorString()};
    return leitura;
}

QString GravaArquivoProgramacao(const QString& caminho, const enlace::TImagem& imagem, int blocos) {
    QFile arquivo(caminho);
    // An existing file is narrowed before it receives the passwords.
    if (arquivo.exists() && !arquivo.setPermissions(kSoDono)) return arquivo.errorString();
    // These permissions apply when the file is created, which the check above does not cover.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate, kSoDono)) return arquivo.errorString();
    const qint64 tamanho = qint64(blocos) * enlace::kBytesPorBloco;
    // The flush brings buffered write errors out here, while they can still be reported.
    if (arquivo.write(reinterpret_cast<const char*>(imagem.data()), tamanho) != tamanho || !arquivo.flush())
        return arquivo.errorString();
    return {};
}

QString NomeArquivoProposto(const QString& cliente, const QString& sufixo, quint8 versao) {
    // The high nibble is the major number and the low one the minor, both in decimal: 0x4A gives
    // "4.10".
    return cliente + sufixo + QString::number(versao >> 4) + '.' + QString::number(versao & 0x0F) + ".txt";
}

QString ComExtensaoTxt(const QString& nome) { return nome.contains(".txt") ? nome : nome + ".txt"; }

}  // namespace programador
