#pragma once

#include <QString>
#include <optional>

#include "link/Imagem.h"

namespace enlace {

// The Ethernet connection dialog's fields in the working image: the address
// (up to 36 characters at tag 0) and the port (4 digits at tag 268, block 1
// offset 12).
struct TCampoEthernet {
    int tag;
    int maximo;
};
inline constexpr TCampoEthernet kCampoIP{0, 36};
inline constexpr TCampoEthernet kCampoPorta{268, 4};

// Writes the text padded with 0xFF to the field's length, going on in the
// next block after offset 23.
void EscreveCampo(TImagem& imagem, TCampoEthernet campo, const QString& texto);
// The field's text up to the first 0xFF; none when the image holds five zero
// bytes there (never written).
std::optional<QString> LeCampo(const TImagem& imagem, TCampoEthernet campo);

// The keys each field takes.
bool TeclaIP(QChar c);
bool TeclaDigito(QChar c);

// Which field refuses "Ok", with its balloon.
enum class TCampoDialogo { IP, Porta, Senha };
struct TRecusaEthernet {
    TCampoDialogo campo;
    QString mensagem;
};
std::optional<TRecusaEthernet> ConfereConexaoEthernet(const QString& ip, const QString& porta, const QString& senha);

}  // namespace enlace
