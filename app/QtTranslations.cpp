// Loads Qt's translation catalogue for the program's language.
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <string>

namespace tavrix {

namespace {

std::unique_ptr<QTranslator> Installed;  // Qt's catalogue in use; none for English
std::string InstalledLanguage = "en";    // the language Qt speaks

}  // namespace

bool UseQtTranslations(std::string_view Lang) {
  // Every switch makes each widget retranslate itself, so a language Qt already speaks is kept.
  if (Lang == InstalledLanguage) return true;
  if (Installed) QCoreApplication::removeTranslator(Installed.get());
  Installed.reset();
  InstalledLanguage = "en";
  if (Lang == "en") return true;
  auto translator = std::make_unique<QTranslator>();
  // qt_<lang> gathers the catalogues of Qt's modules, qtbase among them.
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QString name = QStringLiteral("qt_") + QString::fromUtf8(Lang.data(), static_cast<qsizetype>(Lang.size()));
  if (!translator->load(name, folder)) return false;
  QCoreApplication::installTranslator(translator.get());
  Installed = std::move(translator);
  InstalledLanguage = std::string(Lang);
  return true;
}

}  // namespace tavrix
