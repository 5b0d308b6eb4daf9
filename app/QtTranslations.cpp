// Loads Qt's translation catalogue for the program's language.
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string>

namespace tavrix {

std::optional<QString> QtTranslationsFolderOverride;

namespace {

std::unique_ptr<QTranslator> Installed;  // Qt's catalogue in use; none for English
std::string InstalledLanguage = "en";    // the language Qt speaks
std::string AnnouncedLanguage = "en";    // the language every widget was last told of

// Installs Qt's catalogue for Lang in place of the one in use; Changed tells whether one was
// installed or removed, which Qt tells every widget of itself.
bool SwitchCatalogue(std::string_view Lang, bool& Changed) {
  Changed = false;
  // Every switch makes each widget retranslate itself, so a language Qt already speaks is kept.
  if (Lang == InstalledLanguage) return true;
  if (Installed) {
    QCoreApplication::removeTranslator(Installed.get());
    Changed = true;
  }
  Installed.reset();
  InstalledLanguage = "en";
  if (Lang == "en") return true;
  auto translator = std::make_unique<QTranslator>();
  // qt_<lang> gathers the catalogues of Qt's modules, qtbase among them.
  const QString folder = QtTranslationsFolderOverride.value_or(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  const QString name = QStringLiteral("qt_") + QString::fromUtf8(Lang.data(), static_cast<qsizetype>(Lang.size()));
  if (!translator->load(name, folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed = std::move(translator);
  InstalledLanguage = std::string(Lang);
  Changed = true;
  return true;
}

}  // namespace

bool UseQtTranslations(std::string_view Lang) {
  bool changed = false;
  const bool spoken = SwitchCatalogue(Lang, changed);
  // Without a catalogue to change Qt says nothing, yet the program's own windows (the help
  // window among them) follow the switch by the same event.
  if (Lang != AnnouncedLanguage && !changed && QCoreApplication::instance() != nullptr) {
    QEvent event(QEvent::LanguageChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
  }
  AnnouncedLanguage = std::string(Lang);
  return spoken;
}

}  // namespace tavrix
