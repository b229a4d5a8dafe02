#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

#include "link/ModelosDispositivos.h"
#include "link/TDispositivosSemFio.h"

namespace programador {

// What differs between the three kinds of wireless device the Zentra 32 keeps
// (sensors, remote controls, keypads): their commands, the questions and
// balloon of their buttons, and their learn-dialog texts. One row per kind.
struct TTipoSemFio {
    enlace::TTipoDispositivo tipo;
    quint8 aprender;         // add one device
    quint8 alterar;          // change the selected one
    quint8 apagar;           // delete the selected one
    quint8 apagarTodos;      // delete all
    quint8 lerTodos;         // read the panel's list
    quint8 aprenderArquivo;  // send one device of a file's list
    int maximo;              // how many the panel keeps
    const char* perguntaApagar;
    const char* perguntaApagarTodos;
    const char* balaoAprenderTodos;
    // The learn dialog: caption, the first item of its choice list and the
    // balloon when nothing is chosen.
    const char* legendaDialogo;
    const char* semEscolha;
    const char* balaoSemEscolha;
};

const TTipoSemFio& TipoSemFio(enlace::TTipoDispositivo tipo);

// The order of the grids and of the send chain: remote controls, sensors, keypads.
inline constexpr enlace::TTipoDispositivo kTiposSemFio[] = {
    enlace::TTipoDispositivo::Controle, enlace::TTipoDispositivo::Sensor, enlace::TTipoDispositivo::Teclado};

// An add, change or send-from-file command of any kind.
bool ComandoAprenderSemFio(quint8 comando);

// The in-memory table of a kind.
enlace::TTabelaDispositivos& TabelaSemFio(enlace::TDispositivosSemFio& dispositivos, enlace::TTipoDispositivo tipo);
const enlace::TTabelaDispositivos& TabelaSemFio(const enlace::TDispositivosSemFio& dispositivos,
                                                enlace::TTipoDispositivo tipo);

// A row taken from a programming file and not (yet) confirmed by the panel.
bool LinhaDoArquivo(const QVariantMap& linha);
// Keeps the rows `fica` accepts, in their order (the editing mark stays).
void MantemLinhas(enlace::TTabelaDispositivos& tabela, const std::function<bool(const QVariantMap&)>& fica);
// Drops the rows the panel reported: those from a file stay.
void ApagaDoPainel(enlace::TTabelaDispositivos& tabela);

}  // namespace programador
