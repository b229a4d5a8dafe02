/*
 * Checks that TDialogosEditor147 carries out an editor's requests on real widgets through the
 * callbacks it is given: showing a page and one of its sheets, a balloon at a field, focus, the
 * digit label and the file filter. The second test covers the question whether progress is visible
 * when no callback answers it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "link/gui/TfrmStatus.h"
#include "programmer/editors/ArquivosProgramacao.h"
#include "programmer/editors/gui/TDialogosEditor147.h"
#include "widgets/TBalao.h"

using namespace programador;

// A window of three pages, the last with the sheets "Usuários" and
// "Temporários", a password edit and the digit-count label.
TEST(TDialogosEditor147, PaginasFolhasBaloesERotuloDeDigitos) {
    QWidget janela;
    auto* paginas = new QTabWidget(&janela);
    for (const char* nome : {"Cliente", "Zonas"}) paginas->addTab(new QWidget, nome);
    auto* usuarios = new QWidget;
    auto* folhas = new QTabWidget(usuarios);
    folhas->addTab(new QWidget, "Usuários");
    folhas->addTab(new QWidget, "Temporários");
    // The edit sits on the second sheet, which is hidden until MostraPagina has chosen both the
    // page and the sheet.
    auto* senha = new QLineEdit(folhas->widget(1));
    senha->setText("1234");
    auto* digitos = new QLabel(usuarios);
    // The dialogs are never handed this label, so they have to find it by its object name.
    digitos->setObjectName("LblNumDigitosNoPainel");
    paginas->addTab(usuarios, "Usuários");
    QList<int> mostradas;
    TDialogosEditor147 dialogos({.janela = &janela,
                                 .paginas = paginas,
                                 .widget = [&](const QString& campo) -> QWidget* {
                                     return campo == "edtSenhaUsuarioComum30" ? senha : nullptr;
                                 },
                                 .mostraPagina =
                                     [&](int pagina) {
                                         // Recording the calls lets the test see that the page was
                                         // requested exactly once and with the right index.
                                         mostradas << pagina;
                                         paginas->setCurrentIndex(pagina);
                                     },
                                 .progressoVisivel = [] { return true; }});
    janela.show();

    // The outer page goes through the callback, while the inner sheet is found by its title, here
    // index 1 of the nested tabs.
    dialogos.MostraPagina(2, "Temporários");
    EXPECT_EQ(mostradas, QList<int>{2});
    EXPECT_EQ(folhas->currentIndex(), 1);
    EXPECT_TRUE(dialogos.PaginaVisivel(2));
    EXPECT_FALSE(dialogos.PaginaVisivel(0));
    EXPECT_TRUE(dialogos.ProgressoVisivel());

    EXPECT_FALSE(dialogos.BalaoVisivel());
    dialogos.Balao("edtSenhaUsuarioComum30", "O usuário 29 já possui esta senha.", 5000);
    EXPECT_EQ(widgets::TBalao::DaJanela(senha).texto(), "O usuário 29 já possui esta senha.");
    EXPECT_TRUE(dialogos.BalaoVisivel());

    // Focusing also selects the content, so typing replaces the old password.
    dialogos.Foca("edtSenhaUsuarioComum30");
    EXPECT_EQ(senha->selectedText(), "1234");
    dialogos.MostraDigitos("6 dígitos");
    EXPECT_EQ(digitos->text(), "6 dígitos");
    // The filter constant has to come out in the form Qt's file dialogs take, with the pattern in
    // parentheses after the description.
    EXPECT_EQ(TDialogosEditor147::FiltroQt(kFiltroArquivos), "Arquivo de texto (*.txt)");
}

TEST(TDialogosEditor147, ProgressoVisivelEAJanelaDeProgresso) {
    QWidget janela;
    QTabWidget paginas;
    // Here progressoVisivel is left out, so the answer must come from the progress window itself:
    // false while there is none, true once a TfrmStatus is shown.
    TDialogosEditor147 dialogos({.janela = &janela,
                                 .paginas = &paginas,
                                 .widget = [](const QString&) { return nullptr; },
                                 .mostraPagina = [](int) {}});
    EXPECT_FALSE(dialogos.ProgressoVisivel());
    enlace::TfrmStatus progresso("Programador");
    progresso.show();
    EXPECT_TRUE(dialogos.ProgressoVisivel());
}
