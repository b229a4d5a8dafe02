#pragma once

#include <QString>

namespace console {

// A password typed twice: empty when the two agree, else the text to show
// ("Preencha todos os campos!" when both are empty, "As senhas estão
// diferentes!" when they differ, one of them empty included).
QString ConfereSenhas(const QString& senha, const QString& confirmacao);

}  // namespace console
