#pragma once

#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace enlace {

// Product code of a model keyword given on the command line; 0 for any other
// keyword. Some keywords name an older or a newer panel by the version byte.
int ProdutoDoModelo(const QString& modelo, quint8 versaoParametro);

enum class TTipoDispositivo { Sensor, Teclado, Controle };

// The model of a wireless device by the range of its serial number (a decimal
// text), or "Inválido".
QString ModeloPorSerie(TTipoDispositivo tipo, const QString& serieDecimal);

// The conversions of the device tables' writers, from the texts the link
// decodes (or a file of devices gives).
QString VersaoDispositivo(const QString& versao);
QString BateriaFraca(TTipoDispositivo tipo, const QString& bateria);
QString NivelSinal(TTipoDispositivo tipo, const QString& sinal);
QString EstadoSensor(const QString& estado);
QString EstadoTeclado(const QString& estado);
QString EnderecoTeclado(const QString& endereco);
QString AcTeclado(const QString& ac);
// A decimal text, with a leading "0" when it has one digit.
QString DoisDigitos(const QString& numero);

// A part of a date or time that is not a decimal number, or a moment that
// cannot exist.
class EDataHoraInvalida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The moment of a device record: day and month "00" or "FF" read as "01";
// year, hour, minute and second "00" or "FF" as "00"; the year counts from 2000.
QDateTime DataHoraDispositivo(const QString& dia, const QString& mes, const QString& ano, const QString& hora,
                              const QString& minuto, const QString& segundo);

}  // namespace enlace
