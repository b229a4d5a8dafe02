#pragma once

namespace platform {

// Qt's own texts in Brazilian Portuguese: the standard buttons ("Sim",
// "Não", "Cancelar"), the file and print dialogs and their messages, from
// Qt's translations installed on the system (Debian's qt6-translations-l10n).
// Every program with windows calls it once, after its application object is
// made. False, and Qt's texts stay English, when they are not installed.
bool loadQtTranslations();

}  // namespace platform
