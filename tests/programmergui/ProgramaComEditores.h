#pragma once

#include <QTemporaryDir>

#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "link/TTemposEnlace.h"
#include "platform/EnvironmentVariables.h"
#include "programmer/TEditoresEnlace.h"
#include "programmer/gui/JanelasEditores.h"
#include "programmer/gui/TFabricaJanelas.h"
#include "support/BarramentoDoTeste.h"
#include "support/TestDatabase.h"

// The program's side of the panel editors: a programmer database of its own,
// the data module, and the shell's window factory with the editors
// registered (by Registra, once the link's times are set); message boxes
// answer with their default button.
struct ProgramaComEditores {
    ~ProgramaComEditores() { qunsetenv(platform::env::kDialogosPadrao.name); }

    void Registra() {
        qputenv(platform::env::kDialogosPadrao.name, "1");
        programador::RegistraJanelasEditores(fabrica, dm, editores, tempos, nullptr, pasta.path());
    }

    testsupport::BarramentoDoTeste barramento;
    testsupport::TestDatabase banco{testsupport::TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas falsas;
    enlace::TDM dm{acesso, falsas};
    enlace::TTemposEnlace tempos;
    QTemporaryDir pasta;
    programador::TFabricaJanelas fabrica{{}};
    programador::TEditoresEnlace editores;
};
