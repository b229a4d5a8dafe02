#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The T520 module's configuration as blocks of bytes, in the three layouts
// the programmer knows. A block is read with a request letter 'P' to '[' and
// written with a command letter 0x60 to 'j'; the encoders take the editor's
// fields (writing back the values they settle on, as the editor shows them),
// the decoders fill the module panel's twins.
namespace t520 {

class TModeloModulo;

enum class TLayout {
    Padrao,    // eleven blocks of texts of 32 and 16
    Versao13,  // firmware 1.3: logins of 24 carried across blocks 'd' to 'h'
    Nesko,     // the T-520 Orvel: one 256-byte image, written as four blocks of 64
};
TLayout layoutDe(bool nesko, bool versao13);

constexpr char kPrimeiraLeitura = 'P';   // request of block 0; '[' is block 11
constexpr char kPrimeiraEscrita = 0x60;  // command of block 0; 'j' is block 10
constexpr int kBlocosLeitura = 12;
constexpr int kTamanhoImagemNesko = 256;
// The nesko image's IMEI starts at its byte 251 and runs past the image.
constexpr int kInicioImeiNesko = 250;
// Block '[': bytes the programmer does not use, then the IMEI.
constexpr int kInicioImeiBloco = 10;

// How many data bytes follow a read answer's letter at least.
int minimoLeitura(TLayout layout, char letra);
// The last command letter of a write.
char ultimaEscrita(TLayout layout);

// The command letter followed by its data, from the editor; empty for a
// letter the layout does not write. The option, events, ports and PINs
// blocks first settle the editor's empty fields on their defaults. The bytes
// the editor does not set (none of its fields shows them, or it only shows the
// SIM cards) are the module's last read, zero when none was read.
QByteArray codificaBloco(TLayout layout, char letra, TModeloModulo& modelo);

// The write blocks that hold bytes no field shows (a programming file keeps
// them as the module gave them).
QList<int> blocosComOcultos(TLayout layout);

// Fills the module panel from the data bytes after a read answer's letter
// (the nesko model: the whole image after 'P') and keeps its bytes for the
// next write. A block shorter than its minimum changes nothing.
void decodificaBloco(TLayout layout, char letra, const QByteArray& dados, TModeloModulo& modelo);

// The field encodings, one pair for each.
namespace codificacao {
QByteArray texto(const QString& texto, int largura);  // Windows-1252, never past the width, NUL-padded
QString lerTexto(const QByteArray& bytes);            // up to the first NUL
QString completaZeros(const QString& texto);          // left-padded with '0' to four characters
QByteArray digitos(const QString& quatro);            // four hexadecimal digits as two bytes
QString lerDigitos(const QByteArray& dois);           // two bytes as four upper-case hexadecimal digits
QString lerPin(const QByteArray& dois);               // both zero: empty
QString lerEvento(const QByteArray& dois, bool linhaTelefonica);
}  // namespace codificacao

}  // namespace t520
