// The oracle of the help sanitizer's tests: Qt itself reads a page with its style sheets and the
// page the sanitizer writes, and the two documents it makes are compared as Qt writes them out.
#pragma once

#include <QPixmap>
#include <QRegularExpression>
#include <QTextDocument>

#include <map>

#include "tests/help/HelpPictures.h"

namespace tavrix::test {

// A document that serves sheets from a map, counts what it is asked for, and shows every picture
// as 16 x 16 pixels.
class SheetDocument : public QTextDocument {
 public:
  std::map<QString, QString> Sheets;  // by the name the page gives
  int SheetsAsked = 0;

 protected:
  QVariant loadResource(int Type, const QUrl& Name) override {
    if (Type == QTextDocument::StyleSheetResource) {
      ++SheetsAsked;
      const auto found = Sheets.find(Name.toString());
      return found == Sheets.end() ? QString(QLatin1String("")) : found->second;
    }
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    return picture;
  }
};

// Qt's own writing of a document, pictures named alike.
inline QString Written(SheetDocument& Document, const QString& Html) {
  Document.setHtml(Html);
  PictureOfPage(Document);
  return Document.toHtml().replace(QRegularExpression(QStringLiteral("<img [^>]*/>")), QStringLiteral("<img />"));
}

}  // namespace tavrix::test
