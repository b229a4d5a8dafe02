#pragma once

#include <span>

#include "link/Imagem.h"
#include "programmer/editors/AparenciaZona.h"

namespace programador {

// A run of blocks de..ate (both included).
struct TFaixaBlocos {
    int de;
    int ate;
};

// Whether a block lies in one of the runs.
bool NaFaixa(std::span<const TFaixaBlocos> faixas, int bloco);

// The blocks a page reads ("Receber Página": each flag reads that block and
// the next) and writes ("Enviar Página": one block each).
struct TBlocosPagina {
    std::span<const TFaixaBlocos> leitura;
    std::span<const TFaixaBlocos> escrita;
};

// A run of byte indexes de..ate (both included) of an image.
struct TFaixaPosicoes {
    int de;
    int ate;
};

// The fields a telephone link reads and writes: the panel's telephone, the
// two communication codes, the answering-machine box and its seconds.
struct TCamposTelefone {
    const char* telefone = nullptr;
    const char* codigoPC = nullptr;
    const char* codigoPainel = nullptr;
    const char* enganaSecretaria = nullptr;
    const char* tempoEngana = nullptr;
};

// The ways to the panel a member's connect menu offers.
enum class EConexao { Serial, Ethernet, Modem, Retorno };

// What differs between the editors of the 147-block panels that share one
// frame: a row of data, no code.
struct TMembro147 {
    const char* classe;  // the name the window factory knows the editor by
    std::span<const int> produtos;
    std::span<const TBlocosPagina> paginas;  // by page index
    int paginaBuffer;                        // the events page: never read or written
    // The page whose first visit always reads, received or not.
    int paginaSempreLida;
    // The wireless page ("Receber tudo" marks it visited); -1 for none.
    int paginaSemFio;
    // Blocks "Enviar tudo" never sends and "Receber tudo" never reads; below
    // version 0x35 of the display image also `nuncaEnviadosAte34`.
    std::span<const TFaixaBlocos> nuncaEnviados;
    std::span<const TFaixaBlocos> nuncaEnviadosAte34;
    // Blocks "Enviar tudo" leaves out besides (the version and radio blocks).
    std::span<const TFaixaBlocos> foraDoEnviarTudo;
    // Every one of these must be received before "Enviar tudo" is enabled.
    std::span<const TFaixaBlocos> habilitaEnviarTudo;
    // Blocks 0..ultimoComparado are left out of a write when unchanged; the
    // blocks above go only when the working image holds them.
    int ultimoComparado;
    // The block whose read copies only the version byte of the next block.
    int blocoIdentidade;
    std::span<const EConexao> menuConectar;
    // The connect button's caption while off line: before the window's first
    // link, and once a link has ended (null: the same).
    const char* legendaConectar;
    const char* legendaAposEnlace = nullptr;
    // The connect menu's modem item (null: the common one).
    const char* itemModem = nullptr;
    // The display image is refreshed from the device copy after a read but for
    // these bytes, which the panel does not supply.
    std::span<const TFaixaPosicoes> preservadosNaTela = {};
    // How each zone type leaves the zone's attribute boxes.
    std::span<const TAparenciaTipo> aparenciasZona = {};
    // The fields of the telephone link; all null for a member without one.
    TCamposTelefone telefone = {};
};

// The blocks a version leaves out of "Enviar tudo" and "Receber tudo".
bool NuncaEnviado(const TMembro147& membro, int bloco, quint8 versao);

}  // namespace programador
