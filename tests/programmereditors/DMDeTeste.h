#pragma once

#include "JanelasFalsas.h"
#include "data/TAcessoBD.h"
#include "link/TDM.h"
#include "support/TestDatabase.h"

// The data module the editors link through, on a programmer's test
// database: product 160 unless given, version 0x35, the program's windows faked.
struct DMDeTeste {
    explicit DMDeTeste(const platform::Clock& clock = platform::Clock::system(), int produto = 160)
        : dm(acesso, janelas, clock) {
        dm.Produto = produto;
        dm.VersaoParametro = 0x35;
    }

    testsupport::TestDatabase banco{testsupport::TestDatabase::Layout::Programmer};
    dados::TAcessoBD acesso{banco.open("krv2")};
    TJanelasFalsas janelas;
    enlace::TDM dm;
};
