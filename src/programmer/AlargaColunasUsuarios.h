#pragma once

namespace dados {
class TAcessoBD;
}

namespace programador {

// The width USUARIOS.SENHA and RESPOSTA need for the hashed form.
inline constexpr int kLarguraSenhaProtegida = 128;

// Widens SENHA and RESPOSTA of an older KRV2.fdb to kLarguraSenhaProtegida
// characters, keeping their values; a column already that wide or wider is
// left alone, so a second run changes nothing.
void AlargaColunasUsuarios(dados::TAcessoBD& acesso);

}  // namespace programador
