#pragma once

#include <span>

#include "link/Imagem.h"
#include "programmer/editors/TMembro147.h"

namespace programador {

// One byte of an image, by block and offset.
struct TByteBloco {
    int bloco;
    int offset;
};

// A run of user numbers de..ate (both included).
struct TFaixaUsuarios {
    int de;
    int ate;
};

// Columns of the client row that take the texts of a run of fields:
// `coluna` and `campo` are patterns of the item number 1..quantidade, written
// with `digitos` digits.
struct TColunasNomes {
    const char* coluna;
    const char* campo;
    int quantidade;
    int digitos;
};

// What differs in how the editors of the 147-block family keep their
// programming (the client row, programming files, the factory files): a row
// of data, no code.
struct TArmazenamento147 {
    int produto;  // a stored row of another product opens from the factory file
    // A programming file holds the working image's blocks 0..blocosArquivo-1.
    int blocosArquivo;
    // The file name proposed: client + sufixoNome + major + "." + minor + ".txt".
    const char* sufixoNome;
    // The dialogs' folder below the program's folder.
    const char* pasta;
    // The factory files in the program's "DB" folder: the one a new client
    // opens with, and the start of the one of a major version ("Programação
    // Padrão"): prefixoPadrao + major + ".0.txt".
    const char* padraoNovo;
    const char* prefixoPadrao;
    // Blocks the record's mirror holds.
    int blocosEspelho;
    // Unsaved changes: any byte of these blocks, and these single bytes.
    std::span<const TFaixaBlocos> blocosComparados;
    std::span<const TByteBloco> bytesComparados;

    // The client-name field and the pages the checks show.
    const char* campoNome;
    int paginaCliente;
    int paginaUsuarios;
    int paginaOpcoes;
    // The partitions' accounts (COM_CONTA_PARTICAO_A on): two bytes each,
    // three bytes apart from `primeiraConta`.
    TByteBloco primeiraConta;
    int contas;
    // The zone, PGM and partition names of the client row.
    std::span<const TColunasNomes> nomes;
    // The IMEI label: a shown IMEI goes into COM_IMEI when it differs.
    const char* campoIMEI;
    // The password fields, visited by the check in this order: the master,
    // the installer, then the users by `ordemUsuarios` (`senhaUsuario` is a
    // pattern of the user number). The temporaries are on the users page's
    // sheet "Temporários".
    const char* senhaMestre;
    const char* senhaInstalador;
    const char* senhaUsuario;
    std::span<const TFaixaUsuarios> ordemUsuarios;
    TFaixaUsuarios temporarios;
    // This byte holding 0xFF means four-digit passwords, anything else six.
    TByteBloco digitosSenha;
    // The option box "Senhas de 6 dígitos": its group field and bit.
    const char* opcoesGerais;
    int bitSeisDigitos;
    // Controls locked with the passwords for a user who may not see them:
    // edits masked and disabled, other controls disabled.
    std::span<const char* const> travadosComSenhas = {};
};

// The working image differs from the saved copy where a change counts.
bool HaAlteracao(const TArmazenamento147& membro, const enlace::TImagem& trabalho, const enlace::TImagem& salva);

}  // namespace programador
