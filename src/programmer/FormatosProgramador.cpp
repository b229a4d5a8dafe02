/*
 * Keeps one table of Brazilian date and number formats and sets the matching Qt default locale.
 * The two are independent: editing the table does not change the locale.
 */
#include "programmer/FormatosProgramador.h"

#include <QLocale>

namespace programador {

const TFormatos& Formatos() {
    // Built once, on the first call; the returned reference stays valid until the program exits.
    static const TFormatos formatos{
        .separadorData = '/',
        .dataCurta = "dd/MM/yyyy",
        .horaCurta = "hh:mm",
        .separadorMilhar = '.',
        .separadorDecimal = ',',
        .mesesCurtos = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"},
        .mesesLongos = {"Janeiro", QString::fromUtf8("Fevereiro"), QString::fromUtf8("Março"), "Abril", "Maio", "Junho",
                        "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"},
        .diasLongos = {"Domingo", "Segunda-feira", QString::fromUtf8("Terça-feira"), "Quarta-feira", "Quinta-feira",
                       "Sexta-feira", QString::fromUtf8("Sábado")},
        .diasCurtos = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", QString::fromUtf8("Sáb")},
    };
    return formatos;
}

// Reaches only QLocale objects constructed without arguments after this call, so it belongs at
// start-up, before other threads run.
void AplicaFormatos() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }

}  // namespace programador
