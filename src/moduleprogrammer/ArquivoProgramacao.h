#pragma once

#include <QString>

// Module programming files: an INI file (Windows-1252, CRLF), section "Prog",
// keys "0" to "29" holding the editor's texts as typed and two flag integers,
// and section "BytesModulo" with the module's bytes that no field shows.
namespace t520 {

class TModeloModulo;

inline const QString kSecaoProg = QStringLiteral("Prog");
inline const QString kAvisoNomeCliente = QStringLiteral("Para salvar uma programação é necessário o nome do cliente");
inline const QString kPerguntaSemImei = QStringLiteral(
    "O IMEI é o identificador do módulo GPRS T-520. Para carregar o IMEI do módulo é necessário receber toda a sua "
    "programação.\nTem certeza que deseja salvar sem o IMEI?");

// A programming is saved under a client name that starts with a letter A-Z or
// a-z (never the grey placeholder).
bool nomeDeClienteValido(const TModeloModulo& modelo);

// The chosen file name, with ".ini" appended unless it holds ".ini" anywhere.
QString nomeComExtensao(const QString& nome);

// Key "12": the PGM modes, buffer, account, retention (bit set = WITH
// retention, the opposite of the module's byte) and dual mode. Key "29": the
// bands of both SIM cards (bit set = 850/1900 MHz).
int flagsOpcoes(const TModeloModulo& modelo);
int flagsBandas(const TModeloModulo& modelo);

// Writes keys "0" to "29" into the file, and in section "BytesModulo" the
// module's bytes that no field shows (its layout and, by write block, their
// block's bytes in hexadecimal) when a read or a file gave them; other
// sections and keys stay. A new
// file is readable by its owner only (it holds the SIM passwords in the
// clear). Throws std::runtime_error when the file cannot be written.
void salvaProgramacao(const TModeloModulo& modelo, const QString& caminho);

// Sets the editor from keys "0" to "29" through the fields' change rules: a
// missing text is empty, a missing flag 0, a text longer than its field is cut
// to the field; the carriers follow the loaded APNs; key "20" sets the event
// duration again after key "14"; the bands are set only on the serial cable or
// for the nesko model. The bytes no field shows come from section
// "BytesModulo" when the file has it (else they stay as they were).
void abreProgramacao(TModeloModulo& modelo, const QString& caminho);

}  // namespace t520
