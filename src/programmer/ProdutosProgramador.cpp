/*
 * Maps product codes to menu entries, display names, cable speeds and the action of the "Novo"
 * button. The menu and the name table are separate and spell some models differently, so a new
 * product needs an entry in both. A panel must also be listed in ehPainel, or AcaoNovo treats its
 * code as no choice.
 */
#include "programmer/ProdutosProgramador.h"

#include <QHash>

namespace programador {

namespace {

const TModeloMenu kModelos[] = {
    {"Zentra 20 / Orvel 3.0", 161}, {"Zentra 20 / Orvel", 5}, {"Zentra 20 GPRS", 4},   {"Zentra 8 Orvel 3.0", 162},
    {"Zentra 8 Orvel 2.0", 43},     {"Zentra 8 Orvel", 30},   {"Zentra 32 Zolt", 160}, {"Zentra 20 Ethernet 3.0", 163},
    {"Zentra 20 Ethernet", 6},      {"Zentra Vorta", 7},      {"T520 Ethernet", 8},    {"LK70 Kesli", 2},
};

const QHash<int, QString> kNomes = {
    {4, "Zentra20 GPRS"},        {5, "Zentra20 /Orvel"},
    {30, "Zentra 8 Orvel"},      {43, "Zentra 8 Orvel 2.0"},
    {6, "Zentra20 Ethernet"},    {2, "LK-70 Kesli"},
    {7, "Zentra Vorta"},         {8, "T520 Ethernet"},
    {160, "Zentra 32 Zolt"},     {161, "Zentra 20 / Orvel 3.0"},
    {162, "Zentra 8 Orvel 3.0"}, {163, "Zentra Ethernet 3.0"},
};

bool ehPainel(int modelo) {
    for (int p : {4, 5, 6, 30, 43, 160, 161, 162, 163})
        if (p == modelo) return true;
    return false;
}

}  // namespace

std::span<const TModeloMenu> ModelosMenu() { return kModelos; }

QString NomeProduto(int produto, int idPainel) {
    // Product 0 with idPainel 12 shows "Zentra20 GPRS"; with idPainel 0 it shows "0".
    if (produto == 0 && idPainel != 0) produto = 4;
    return kNomes.value(produto, QString::number(produto));
}

int VelocidadeCabo(int produto) { return produto == 43 || (produto >= 160 && produto <= 163) ? 250000 : 19200; }

TAcaoNovo AcaoNovo(int modelo, bool relayAceito) {
    // The module codes are tested first because ehPainel rejects them too; kNenhumModelo (255)
    // fails both tests and asks for a model.
    if (modelo == 2 || modelo == 7 || modelo == 8) return TAcaoNovo::EditorModulo;
    if (!ehPainel(modelo)) return TAcaoNovo::EscolhaModelo;
    return relayAceito ? TAcaoNovo::ListaDispositivos : TAcaoNovo::NovoCliente;
}

QString TextoEscolhaModelo() {
    return "Selecione na \"seta para baixo\" ao lado\no TIPO DO PRODUTO que se deseja criar!";
}

QString IdentificadorDaEntrada(const QString& entrada) {
    // "123 - A - B" gives "123".
    const qsizetype fim = entrada.indexOf(" - ");
    return fim < 0 ? entrada : entrada.left(fim);
}

}  // namespace programador
