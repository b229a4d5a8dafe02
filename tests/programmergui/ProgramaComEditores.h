#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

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

    // The window of class Janela that abrir shows modally: acao runs on it
    // once it shows, then it is closed as "Sair" closes it.
    template <class Janela>
    static void NaJanelaModal(const std::function<void()>& abrir, const std::function<void(Janela&)>& acao) {
        bool executou = false;
        QTimer::singleShot(0, [&] {
            auto* janela = qobject_cast<Janela*>(QApplication::activeModalWidget());
            ASSERT_TRUE(janela);
            acao(*janela);
            executou = true;
            janela->close();
        });
        abrir();
        EXPECT_TRUE(executou);
    }
    int Clientes() { return acesso.ExecutaLeitura("select count(*) QTDE from KRV_PAINEL").Inteiro(0, "QTDE"); }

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
