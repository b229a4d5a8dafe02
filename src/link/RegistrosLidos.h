#pragma once

#include <QString>

namespace enlace {

// The records the link reads from a panel's lists and event buffer, as texts
// in the form the data module's writers take them (also the form a file of
// devices gives).

struct TDadosSensor {
    QString versao, serie, estado, bateria, zona, sinal, arquivo;
    QString hora, minuto, segundo, dia, mes, ano;
};

struct TDadosTeclado {
    QString versao, serie, bateria, arquivo, estado, endereco, sinal;
    QString hora, minuto, segundo, dia, mes, ano, ac;
};

struct TDadosControle {
    QString serie, bateria, versao, usuario, tecla1, tecla2, tecla3, tecla4, arquivo;
};

struct TDadosEventoBuffer {
    QString codigo, zona, particao, dia, mes, ano, hora, minuto, segundo, pacote;
};

}  // namespace enlace
