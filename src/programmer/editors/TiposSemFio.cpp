/*
 * Holds what differs between the three wireless kinds, command bytes and screen texts, and picks
 * or filters the device table that belongs to a kind. Callers pass a TTipoDispositivo and get the
 * matching entry or table, so kind-specific choices stay in one place.
 */
#include "programmer/editors/TiposSemFio.h"

#include <stdexcept>
#include <utility>

namespace programador {

using enlace::TTipoDispositivo;

namespace {

// Values are matched to TTipoSemFio by position, so their order matters.
const TTipoSemFio kTipos[] = {
    {TTipoDispositivo::Sensor, 0x80, 0x90, 0x81, 0x92, 0x82, 0x86, 32, "Tem certeza que deseja excluir sensor?",
     "Tem certeza que deseja excluir todos os sensores sem fio?",
     "O clique neste botão apreende todos os sensores que estiverem em vermelho!", "Programação de sensores",
     "--Selecione a Zona--", "Selecione uma zona!"},
    {TTipoDispositivo::Controle, 0x83, 0x91, 0x84, 0x94, 0x85, 0x87, 32, "Tem certeza que deseja excluir controle?",
     "Tem certeza que deseja excluir todos os controles remotos?",
     "O clique neste botão apreende todos os controles que estiverem em vermelho!", "Programação de controles",
     "--Selecione o Usuário--", "Selecione um usuário!"},
    {TTipoDispositivo::Teclado, 0x96, 0xA5, 0xA0, 0xA3, 0xA1, 0xA2, 4, "Tem certeza que deseja excluir teclado?",
     "Tem certeza que deseja excluir todos os teclados?",
     "O clique neste botão apreende todos os teclados que estiverem em vermelho!", "Programação de teclados",
     "Selecione o endereço", "Selecione o endereço!"},
};

}  // namespace

const TTipoSemFio& TipoSemFio(TTipoDispositivo tipo) {
    for (const TTipoSemFio& t : kTipos)
        if (t.tipo == tipo) return t;
    // Reached when a kind has no entry in kTipos; a new kind needs one.
    throw std::invalid_argument("no wireless kind");
}

bool ComandoAprenderSemFio(quint8 comando) {
    for (const TTipoSemFio& t : kTipos)
        if (comando == t.aprender || comando == t.alterar || comando == t.aprenderArquivo) return true;
    return false;
}

enlace::TTabelaDispositivos& TabelaSemFio(enlace::TDispositivosSemFio& d, TTipoDispositivo tipo) {
    switch (tipo) {
        case TTipoDispositivo::Sensor: return d.virtualTableSensor;
        case TTipoDispositivo::Controle: return d.virtualTableControle;
        case TTipoDispositivo::Teclado: break;
    }
    // Keypads break out of the switch to here, and so would a value outside the enum, whereas
    // TipoSemFio throws for it.
    return d.virtualTableTeclado;
}

const enlace::TTabelaDispositivos& TabelaSemFio(const enlace::TDispositivosSemFio& d, TTipoDispositivo tipo) {
    // Casting const away is harmless because the other overload only selects a member, and the
    // result is const again.
    return TabelaSemFio(const_cast<enlace::TDispositivosSemFio&>(d), tipo);
}

// A row without the column gives an empty string and so counts as not from the file.
bool LinhaDoArquivo(const QVariantMap& linha) { return linha.value("ARQUIVO_TXT").toString() == "1"; }

// Kept rows are copied out before the table is emptied, then written back in order. EditarAtual is
// off meanwhile and restored at the end.
void MantemLinhas(enlace::TTabelaDispositivos& tabela, const std::function<bool(const QVariantMap&)>& fica) {
    QList<QVariantMap> linhas;
    for (int i = 0; i < tabela.Quantidade(); ++i)
        if (fica(tabela.Linha(i))) linhas << tabela.Linha(i);
    const bool editar = std::exchange(tabela.EditarAtual, false);
    tabela.Esvazia();
    for (const QVariantMap& linha : linhas) tabela.Grava(linha);
    tabela.EditarAtual = editar;
}

// Of five rows, two of them marked "1", those two remain.
void ApagaDoPainel(enlace::TTabelaDispositivos& tabela) { MantemLinhas(tabela, LinhaDoArquivo); }

}  // namespace programador
