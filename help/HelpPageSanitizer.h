// The page the help window hands Qt's text browser: a help page read as Qt reads it, written out
// again with only the elements, attributes and style properties help pages use, every length,
// span, font size and picture size clamped, style sheets and their imports fetched and resolved
// here into each element's style attribute so that Qt matches no rule itself, font families,
// anchor names, marks on one letter and row spans of deeply nested tables kept to their bounds
// (HelpPageStructure.h), long runs given places to break, lines Qt does not wrap broken where
// they grow too wide, and the whole weighed against budgets of nodes, nesting, tables, pictures,
// height and work; past any budget the page is refused.
#pragma once

#include <QSize>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavrix {

// What a page may cost. Past any of these the window shows that the page is too large.
struct HelpPageBudget {
  std::size_t Nodes = 60'000;          // elements and runs of text
  int Depth = 512;                     // elements inside one another
  int Tables = 6;                      // tables inside one another
  int TableColumns = 100;              // columns of one table, spans counted
  std::size_t TableCells = 100'000;    // rows times columns, over all tables: the grids the sanitizer
                                       // builds of them (Qt's time for them the layout checker measures)
  std::size_t Pictures = 1'000;        // pictures shown, however often the same one
  std::size_t PictureFiles = 256;      // different pictures
  double Work = 1'600'000;             // styling and decoding pictures: see kHelpWork
};

// What preparing a page costs the window before Qt sees it, in units of about half a microsecond
// on a desktop of 2020: resolving its style sheets and decoding its pictures. What Qt's reading,
// layout and copying of the page cost the layout checker measures.
struct HelpWork {
  double StyleStep = 0.03;     // of resolving the style sheets: see HelpStyleCascade::Steps
  double StyleDeclaration = 16; // a declaration in a style attribute, written
  double PictureByte = 0.04;   // of a picture read from the help file, unpacked on the way
  double StoredPixel = 0.05;   // of a picture as the help file stores it, decoded
  double ScaledPixel = 0.03;   // of a picture as stored, decoded smaller than it is stored
};
inline constexpr HelpWork kHelpWork;

// What sheets may cost; sheets past these are left out.
struct HelpStyleBudget {
  int ImportDepth = 16;                // sheets importing sheets
  std::size_t Sheets = 64;
  std::size_t Bytes = 1u << 20;        // of all sheets of a page together
};

inline constexpr int kMaxHelpWordLength = 256;  // characters without a place to break
inline constexpr int kMaxHelpPictureSide = 4096;  // px a picture may be shown at, either way

// Distinct font families a page may name; further ones are left out and the text falls back to
// the family around it. Qt's cost grows with the square of their number.
inline constexpr std::size_t kMaxHelpFontFamilies = 32;

// Distinct fonts a page's text may be shown in, a font being family, weight, style, size, small
// capitals and raising or lowering; past them text takes the nearest font the page already uses.
// Qt's cost grows with the square of their number.
inline constexpr std::size_t kMaxHelpFonts = 256;

// Pictures and tables floated beside the text; further ones stay in the line. Qt's cost grows
// with the square of their number.
inline constexpr std::size_t kMaxHelpFloats = 200;

// The URL the sanitized page names pictures by that are not in the help file.
inline constexpr const char* kHelpNoPictureUrl = "chm-picture:none";

// What a page's attributes may hold, by the way the sanitizer reads and writes them again.
enum class HelpAttributeValue : std::uint8_t {
  Text,      // up to 1024 characters
  Name,      // ids, classes, anchors: up to 256
  Keyword,   // align, type: up to 32
  Colour,    // up to 64
  Href,      // a link, up to 4096
  Picture,   // a picture's name, written as the browser serves it
  Style,     // declarations
  FontSize,  // -2 .. +4 steps
  Span,      // rows or columns of a cell
  Length,    // px or percent
  Border,    // px, up to 50
  Spacing,   // px, up to 100
  ImageSize, // px of a picture, written by measuring
};

struct HelpAttributeRow {
  const char* Element;  // "" for every element
  const char* Name;
  HelpAttributeValue Kind;
};

// The attributes the sanitizer lets through, by element: the search for slow pages draws its
// pages from them, so that an attribute let through is an attribute tried.
std::span<const HelpAttributeRow> HelpAttributes();
// The longest value of Kind kept; a longer one is left out.
qsizetype HelpAttributeMaxLength(HelpAttributeValue Kind);
// The largest number a value of Kind keeps (font size steps up), 0 where the sanitizer sets none.
double HelpAttributeMaxNumber(HelpAttributeValue Kind);

// Where a page's parts come from.
struct HelpPageSources {
  QUrl Page;           // the page's URL; names in it resolve against it
  // The browser's font as the page is shown, which em, percentages and the size keywords are
  // computed against; and the largest its zoom gives, which every bound that must hold at each zoom
  // step is reckoned at (height, lines broken, fonts), taken as at least FontPx.
  double FontPx = 16;
  double MaxFontPx = 32;
  // The width percentages of margins, paddings and indents are of: the browser's text width. CSS
  // takes each block's containing block's; the page's is that of every block at its top. 0 leaves
  // them to Qt, which reads them as px.
  double WidthPx = 0;
  // The path inside the help file a URL names, empty for anything else.
  std::function<std::string(const QUrl& Url)> ObjectPath;
  // The URL the page names a picture at Path by.
  std::function<QUrl(const std::string& Path)> PictureUrl;
  // The size the browser shows the picture at Path in (empty Path: the missing picture).
  std::function<QSize(const std::string& Path)> PictureSize;
  // The work the browser has spent reading and decoding the page's pictures, in units of kHelpWork.
  std::function<double()> PictureWork;
  // A style sheet's text, or nothing when it is missing or longer than MaxBytes.
  std::function<std::optional<QString>(const std::string& Path, std::size_t MaxBytes)> StyleSheet;
};

// What the page handed to Qt holds, measured on the way.
struct HelpPageCost {
  std::size_t Nodes = 0;
  int Depth = 0;
  int Tables = 0;
  int TableColumns = 0;
  std::size_t TableCells = 0;
  std::size_t Pictures = 0;
  std::size_t PictureFiles = 0;
  std::size_t StyleSheets = 0;
  std::size_t StyleRules = 0;
  double StyleSteps = 0;           // of resolving the style sheets
  double StyleCharge = 0;          // the most resolving them could take, in steps, reckoned before
  std::size_t StyleDeclarations = 0;  // written into style attributes, from the sheets and the page's own
  std::size_t FontFamilies = 0;    // distinct names kept
  std::size_t Fonts = 0;           // distinct fonts of the page's text, as written
  std::size_t Floats = 0;          // pictures and tables floated, as written
  double PictureWork = 0;          // reading and decoding pictures, in units of kHelpWork
  bool OfWidth = false;            // a length was written from Sources.WidthPx: the page is written for it

  double Work() const {
    return kHelpWork.StyleStep * StyleSteps + kHelpWork.StyleDeclaration * double(StyleDeclarations) +
           PictureWork;
  }
};

struct HelpPage {
  QString Html;  // empty when too large; it names no style sheet
  HelpPageCost Cost;
  bool TooLarge = false;
};

HelpPage SanitizeHelpPage(QStringView Page, const HelpPageSources& Sources, const HelpPageBudget& Budget = {},
                          const HelpStyleBudget& Styles = {});

}  // namespace tavrix
