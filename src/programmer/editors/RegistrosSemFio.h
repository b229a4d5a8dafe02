#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>
#include <array>
#include <optional>

#include "link/ModelosDispositivos.h"
#include "link/TDispositivosSemFio.h"

namespace programador {

// One wireless device as the learn dialogs, the grids' rows and the image
// tables carry it: its serial and its number (a sensor's zone 1-32, a remote
// control's user 0-31 with 0 the master, a keypad's address 1-4), and a remote
// control's key functions (0-9 each).
struct TDispositivoSemFio {
    quint32 serie = 0;
    int numero = 0;
    std::array<int, 4> teclas{0, 1, 2, 3};
};

// What a learn dialog holds: the serial text and the item of its choice list
// (0: nothing chosen; a remote control's list starts with the master), and a
// remote control's four key items.
struct TEntradaAprender {
    QString serie;
    int item = 0;
    std::array<int, 4> teclas{0, 1, 2, 3};
};

// Where a refused entry's balloon shows, and its text.
enum class TCampoAprender { Serie, Escolha };
struct TRecusaAprender {
    TCampoAprender campo;
    QString texto;
};

inline constexpr int kDigitosSerie = 10;

// The dialog's checks: a serial of exactly ten digits that fits in 32 bits,
// then a choice.
std::optional<TRecusaAprender> ConfereEntrada(enlace::TTipoDispositivo tipo, const TEntradaAprender& entrada);
// The device of a checked entry, and the entry that shows a row for a change.
TDispositivoSemFio DispositivoDaEntrada(enlace::TTipoDispositivo tipo, const TEntradaAprender& entrada);
TEntradaAprender EntradaDaLinha(enlace::TTipoDispositivo tipo, const QVariantMap& linha);

// The device of a table row; none when its serial is not a 32-bit number.
std::optional<TDispositivoSemFio> DispositivoDaLinha(enlace::TTipoDispositivo tipo, const QVariantMap& linha);

// The learn record of the add, change and send-from-file commands: the
// serial's four bytes (most significant first), then the number, and a remote
// control's four key functions.
QByteArray RegistroAprender(enlace::TTipoDispositivo tipo, const TDispositivoSemFio& d);
// The delete command's parameters for a row: its serial's four bytes and a zero byte.
QByteArray ParametrosApagar(const QVariantMap& linha);

// Writes the device into its kind's table through the data module's writer:
// `arquivo` "1" for a device from a file, "0" for one the panel accepted; the
// fields only the panel reports are left unknown.
void GravaDispositivo(enlace::TDispositivosSemFio& dispositivos, enlace::TTipoDispositivo tipo,
                      const TDispositivoSemFio& d, const QString& arquivo, const QVariant& idPainel);

}  // namespace programador
