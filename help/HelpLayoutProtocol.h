// What the help window and its layout checker (the small program tavrix-help-layout) say to each
// other over a pipe: the written page with what Qt's layout of it depends on, and back the height
// Qt laid it out at and what each step cost. Each message is a frame: its length in four bytes,
// big-endian, then the message as QDataStream writes it.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "help/HelpPagePreparation.h"

namespace tavrix {

inline constexpr std::uint32_t kHelpLayoutMagic = 0x54484c36;  // "THL6"
// A written page is at most a few MB; anything far larger is no message of ours.
inline constexpr std::uint32_t kMaxHelpLayoutFrame = 256u << 20;
inline constexpr int kHelpLayoutKeyBytes = 32;  // SHA-256
// Every answer is this long: the magic, the request's key and the written page's, each with its
// length, eight numbers.
inline constexpr std::uint32_t kHelpLayoutAnswerBytes = 4 + 2 * (4 + kHelpLayoutKeyBytes) + 8 * 8;

struct HelpLayoutRequest {
  QString Font;                // QFont::toString() of the browser's font at its largest zoom
  QString SmallestFont;        // and at its smallest
  QString Style;               // the widget style's name, which sizes the frame and scroll bar
  QString StyleSheet;          // the application's style sheet, which may size them and the font too
  double Dpi = 96;             // the logical dpi the window lays text out at, pt sizes of the page's too
  QSize Browser;               // px: the browser at its narrowest
  QSize View;                  // px: the largest the window's view can be, the screen's room for it
  // px: further widths of the browser the page is laid out at, up to the widest the screen allows,
  // where floats stand beside each other or below one another
  std::vector<int> Widths;
  double DocumentMargin = 4;   // px, the browser document's
  int WrapMode = 0;            // QTextOption::WrapMode of the browser
  double StepWork = 0;         // reference layouts a step may cost; the checker gives up past all
                               // of its steps' worth
  // The page as the window read it, which the checker prepares again as the window did, timing
  // that as a step of its own. Where it names no page, Html is laid out as it stands, with
  // pictures of the sizes Pictures gives.
  HelpPageToPrepare Page;
  HelpPageRecord Read;
  QString Html;                // as the sanitizer wrote it
  std::vector<std::pair<QString, QSize>> Pictures;  // by the URL the page names them with

  bool operator==(const HelpLayoutRequest&) const = default;
};

// What a step costs is its CPU time over that of a fixed reference layout timed beside it: the
// page's own work, whatever else the machine does.
struct HelpLayoutAnswer {
  QByteArray Key;              // the request's, echoed
  QByteArray Written;          // HelpWrittenKey of the page laid out
  double HeightPx = 0;         // of the whole document laid out, the tallest of its layouts
  double ShowSeconds = 0;      // CPU: shown at the largest zoom, read and laid out in full
  double ZoomSeconds = 0;      // CPU: the slower of zooming out to the smallest and in again
  double CopySeconds = 0;      // CPU: the whole page copied as HTML and text
  double PrepareSeconds = 0;   // CPU: the slowest preparation of the page, for its font, the
                               // smallest and the largest, which the window makes beside its thread
  double DrawSeconds = 0;      // CPU: the slower drawing of the largest view, at the smallest and
                               // the largest zoom
  double PeakMB = 0;           // the checker's largest resident size so far
  double ReferenceSeconds = 0; // CPU: the reference layout, the middle of its readings between the steps
};

// The page Request shows: the page its record prepares into, as the window prepared it, with the
// pictures read for it; where it names no page, its own Html as it stands, with no pictures.
HelpPreparedPage HelpLayoutPage(const HelpLayoutRequest& Request);

// The key of a request's message, which its answer echoes.
QByteArray HelpLayoutKey(const QByteArray& Message);

QByteArray EncodeHelpLayoutRequest(const HelpLayoutRequest& Request);
std::optional<HelpLayoutRequest> DecodeHelpLayoutRequest(const QByteArray& Message);
QByteArray EncodeHelpLayoutAnswer(const HelpLayoutAnswer& Answer);
std::optional<HelpLayoutAnswer> DecodeHelpLayoutAnswer(const QByteArray& Message);

// Message with its length in front.
QByteArray HelpLayoutFrame(const QByteArray& Message);
// Takes one whole frame's message off the front of Buffer; nothing while it is incomplete. A
// length past MaxLength sets Broken.
std::optional<QByteArray> TakeHelpLayoutFrame(QByteArray& Buffer, std::uint32_t MaxLength, bool& Broken);

}  // namespace tavrix
