// Pictures of the pages the help tests show, for a developer to compare two builds by eye: with
// TAVRIX_HELP_PICTURES naming a folder, every page a help browser is given, and every document a
// test hands to PictureOfPage, is laid out in full and written there as "Suite.Test-001.png".
// Without the variable nothing is installed and nothing runs.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "help/HelpWindow.h"

namespace tavrix::test {

inline const char* HelpPicturesFolder() {
  const char* folder = std::getenv("TAVRIX_HELP_PICTURES");
  return folder && *folder ? folder : nullptr;
}

// Folder, where the page names it, shows as "FOLDER": the help file's folder differs from run to
// run and from build to build, and would set apart pictures of the same page.
inline void PictureOfPage(const QTextDocument& Document, const QString& Source = {}, const QString& Folder = {}) {
  const char* folder = HelpPicturesFolder();
  if (!folder) return;
  constexpr int kWidth = 720;          // about the help window's page at its first size
  constexpr double kMaxHeight = 8000;  // the full height goes into the PNG's text
  static std::string test;
  static int number = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "outside";
  std::replace(name.begin(), name.end(), '/', '_');
  if (name != test) {
    test = name;
    number = 0;
  }
  // A copy at one fixed width, so the test's own document keeps its layout; as the copy's parent
  // the document serves it the pictures, never from disk.
  const std::unique_ptr<QTextDocument> copy(Document.clone(const_cast<QTextDocument*>(&Document)));
  if (!Folder.isEmpty())
    for (QTextCursor at = copy->find(Folder); !at.isNull(); at = copy->find(Folder, at)) at.insertText(QStringLiteral("FOLDER"));
  copy->setTextWidth(kWidth);
  QAbstractTextDocumentLayout& layout = *copy->documentLayout();
  layout.blockBoundingRect(copy->lastBlock());
  const double height = layout.documentSize().height();
  QImage picture(kWidth, int(std::clamp(height, 1.0, kMaxHeight)), QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter painter(&picture);
    copy->drawContents(&painter, QRectF(picture.rect()));
  }
  picture.setText(QStringLiteral("Height"), QString::number(height, 'f', 0));
  picture.setText(QStringLiteral("Characters"), QString::number(copy->characterCount()));
  if (!Source.isEmpty()) picture.setText(QStringLiteral("Source"), Source.left(300));
  picture.save(QString::asprintf("%s/%s-%03d.png", folder, name.c_str(), ++number), "PNG");
}

// Finds help browsers as they come (a window's later children show it its browser before the
// first page) and pictures every page they are given.
class HelpPictureWatch final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    Watch(Watched);
    if (Event->type() == QEvent::ChildAdded)
      for (QObject* child : Watched->children()) Watch(child);
    return false;
  }

 private:
  static void Watch(QObject* Object) {
    auto* browser = qobject_cast<QTextBrowser*>(Object) ? dynamic_cast<HelpBrowser*>(Object) : nullptr;
    if (!browser || browser->property("tavrixPictured").isValid()) return;
    browser->setProperty("tavrixPictured", true);
    // Qt tells of a new source before source() gives it.
    auto picture = [browser](const QUrl& Source) {
      const auto* window = dynamic_cast<HelpWindow*>(browser->window());
      const QString folder = window ? QFileInfo(QString::fromStdString(window->File().Path())).absolutePath() : QString();
      PictureOfPage(*browser->document(), Source.toString(), folder);
    };
    QObject::connect(browser, &QTextBrowser::sourceChanged, browser, picture);
    if (!browser->source().isEmpty()) picture(browser->source());
  }
};

class HelpPictureListener final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    if (!qApp || qApp->property("tavrixPictured").isValid()) return;
    qApp->setProperty("tavrixPictured", true);
    qApp->installEventFilter(new HelpPictureWatch(qApp));
  }
};

inline const bool HelpPicturesListening = [] {
  if (!HelpPicturesFolder()) return false;
  ::testing::UnitTest::GetInstance()->listeners().Append(new HelpPictureListener);
  return true;
}();

}  // namespace tavrix::test
