#pragma once

#include <QByteArray>
#include <span>

#include "campos/TCampo.h"

namespace programador {

// The places of the LK70's fields that follow its passwords: the Kesli model
// has one password more (the activation password, bytes 9 and 10), so they
// move two bytes on.
struct TIndicesLK70 {
    int formato;
    int modoDiscagem;
    int tempoPGM;
    int tempoAC;
    int conta;  // two bytes
    int fone;   // eight bytes
};

inline constexpr TIndicesLK70 kIndicesLK70Padrao{9, 10, 11, 12, 13, 15};
inline constexpr TIndicesLK70 kIndicesLK70Kesli{11, 12, 13, 14, 15, 17};

const TIndicesLK70& IndicesLK70(bool kesli);
// The image's bytes beyond the standard model's 23.
int BytesExtrasLK70(bool kesli);
int TamanhoLK70(bool kesli);

// The account an empty account field writes. The module's documentation
// leaves it open; this value is ours.
inline constexpr char kContaPadraoLK70[] = "1000";

// The model byte of the Kesli model in the greeting replies and the version
// text its client row keeps.
inline constexpr quint8 kModeloKesli = 0x13;
inline constexpr char kVersaoKesli[] = "1.3";

// The pages of the editor.
enum EPaginaLK70 { kPaginaCliente = 0, kPaginaProgramacao = 1 };

// The editor's fields for the field engine, over an image of the model's size
// (TamanhoLK70): the image's fields, the activation password of the Kesli
// model, then the client row's own (name, phone to dial the module, the
// answering-machine time kept as read).
std::span<const campos::TCampo> TabelaLK70(bool kesli);

// The image of a new client: every field at its default, no monitoring phone
// (standard model).
QByteArray ImagemNovaLK70();

// Field names.
namespace campolk70 {
inline constexpr char kRings[] = "EdtNumRings";
inline constexpr char kAjuste[] = "EdtAjusteAT";
inline constexpr char kTestePeriodico[] = "CmbBoxTstPeriodico";
inline constexpr char kPrimeiroTeste[] = "EdtPrimeiroAT";
inline constexpr char kIntervalo[] = "EdtIntervaloAT";
inline constexpr char kSenhaMestre[] = "EdtSenhaMestre";
inline constexpr char kSenhaUsuario[] = "edtSenhaUsuario";
inline constexpr char kSenhaAtivacao[] = "edtSenhaAtivacao";
inline constexpr char kFormato[] = "cmbBoxFrmtComunic";
inline constexpr char kModoDiscagem[] = "CmbBoxModDisc";
inline constexpr char kTempoPGM[] = "EdtTmpPGM";
inline constexpr char kTempoAC[] = "EdtTmpAC";
inline constexpr char kConta[] = "EdtConta";
inline constexpr char kFone[] = "EdtTelMonitoramento";
inline constexpr char kNome[] = "edtNomeCliente";
inline constexpr char kFoneDiscar[] = "edtFoneDiscar";
inline constexpr char kTempoEngana[] = "edtTempoEnganaSecretaria";
}  // namespace campolk70

}  // namespace programador
