// Qt's own texts in the program's language: the labels of the file dialog and the captions of
// the standard buttons that Qt's dialogs make for themselves.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace tavrix {

// Qt speaks Lang ("de" or "en") from now on; a switch of the language tells every widget of it,
// whether or not Qt has a catalogue for it. English is Qt's own language and needs no file. False
// when Qt's translations for Lang are not installed: its texts then stay English.
bool UseQtTranslations(std::string_view Lang);

// The folder of Qt's catalogues, when a test names one in place of Qt's own.
extern std::optional<QString> QtTranslationsFolderOverride;

}  // namespace tavrix
