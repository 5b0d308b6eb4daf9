// Searching for help pages the help window is slow on: a seeded generator combines what the
// sanitizer lets through (nesting, tables with spans, text, combining marks, ids and anchors,
// classes, sheets linked, imported and inline with every selector kind and at-rule, inline
// styles, font families, pictures of every format and content that is no raster picture,
// entities) at sizes that grow geometrically, shows each page in the real help window, lays it
// out in full at one width and again at another, then at every width from the window's least up
// in steps of --sweep-step px, zooms it in notch by notch as Ctrl+wheel does, opens it again as
// Back does and copies it all, and reports what each took beside the share of the sanitizer's
// budgets it used and the tallest its layout went, against the layout checker's verdict: the
// height the checker laid the page out at, at the least width and largest zoom, where a page is
// meant to be tallest. The search steers by that ratio: a family whose pages went further past
// their verdicts takes more turns, and the page that went furthest is grown, its seed at larger
// sizes, to the largest the window takes, where its layout may pass the height past which Qt's
// never ends. Each page runs in a child process of its own, so a page that hangs costs its time
// limit and no more, and the memory it took is its own.
//
//   tavrix_bench_helpsearch [--seconds N] [--seed S] [--out DIR] [--max-bytes B] [--limit S] [--widths A,B] [--sweep-step PX] [--families A,B]
//   tavrix_bench_helpsearch --one FAMILY SIZE SEED [--out DIR]     one page of the search again
//   tavrix_bench_helpsearch --page DIR [--out DIR]                 a page written before, DIR/html/page.htm, changed by hand perhaps
//   tavrix_bench_helpsearch --known-pages [ROW...] [--out DIR] [--limit S]  the known slow pages, from a review of the sanitizer
//
// The known slow pages and the worst pages of a search are written to DIR as help
// files ("page.chm", context 10) and as the files inside them, for tools/help_window_picture.
//
// [SECTION] Pages
// [SECTION] Pictures
// [SECTION] Families
// [SECTION] The known slow pages
// [SECTION] One page in the window
// [SECTION] Child processes
// [SECTION] The search
// [SECTION] Main
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "help/ChmFile.h"
#include "help/HelpPageSanitizer.h"
#include "help/HelpWindow.h"
#include "helpfiles/HelpFileBuilder.h"
#include "helpfiles/HelpPageGrammar.h"

namespace {

using namespace tavrix;
namespace fs = std::filesystem;

// [SECTION] Pages

// 72 bytes: the sentence of the known slow pages.
const std::string kSentence = "Das Hohlrad dreht sich mit dem Steg, wenn die Sonne festgehalten wird; ";
// A page in the help file's single-byte code page, where a no-break space is one byte.
const std::string kLatin1Head =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\"><title>Seite</title></head><body>";
constexpr std::uint32_t kContext = 10;
constexpr const char* kPagePath = "/html/page.htm";

// A page and the files beside it; a mixed page adds up the heads, bodies and files of several.
struct Page {
  std::string Head, Body;
  std::vector<std::pair<std::string, std::string>> Files;  // path inside the help file → bytes
  std::string Raw;  // when set, the whole page as it is, without html, head or body around it

  std::string Html() const {
    if (!Raw.empty()) return Raw;
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><title>Seite</title>" + Head +
           "</head><body>" + Body + "</body></html>";
  }
  void Add(const Page& More) {
    Head += More.Head;
    Body += More.Body;
    Files.insert(Files.end(), More.Files.begin(), More.Files.end());
  }
};

using test::ParameterTable;
using test::Repeat;

class Rng {
 public:
  explicit Rng(std::uint64_t Seed) : Engine(Seed) {}
  int Int(int Low, int High) { return std::uniform_int_distribution<int>(Low, High)(Engine); }
  bool Chance(double P) { return std::uniform_real_distribution<double>(0, 1)(Engine) < P; }
  template <class T, std::size_t N>
  const T& Pick(const T (&Items)[N]) {
    return Items[std::size_t(Int(0, int(N) - 1))];
  }
  std::mt19937_64 Engine;
  std::string Prefix;  // of the names of files, apart for each family on a mixed page
};

std::string Num(double Value) { return std::to_string(std::llround(Value)); }

std::string Colour(Rng& R) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", unsigned(R.Int(0, 0xffffff)));
  return text;
}

constexpr const char* kInline[] = {"b", "i", "em", "strong", "span", "code", "tt", "u", "s", "sub", "sup", "small", "big",
                                   "cite", "dfn", "kbd", "samp", "var", "nobr", "font", "a"};
constexpr const char* kBlocks[] = {"p", "div", "blockquote", "center", "h1", "h2", "h3", "h4", "h5", "h6", "pre", "address", "dl"};
constexpr const char* kEntities[] = {"&auml;", "&ouml;", "&uuml;", "&szlig;", "&amp;", "&lt;", "&gt;", "&nbsp;", "&#8364;",
                                     "&#x2211;", "&euro;", "&hellip;", "&mdash;", "&#150;", "&shy;", "&zwj;", "&rarr;"};
constexpr const char* kProperties[] = {
    "color:red", "background-color:#eef", "font-weight:bold", "font-style:italic", "font-size:14px", "font-size:2em",
    "line-height:150%", "line-height:2", "margin:4px", "margin-top:1em", "padding:3px", "padding-bottom:8px",
    "border:1px solid #99c", "border-bottom:2px solid red", "text-decoration:underline", "text-indent:2em",
    "white-space:pre", "white-space:nowrap", "vertical-align:super", "font-family:DejaVu Sans", "font-variant:small-caps",
    "list-style-type:upper-roman", "text-align:right", "float:right", "font:bold 12px/2 serif", "text-transform:uppercase",
    "background:#ffe url(../images/bg.png)", "border-collapse:collapse", "border-width:3px", "page-break-before:always"};

// Words of a sentence with marks, entities and now and then a word without a place to break.
std::string Sentence(Rng& R) {
  std::string out = kSentence;
  if (R.Chance(0.2)) out += R.Pick(kEntities);
  if (R.Chance(0.05)) out += std::string(std::size_t(R.Int(100, 600)), 'w') + " ";
  if (R.Chance(0.05)) out += "a" + Repeat("\xcc\x81", std::size_t(R.Int(1, 40))) + " ";
  return out;
}

std::string Sentences(Rng& R, std::size_t Count) {
  std::string out;
  for (std::size_t k = 0; k < Count; ++k) out += Sentence(R);
  return out;
}

// Text wrapped in a run of inline elements, some with attributes.
std::string Styled(Rng& R, const std::string& Text) {
  const std::string tag = R.Pick(kInline);
  std::string open = "<" + tag;
  if (tag == "a") open += R.Chance(0.5) ? " href=\"#n" + Num(R.Int(0, 50)) + "\"" : " name=\"n" + Num(R.Int(0, 50)) + "\"";
  if (tag == "font") open += " size=\"" + Num(R.Int(1, 7)) + "\" color=\"" + Colour(R) + "\" face=\"Liberation Sans\"";
  if (R.Chance(0.2)) open += " style=\"" + std::string(R.Pick(kProperties)) + "\"";
  if (R.Chance(0.2)) open += " class=\"k" + Num(R.Int(0, 9)) + "\"";
  return open + ">" + Text + "</" + tag + ">";
}

// [SECTION] Pictures

QImage Drawn(int Width, int Height, int Hue) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(Hue % 360, 120, 220));
  QPainter painter(&image);
  painter.drawEllipse(image.rect().adjusted(1, 1, -2, -2));
  return image;
}

// Qt writes no GIF: an uncompressed one, 128 grey levels, a clear code before the code width
// would grow.
std::string Gif(int Width, int Height) {
  std::string out = "GIF89a";
  auto le16 = [&](int Value) {
    out += char(Value & 0xff);
    out += char((Value >> 8) & 0xff);
  };
  le16(Width);
  le16(Height);
  out += char(0xf6);  // global table of 128 colours
  out += '\0';
  out += '\0';
  for (int k = 0; k < 128; ++k) out += std::string(3, char(2 * k));
  out += ',';
  le16(0);
  le16(0);
  le16(Width);
  le16(Height);
  out += '\0';
  out += char(7);
  std::string data;
  unsigned bits = 0;
  int count = 0;
  auto put = [&](unsigned Code) {
    bits |= Code << count;
    count += 8;
    while (count >= 8) {
      data += char(bits & 0xff);
      bits >>= 8;
      count -= 8;
    }
  };
  put(128);
  for (long k = 0, run = 0; k < long(Width) * Height; ++k) {
    if (run == 126) {
      put(128);
      run = 0;
    }
    put(unsigned((k * 7 / std::max(1, Width)) % 128));
    ++run;
  }
  put(129);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::string block = data.substr(at, 255);
    out += char(block.size());
    out += block;
  }
  out += '\0';
  out += ';';
  return out;
}

// An SVG drawing of Paths paths of Curves cubic curves each across the whole drawing, filled or
// only stroked, declared Side px square.
std::string Svg(int Paths, int Curves, int Side, bool Filled, Rng& R) {
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(Side) + "\" height=\"" + Num(Side) +
                    "\" viewBox=\"0 0 10000 10000\">\n";
  auto point = [&] { return Num(R.Int(1000, 9999)) + " " + Num(R.Int(1000, 9999)); };
  for (int p = 0; p < Paths; ++p) {
    out += "<path fill=\"" + (Filled ? Colour(R) : std::string("none")) + "\" stroke=\"" + Colour(R) + "\" stroke-width=\"30\" d=\"M" + point();
    for (int c = 0; c < Curves; ++c) out += " C" + point() + " " + point() + " " + point();
    out += "\"/>\n";
  }
  return out + "</svg>\n";
}

constexpr const char* kPictureKinds[] = {"bmp", "gif", "jpeg", "png", "ico", "svg-as-png", "svg-as-gif", "svg", "garbage"};

// A picture of Kind about Side px wide, and the name it goes by.
std::pair<std::string, std::string> MakePicture(const std::string& Kind, int Side, Rng& R, int Number) {
  const std::string name = "/images/" + R.Prefix + "p" + Num(Number);
  const int height = std::max(1, Side * R.Int(1, 4) / 3);
  if (Kind == "bmp") return {name + ".bmp", test::EncodedPicture(Drawn(Side, height, Number * 37), "BMP")};
  if (Kind == "gif") return {name + ".gif", Gif(Side, height)};
  if (Kind == "jpeg") return {name + ".jpg", test::EncodedPicture(Drawn(Side, height, Number * 37), "JPEG")};
  if (Kind == "png") return {name + ".png", test::EncodedPicture(Drawn(Side, height, Number * 37), "PNG")};
  if (Kind == "ico") return {name + ".ico", test::EncodedPicture(Drawn(std::min(Side, 256), std::min(height, 256), Number * 37), "ICO")};
  const int paths = std::max(1, Side / 10), curves = std::max(1, Side / 20), declared = R.Int(16, 4096);
  if (Kind == "svg-as-png") return {name + ".png", Svg(paths, curves, declared, R.Chance(0.5), R)};
  if (Kind == "svg-as-gif") return {name + ".gif", Svg(paths, curves, declared, R.Chance(0.5), R)};
  if (Kind == "svg") return {name + ".svg", Svg(paths, curves, declared, R.Chance(0.5), R)};
  std::string garbage(std::size_t(Side) * 4, '\0');
  for (char& c : garbage) c = char(R.Int(0, 255));
  return {name + ".png", "\x89PNG\r\n\x1a\n" + garbage};
}

// [SECTION] Families

// A family makes a page of size N (what N counts is the family's own) from the random source.
struct Family {
  const char* Name;
  double FirstSize;
  std::function<Page(Rng&, double)> Make;
};

std::size_t Count(double N) { return std::size_t(std::max(1.0, std::round(N))); }

Page Text(Rng& R, double N) {
  Page page;
  const std::size_t paragraphs = Count(N);
  for (std::size_t k = 0; k < paragraphs; ++k) {
    std::string text = Sentences(R, std::size_t(R.Int(1, 10)));
    if (R.Chance(0.5)) text = Styled(R, text);
    const std::string block = R.Pick(kBlocks);
    page.Body += block == "dl" ? "<dl><dt>Begriff</dt><dd>" + text + "</dd></dl>" : "<" + block + ">" + text + "</" + block + ">";
    if (R.Chance(0.1)) page.Body += R.Chance(0.5) ? "<br>" : "<hr width=\"50%\">";
  }
  return page;
}

// Tables inside one another, cells spanning rows and columns beside further rows, text in the
// innermost cell or in every one.
Page SpanTables(Rng& R, double N) {
  const int depth = R.Int(1, 6), rowSpan = R.Int(1, 4), beside = R.Int(0, 3), colSpan = R.Int(1, 3);
  const bool everywhere = R.Chance(0.3);
  const std::size_t sentences = Count(N);
  std::string inner = Sentences(R, sentences);
  for (int level = 0; level < depth; ++level) {
    std::string table = "<table border=\"" + Num(R.Int(0, 2)) + "\" cellpadding=\"" + Num(R.Int(0, 4)) + "\"" +
                        (R.Chance(0.3) ? " width=\"100%\"" : "") + "><tr><td rowspan=\"" + Num(rowSpan) + "\" colspan=\"" +
                        Num(colSpan) + "\">" + inner + "</td>" + (R.Chance(0.5) ? "<td>z</td>" : "") + "</tr>";
    for (int row = 0; row < beside; ++row)
      table += "<tr><td>" + (everywhere ? Sentences(R, std::max<std::size_t>(1, sentences / 8)) : std::string("x")) + "</td></tr>";
    inner = table + "</table>";
  }
  return {{}, inner, {}, {}};
}

Page Pictures(Rng& R, double N) {
  Page page;
  const std::string kind = R.Pick(kPictureKinds);
  const int side = int(std::clamp(N, 1.0, 4000.0));
  const int files = R.Int(1, 4), shown = R.Int(1, 40);
  for (int k = 0; k < files; ++k) page.Files.push_back(MakePicture(kind, side, R, k));
  for (int k = 0; k < shown; ++k) {
    const std::string name = ".." + page.Files[std::size_t(k % files)].first;
    switch (R.Int(0, 3)) {
      case 0: page.Body += "<img src=\"" + name + "\">"; break;
      case 1: page.Body += "<img src=\"" + name + "\" width=\"" + Num(R.Int(1, 4000)) + "\">"; break;
      case 2: page.Body += "<table background=\"" + name + "\"><tr><td background=\"" + name + "\">x</td></tr></table>"; break;
      default: page.Body += "<p style=\"background-image:url(" + name + ")\">x</p>"; break;
    }
  }
  return page;
}

// Sibling and child combinators: rules over runs of one element after another.
Page Siblings(Rng& R, double N) {
  constexpr const char* kCombinators[] = {" ~ ", " + ", " > ", " "};
  const char* combinator = R.Pick(kCombinators);
  const std::size_t rules = std::size_t(R.Chance(0.5) ? 1 : R.Int(10, 1000));
  std::string css;
  for (std::size_t k = 0; k < rules; ++k) css += std::string(R.Chance(0.5) ? "em" : "b") + combinator + "b {color:" + Colour(R) + "}\n";
  return {"<style>" + css + "</style>", "<p><em>e</em>" + Repeat("<b>x</b>", Count(N)) + "</p>", {}, {}};
}

// A linked sheet, its rules inside "@media screen" or not, imported or not.
Page MediaSheet(Rng& R, double N) {
  const std::size_t rules = Count(N);
  const bool media = R.Chance(0.7), imported = R.Chance(0.3);
  std::string css;
  for (std::size_t k = 0; k < rules; ++k) css += (R.Chance(0.8) ? "span" : "b") + std::string("{color:red}\n");
  if (media) css = "@media screen {\n" + css + "}\n";
  Page page;
  const std::string& p = R.Prefix;
  if (imported) {
    page.Files.push_back({"/html/" + p + "outer.css", "@import url(" + p + "inner.css);\n@import \"missing.css\" screen;\np{margin:0}\n"});
    page.Files.push_back({"/html/" + p + "inner.css", css});
    page.Head = "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + p + "outer.css\">";
  } else {
    page.Files.push_back({"/html/" + p + "sheet.css", css});
    page.Head = "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + p + "sheet.css\">";
  }
  page.Body = "<p><span>s</span>" + Repeat("<b>x</b>", std::size_t(R.Int(1, 10'000))) + "</p>";
  return page;
}

// Descendant rules over deep nesting.
Page Descendants(Rng& R, double N) {
  constexpr const char* kSelectors[] = {"em span", "div span", "div div span", "div > span", "body div span", "p span", "div *"};
  const std::size_t rules = Count(N);
  std::string css;
  for (std::size_t k = 0; k < rules; ++k) css += std::string(R.Pick(kSelectors)) + "{color:" + Colour(R) + "}\n";
  const std::size_t depth = std::size_t(R.Int(1, 500)), spans = std::size_t(R.Int(1, 2000));
  return {"<style>" + css + "</style>", Repeat("<div>", depth) + Repeat("<span>x</span>", spans) + Repeat("</div>", depth), {}, {}};
}

Page StyleElements(Rng& R, double N) {
  Page page;
  const std::size_t styles = Count(N);
  for (std::size_t k = 0; k < styles; ++k) page.Head += "<style>b{color:" + Colour(R) + "}</style>";
  page.Body = "<p>" + Repeat("<b>x</b>", std::size_t(R.Int(100, 10'000))) + "</p>";
  return page;
}

Page Ids(Rng& R, double N) {
  Page page;
  const std::size_t count = Count(N);
  const bool anchors = R.Chance(0.4), rules = R.Chance(0.3);
  std::string css;
  for (std::size_t k = 0; k < count; ++k) {
    page.Body += anchors ? "<a name=\"a" + Num(double(k)) + "\">x</a>" : "<b id=\"i" + Num(double(k)) + "\">x</b>";
    if (rules && k % 10 == 0) css += "#i" + Num(double(k)) + "{color:red}\n";
  }
  if (rules) page.Head = "<style>" + css + "</style>";
  if (R.Chance(0.5)) page.Body += "<a href=\"#a" + Num(double(count - 1)) + "\">fin</a>";
  return page;
}

// Distinct font families, named inline, by font elements or by rules.
Page Fonts(Rng& R, double N) {
  Page page;
  const std::size_t count = Count(N);
  const int how = R.Int(0, 2);
  std::string css;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string family = "Schrift" + Num(double(k));
    if (how == 0) page.Body += "<span style=\"font-family:" + family + "\">x</span>";
    if (how == 1) page.Body += "<font face=\"" + family + "\">x</font>";
    if (how == 2) {
      page.Body += "<span class=\"f" + Num(double(k)) + "\">x</span>";
      css += ".f" + Num(double(k)) + "{font-family:'" + family + "', serif}\n";
    }
  }
  if (!css.empty()) page.Head = "<style>" + css + "</style>";
  return page;
}

// Combining marks after base characters, in few long clusters or many short ones.
Page Marks(Rng& R, double N) {
  constexpr const char* kMarks[] = {"\xcc\x81", "\xcc\x88", "\xcc\xa3", "\xcd\x85", "\xe2\x83\x97"};
  const std::size_t marks = Count(N), clusters = std::size_t(R.Int(1, 20));
  Page page;
  for (std::size_t c = 0; c < clusters; ++c) page.Body += "<p>a" + Repeat(R.Pick(kMarks), marks / clusters) + "</p>";
  return page;
}

Page Classes(Rng& R, double N) {
  const int perElement = R.Int(1, 60), rules = R.Int(1, 2000);
  std::string classes, css;
  for (int k = 0; k < perElement; ++k) classes += " c" + Num(k);
  for (int k = 0; k < rules; ++k) css += ".c" + Num(R.Int(0, perElement - 1)) + ".c" + Num(R.Int(0, perElement - 1)) + "{color:red}\n";
  return {"<style>" + css + "</style>", Repeat("<span class=\"" + classes + "\">x</span>", Count(N)), {}, {}};
}

// Attribute selectors of every kind, pseudo-classes, universal and compound selectors.
Page Attributes(Rng& R, double N) {
  constexpr const char* kSelectors[] = {"[title]", "[title=\"t\"]", "[class~=k1]", "[id^=i]", "[id$=\"9\"]", "[title*=t]",
                                        "[lang|=de]", "*[align]", "td[valign=top]", "a:link", "a:hover", "p:first-child",
                                        "*", "span.k1#i1", "div > p + p", "h1 ~ p", "ul li ol li"};
  std::string css;
  for (int k = 0; k < R.Int(1, 500); ++k) css += std::string(R.Pick(kSelectors)) + "{" + R.Pick(kProperties) + "}\n";
  std::string body;
  for (std::size_t k = 0; k < Count(N); ++k)
    body += "<p title=\"t\" align=\"left\" id=\"i" + Num(double(k)) + "\" class=\"k1\"><a href=\"#i1\">x</a></p>";
  return {"<style>" + css + "</style>", "<h1>h</h1><table><tr><td valign=\"top\">c</td></tr></table>" + body, {}, {}};
}

Page Lists(Rng& R, double N) {
  constexpr const char* kTypes[] = {"disc", "circle", "square", "1", "a", "A", "i", "I"};
  const int depth = R.Int(1, 12);
  const std::size_t items = Count(N);
  std::string inner = Sentence(R);
  for (int level = 0; level < depth; ++level) {
    const bool ordered = R.Chance(0.5);
    const std::string tag = ordered ? "ol" : "ul";
    inner = "<" + tag + " type=\"" + R.Pick(kTypes) + "\">" + Repeat("<li>Punkt</li>", items / std::size_t(depth) + 1) + "<li>" + inner +
            "</li></" + tag + ">";
  }
  return {{}, inner, {}, {}};
}

// Sheets importing sheets, each with rules of its own.
Page Imports(Rng& R, double N) {
  Page page;
  const int sheets = R.Int(2, 80);
  const std::size_t rules = Count(N);
  const std::string sheet = R.Prefix + "s";
  for (int k = 0; k < sheets; ++k) {
    std::string css;
    if (k + 1 < sheets) css += "@import url(" + sheet + Num(k + 1) + ".css);\n";
    if (R.Chance(0.3)) css += "@import url(" + sheet + Num(R.Int(0, sheets - 1)) + ".css) screen;\n";
    css += "@charset \"utf-8\";\n@font-face { font-family: x; }\n@page { margin: 1cm; }\n";
    for (std::size_t r = 0; r < rules / std::size_t(sheets) + 1; ++r) css += "p.k" + Num(R.Int(0, 9)) + " span{" + R.Pick(kProperties) + "}\n";
    page.Files.push_back({"/html/" + sheet + Num(k) + ".css", css});
  }
  page.Head = "<link rel=\"stylesheet\" type=\"text/css\" href=\"" + sheet + "0.css\"><style>@import \"" + sheet + "1.css\";</style>";
  page.Body = Repeat("<p class=\"k1\"><span>x</span></p>", std::size_t(R.Int(1, 5000)));
  return page;
}

// Pages drawn from the sanitizer's own tables: whatever it lets through, this tries.
Page Grammar(Rng& R, double N) {
  test::GrammarPage made = test::MakeGrammarPage(R.Engine(), N, R.Prefix);
  return {std::move(made.Head), std::move(made.Body), std::move(made.Files), {}};
}

// Long text in blocks whose horizontal edges (margins, paddings, borders, indents: the sanitizer's
// length properties that are not of the top or bottom), a margin always among them, take values
// of any unit up to its clamp, with a line height up to its clamp now and then, by style
// attribute or by a rule: where the edges leave a line a letter or two, a page is far taller
// than a wide window shows it. N counts the characters; every other draw comes first, so that a
// larger N makes the same page longer.
Page Edges(Rng& R, double N) {
  std::vector<StyleProperty> edges, margins;
  const StyleProperty* lineHeight = nullptr;
  for (const StyleProperty& row : StyleProperties()) {
    const std::string_view name = row.Name;
    const bool edge = row.Does == StyleEffect::Margin || row.Does == StyleEffect::Padding || row.Does == StyleEffect::Border ||
                      name.ends_with("indent");
    if (edge && row.Numbers == StyleClamp::Length && name.find("top") == name.npos && name.find("bottom") == name.npos)
      (row.Does == StyleEffect::Margin ? margins : edges).push_back(row);
    if (row.Numbers == StyleClamp::LineHeight) lineHeight = &row;
  }
  std::vector<test::GrammarCharacters> classes;
  for (const test::GrammarCharacters& row : test::GrammarCharacterClasses()) classes.push_back(row);
  std::vector<HelpElementRow> blocks;
  for (const HelpElementRow& row : KnownHelpElements())
    if (row.Shown == HelpDisplay::Block) blocks.push_back(row);
  const auto units = StyleUnitClamps();
  auto number = [&](StyleClamp Kind) {
    const StyleUnitClamp& unit = units[std::size_t(R.Int(0, int(units.size()) - 1))];
    const double limit = Kind == StyleClamp::LineHeight ? unit.LineHeight : unit.Length;
    const double value = R.Chance(0.5) ? limit : limit * std::uniform_real_distribution<double>(0.2, 1)(R.Engine);
    std::ostringstream out;
    out << value << unit.Unit;
    return out.str();
  };
  std::string declarations;
  auto declare = [&](const std::vector<StyleProperty>& Rows) {
    if (Rows.empty()) return;
    const StyleProperty& row = Rows[std::size_t(R.Int(0, int(Rows.size()) - 1))];
    declarations += std::string(row.Name) + ": " + number(row.Numbers) + "; ";
  };
  declare(margins);
  edges.insert(edges.end(), margins.begin(), margins.end());
  for (int k = 0, more = R.Int(0, 2); k < more; ++k) declare(edges);
  if (lineHeight && R.Chance(0.5)) declarations += std::string(lineHeight->Name) + ": " + number(StyleClamp::LineHeight) + "; ";
  const std::string tag = blocks.empty() ? "p" : blocks[std::size_t(R.Int(0, int(blocks.size()) - 1))].Name;
  const bool byRule = R.Chance(0.5);
  const int parts = R.Chance(0.7) ? 1 : R.Int(2, 20);
  const test::GrammarCharacters& letters = classes[std::size_t(R.Int(0, int(classes.size()) - 1))];
  const test::GrammarCharacters& between = classes[std::size_t(R.Int(0, int(classes.size()) - 1))];
  const int run = R.Int(1, 40);
  Rng characters(R.Engine());
  Page page;
  if (byRule) page.Head = "<style>." + R.Prefix + "e { " + declarations + "}</style>";
  const std::string open = "<" + tag + (byRule ? " class=\"" + R.Prefix + "e\">" : " style=\"" + declarations + "\">");
  const std::size_t count = Count(N), each = count / std::size_t(parts) + 1;
  for (std::size_t k = 0; k < count; ++k) {
    if (k % each == 0) page.Body += (k ? "</" + tag + ">" : std::string()) + open;
    const test::GrammarCharacters& from = int(k % std::size_t(run + 1)) == run ? between : letters;
    page.Body += from.Each[std::size_t(characters.Int(0, int(from.Each.size()) - 1))];
  }
  page.Body += "</" + tag + ">";
  return page;
}

Page Mix(Rng& R, double N);

// Families in the order the search takes them; N grows by half each level.
const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"text", 10, Text},
      {"span-tables", 10, SpanTables},
      {"pictures", 50, Pictures},
      {"siblings", 300, Siblings},
      {"media-sheet", 300, MediaSheet},
      {"descendants", 200, Descendants},
      {"style-elements", 30, StyleElements},
      {"ids", 1000, Ids},
      {"fonts", 500, Fonts},
      {"marks", 5000, Marks},
      {"classes", 200, Classes},
      {"attributes", 100, Attributes},
      {"lists", 100, Lists},
      {"imports", 100, Imports},
      {"grammar", 20, Grammar},
      {"edges", 100, Edges},
      {"mix", 1, Mix},
  };
  return families;
}

// Two to six other families' pages in one, each at its share of size N.
Page Mix(Rng& R, double N) {
  Page page;
  const auto& families = Families();
  const int count = R.Int(2, 6);
  for (int k = 0; k < count; ++k) {
    const Family& family = families[std::size_t(R.Int(0, int(families.size()) - 2))];
    R.Prefix = "m" + Num(k);
    page.Add(family.Make(R, family.FirstSize * N / count));
  }
  return page;
}

// [SECTION] The known slow pages

struct KnownPageRow {
  const char* Name;
  std::function<Page()> Make;
};

std::string NestedSpanTables(int Depth, std::size_t Sentences) {
  std::string inner = Repeat(kSentence, Sentences);
  for (int level = 0; level < Depth; ++level)
    inner = "<table border=\"1\"><tr><td rowspan=\"3\">" + inner + "</td></tr><tr><td>a</td></tr><tr><td>b</td></tr></table>";
  return inner;
}

Page LinkedSheet(const std::string& Css, std::size_t Bs) {
  return {"<link rel=\"stylesheet\" type=\"text/css\" href=\"sheet.css\">", "<p><span>s</span>" + Repeat("<b>x</b>", Bs) + "</p>",
          {{"/html/sheet.css", Css}}, {}};
}

std::string Numbered(const std::string& Before, const std::string& After, std::size_t Count, std::size_t From = 0) {
  std::string out;
  for (std::size_t k = From; k < From + Count; ++k) out += Before + std::to_string(k) + After;
  return out;
}

// Rules, each of its own number N (for "%"), over paragraphs of one number each with a b inside:
// "[class~=cN] b", or every kind of selector in turn.
Page ClassRulesOverParagraphs(std::size_t Rules, std::size_t Paragraphs, bool Mixed) {
  constexpr const char* kKinds[] = {"[class~=c%] b",      "div .c% b", "p.c% > b",         "#i% b",          "[title^=t%] b",
                                    "[title$=\"%\"] b",   "[title*=\"%\"] *", "[lang|=l%] b", "p + p.c% b",     "p ~ p[title=t%] b",
                                    "p:first-child.c% b", "* .c% *",   "div > p[class] + .c% > b", "body div p.c% b", "#i% > *"};
  std::string css, body;
  for (std::size_t k = 0; k < Rules; ++k) {
    std::string selector = Mixed ? kKinds[k % std::size(kKinds)] : kKinds[0];
    for (std::size_t at; (at = selector.find('%')) != std::string::npos;) selector.replace(at, 1, std::to_string(k));
    css += selector + "{color:red}\n";
  }
  for (std::size_t k = 0; k < Paragraphs; ++k) {
    const std::string n = std::to_string(k % Rules);
    body += "<p class=\"c" + n + "\" id=\"i" + n + "\" title=\"t" + n + "\" lang=\"l" + n + "\"><b>x</b></p>\n";
  }
  return {"<style>" + css + "</style>", "<div>" + body + "</div>", {}, {}};
}

// Spans whose fonts all differ: family, weight, style and size each step at their own pace, the
// families those of this machine.
std::string DistinctFontSpans(std::size_t Count) {
  static const char* const kFamilies[] = {
      "C059", "D050000L", "DejaVu Math TeX Gyre", "DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif", "Droid Sans Fallback",
      "Liberation Mono", "Liberation Sans", "Liberation Serif", "Nimbus Mono PS", "Nimbus Roman", "Nimbus Sans", "Nimbus Sans Narrow",
      "Noto Mono", "Noto Sans Mono", "P052", "Standard Symbols PS", "URW Bookman", "URW Gothic", "Z003", "DejaVu Sans Condensed",
      "DejaVu Sans Light", "DejaVu Serif Condensed", "Arial", "Helvetica", "Times New Roman", "Courier New", "Verdana", "Tahoma",
      "Georgia", "Trebuchet MS"};
  std::string out;
  for (std::size_t k = 0; k < Count; ++k)
    out += std::string("<span style=\"font-family:'") + kFamilies[k % 32] + "';font-weight:" + std::to_string(100 + 100 * (k / 32 % 9)) +
           ";font-style:" + (k / 288 % 2 ? "italic" : "normal") + ";font-size:" + std::to_string(8 + k / 576) + "px\">Wort </span>";
  return out;
}

// A small picture aligned to Side ("middle" floats it not) with Characters of text after it, Count times.
Page FloatedPictures(const char* Side, std::size_t Count, std::size_t Characters) {
  std::string text = Repeat(kSentence, Characters / kSentence.size() + 1).substr(0, Characters);
  return {{}, Repeat("<img src=\"picture1.png\" width=\"16\" height=\"16\" align=\"" + std::string(Side) + "\">" + text, Count), {}, {}};
}

// 103 bytes: a sentence with words joined by no-break spaces, as help authors join numbers,
// units and references.
const std::string kJoinedSentence = "Bei z&nbsp;=&nbsp;12 Z\xc3\xa4hnen und m&nbsp;=&nbsp;2,5&nbsp;mm dreht das Hohlrad (Abb.&nbsp;3) langsamer; ";

// Lines of C code of up to 120 characters, indented by tabs, Bytes in all or Lines lines.
std::string CodeLines(std::size_t Bytes, std::size_t Lines = std::numeric_limits<std::size_t>::max()) {
  Rng r(49);
  const std::string words[] = {"ratio", "=", "teeth_ring", "/", "teeth_sun;", "if", "(carrier", "&lt;", "0)", "{", "}", "return",
                               "speed[i]", "*", "gear->module", "+", "0.5;", "for", "(int", "i", "&amp;&amp;", "k++)"};
  std::string out;
  for (std::size_t lines = 0; out.size() < Bytes && lines < Lines; ++lines) {
    std::string line(std::size_t(r.Int(0, 4)), '\t');
    const std::size_t length = std::size_t(r.Int(10, 120 - 8 * int(line.size())));
    for (std::string word; line.size() + (word = words[std::size_t(r.Int(0, int(std::size(words)) - 1))]).size() < length;) line += word + " ";
    out += line + "\n";
  }
  return out;
}

// A table of one cell with Count tables of two cells beside its cells, as Qt nests them: each
// inside the last cell of the one before.
Page TablesBesideCells(std::size_t Count) {
  const std::string cells = "<table border=\"1\"><tr><td>" + std::string(kSentence) + "</td><td>" + std::string(kSentence) + "</td></tr></table>";
  return {{}, "<table border=\"1\"><tr><td>" + std::string(kSentence) + "</td></tr>" + Repeat(cells, Count) + "</table>", {}, {}};
}

// One-letter cells in the largest font a page may give, their edges in em: Qt reads an em of the
// cell's own font, as high as its lines, where the sanitizer reckons one of the browser's font.
std::string EmEdgeCells(const std::string& Edges, std::size_t Rows) {
  return "<table>" + Repeat("<tr><td style=\"font-family: C059; font-size: 96px; " + Edges + "\">x</td></tr>", Rows) + "</table>";
}

// One-letter lines of the highest line a page may give, one block.
std::string HighLines(std::size_t Count) { return "<p style=\"line-height: 256px\">" + Repeat("x<br>", Count) + "</p>"; }

// A program's manual as help authors write one, about Bytes of it: chapters of sections, each of
// paragraphs and a list, now and then a table of parameters, a piece of code or a picture.
Page Manual(std::size_t Bytes) {
  Page page;
  constexpr int kPictures = 8;
  for (int k = 0; k < kPictures; ++k)
    page.Files.push_back({"/images/bild" + std::to_string(k) + ".png", test::PngPicture(320, 200, QColor::fromHsv(k * 37 % 360, 120, 220))});
  for (std::size_t section = 0; page.Body.size() < Bytes; ++section) {
    const std::string number = std::to_string(section / 12 + 1) + "." + std::to_string(section % 12 + 1);
    if (section % 12 == 0) page.Body += "<h1>Kapitel " + std::to_string(section / 12 + 1) + ": Planetengetriebe</h1>\n<p>" + Repeat(kSentence, 3) + "</p>\n";
    page.Body += "<h2>" + number + " Abschnitt</h2>\n<p>" + Repeat(kSentence, 4) + "<b>Hinweis:</b> " + kJoinedSentence + "</p>\n";
    page.Body += "<h3>" + number + ".1 Einstellungen</h3>\n<p>" + Repeat(kSentence, 3) + "<i>siehe</i> <a href=\"#s" + number + "\">oben</a>.</p>\n";
    page.Body += (section % 2 ? "<ol>" : "<ul>") + Repeat("<li>" + kSentence + "</li>", 4) + (section % 2 ? "</ol>\n" : "</ul>\n");
    if (section % 3 == 0) page.Body += ParameterTable(5) + "\n";
    if (section % 3 == 1) page.Body += "<pre>" + CodeLines(500) + "</pre>\n";
    if (section % 4 == 2)
      page.Body += "<p><img src=\"../images/bild" + std::to_string(section / 4 % kPictures) + ".png\" alt=\"Bild\"><br>Abb.&nbsp;" + number + "</p>\n";
    page.Body += "<p><a name=\"s" + number + "\"></a>" + Repeat(kSentence, 5) + "</p>\n";
  }
  return page;
}

const std::vector<KnownPageRow>& KnownPageRows() {
  static const std::vector<KnownPageRow> rows = {
      {"tables6-rowspan3-334", [] { return Page{{}, NestedSpanTables(6, 334), {}, {}}; }},
      {"tables3-rowspan3-40", [] { return Page{{}, NestedSpanTables(3, 40), {}, {}}; }},
      {"tables4-rowspan3-40", [] { return Page{{}, NestedSpanTables(4, 40), {}, {}}; }},
      {"tables5-rowspan3-40", [] { return Page{{}, NestedSpanTables(5, 40), {}, {}}; }},
      {"tables6-rowspan3-40", [] { return Page{{}, NestedSpanTables(6, 40), {}, {}}; }},
      {"svg-300x200-as-png",
       [] {
         Rng r(49);
         Page page;
         page.Raw = "<p><img src=\"picture1.png\"></p>";
         page.Files.push_back({"/html/picture1.png", Svg(300, 200, 4000, true, r)});
         return page;
       }},
      {"em~b-5000", [] { return Page{"<style>em ~ b {color:red}</style>", "<p><em>e</em>" + Repeat("<b>x</b>", 5000) + "</p>", {}, {}}; }},
      {"em~b-10000", [] { return Page{"<style>em ~ b {color:red}</style>", "<p><em>e</em>" + Repeat("<b>x</b>", 10'000) + "</p>", {}, {}}; }},
      {"em+b-1000rules-10000",
       [] {
         return Page{"<style>" + Numbered("em + b {color:#1", "}\n", 1000, 10'000) + "</style>",
                     "<p><em>e</em>" + Repeat("<b>x</b>", 10'000) + "</p>", {}, {}};
       }},
      {"media-3000rules-10000b", [] { return LinkedSheet("@media screen {\n" + Repeat("span{color:red}\n", 3000) + "}\n", 10'000); }},
      {"media-60000rules-10000b", [] { return LinkedSheet("@media screen {\n" + Repeat("span{color:red}\n", 60'000) + "}\n", 10'000); }},
      {"nomedia-3000rules-10000b", [] { return LinkedSheet(Repeat("span{color:red}\n", 3000), 10'000); }},
      {"em-span-2000rules-480div",
       [] {
         return Page{"<style>" + Repeat("em span{color:red}\n", 2000) + "</style>",
                     Repeat("<div>", 480) + Repeat("<span>x</span>", 100) + Repeat("</div>", 480), {}, {}};
       }},
      {"em-span-40000rules-480div",
       [] {
         return Page{"<style>" + Repeat("em span{color:red}\n", 40'000) + "</style>",
                     Repeat("<div>", 480) + Repeat("<span>x</span>", 100) + Repeat("</div>", 480), {}, {}};
       }},
      {"style-elements-300", [] { return Page{Repeat("<style>b{color:red}</style>", 300), "<p>" + Repeat("<b>x</b>", 10'000) + "</p>", {}, {}}; }},
      {"style-elements-1000", [] { return Page{Repeat("<style>b{color:red}</style>", 1000), "<p>" + Repeat("<b>x</b>", 10'000) + "</p>", {}, {}}; }},
      {"ids-29000", [] { return Page{{}, "<p>" + Numbered("<b id=\"i", "\">x</b>", 29'000) + "</p>", {}, {}}; }},
      {"a-name-15000", [] { return Page{{}, "<p>" + Numbered("<a name=\"a", "\">x</a>", 15'000) + "</p>", {}, {}}; }},
      {"font-families-8000", [] { return Page{{}, "<p>" + Numbered("<span style=\"font-family:Schrift", "\">x</span>", 8000) + "</p>", {}, {}}; }},
      {"font-families-15000", [] { return Page{{}, "<p>" + Numbered("<span style=\"font-family:Schrift", "\">x</span>", 15'000) + "</p>", {}, {}}; }},
      {"combining-170000", [] { return Page{{}, "<p>a" + Repeat("\xcc\x81", 170'000) + "</p>", {}, {}}; }},
      {"classes-3500x60-2000rules",
       [] {
         Rng r(49);
         std::string classes, css;
         for (int k = 0; k < 60; ++k) classes += " c" + std::to_string(k);
         for (int k = 0; k < 2000; ++k) css += ".c" + Num(r.Int(0, 59)) + ".c" + Num(r.Int(0, 59)) + "{color:red}\n";
         return Page{"<style>" + css + "</style>", Repeat("<span class=\"" + classes.substr(1) + "\">x</span>", 3500), {}, {}};
       }},
      {"paragraphs-420x10", [] { return Page{{}, Repeat("<p>" + Repeat(kSentence, 10) + "</p>\n", 420), {}, {}}; }},
      {"paragraphs-280x10", [] { return Page{{}, Repeat("<p>" + Repeat(kSentence, 10) + "</p>\n", 280), {}, {}}; }},
      // Style sheets resolved as CSS: first children, important declarations, unreadable rules read past.
      {"first-child-10000b", [] { return Page{"<style>b:first-child{color:red} p b:first-child{font-style:italic}</style>", "<p>" + Repeat("<b>x</b>", 10'000) + "</p>", {}, {}}; }},
      {"important-10000b",
       [] {
         return Page{"<style>b{color:red !important} p b{color:blue}</style>",
                     "<p>" + Repeat("<b style=\"color:green !important; font-weight:normal\">x</b>", 10'000) + "</p>", {}, {}};
       }},
      {"broken-rules-40000-10000b", [] { return LinkedSheet(Repeat("p & b{color:red}\n", 40'000) + "b{color:red}\n", 10'000); }},
      // Sheets whose matching alone is costly: rules of distinct classes or of every kind over paragraphs, declarations handed down deep.
      {"class~b-2000rules-4000p", [] { return ClassRulesOverParagraphs(2000, 4000, false); }},
      {"class~b-1000rules-4000p", [] { return ClassRulesOverParagraphs(1000, 4000, false); }},
      {"class~b-2000rules-1000p", [] { return ClassRulesOverParagraphs(2000, 1000, false); }},
      {"class~b-200rules-4000p", [] { return ClassRulesOverParagraphs(200, 4000, false); }},
      {"selectors-mix-2000rules-4000p", [] { return ClassRulesOverParagraphs(2000, 4000, true); }},
      {"selectors-mix-1000rules-4000p", [] { return ClassRulesOverParagraphs(1000, 4000, true); }},
      {"selectors-mix-200rules-4000p", [] { return ClassRulesOverParagraphs(200, 4000, true); }},
      {"div400-handing10-4000span",
       [] {
         return Page{"<style>div{color:red;font-size:10px;font-style:italic;font-weight:bold;text-align:left;line-height:120%;"
                     "text-decoration:underline;white-space:normal;font-family:serif;list-style:disc}</style>",
                     Repeat("<div>", 400) + Repeat("<span><b>x</b></span>", 4000) + Repeat("</div>", 400), {}, {}};
       }},
      // Runs without a place to break, lines far wider than the window, a change every character
      {"ab-nbsp-50k", [] { return Page{{}, "<p>" + Repeat("ab&nbsp;", 50'000 / 3) + "</p>", {}, {}}; }},
      {"ab-nbsp-100k", [] { return Page{{}, "<p>" + Repeat("ab&nbsp;", 100'000 / 3) + "</p>", {}, {}}; }},
      {"ab-nbsp-200k", [] { return Page{{}, "<p>" + Repeat("ab&nbsp;", 200'000 / 3) + "</p>", {}, {}}; }},
      {"ab-nbsp-raw-900k",
       [] { return Page{{}, {}, {}, kLatin1Head + "<p>" + Repeat("ab\xa0", 900'000 / 3) + "</p></body></html>"}; }},
      {"w-19nbsp-45000",
       [] { return Page{{}, {}, {}, kLatin1Head + "<p>" + Repeat("W" + std::string(19, '\xa0'), 45'000) + "</p></body></html>"}; }},
      {"pre-tab-x-150000", [] { return Page{{}, "<pre>" + Repeat("\tx", 150'000) + "</pre>", {}, {}}; }},
      {"pre-tab-x-60000", [] { return Page{{}, "<pre>" + Repeat("\tx", 60'000) + "</pre>", {}, {}}; }},
      {"pre-tab-x-60000-lines", [] { return Page{{}, "<pre>" + Repeat(Repeat("\tx", 100) + "\n", 600) + "</pre>", {}, {}}; }},
      {"nowrap-300k",
       [] { return Page{{}, "<p style=\"white-space: nowrap\">" + Repeat(kSentence, 300'000 / kSentence.size()) + "</p>", {}, {}}; }},
      {"scripts10-300k",
       [] {
         // Latin, Greek, Cyrillic, Hebrew, Arabic, Devanagari, Thai, Han, Hangul, Georgian
         return Page{{}, "<p>" + Repeat("a\xce\xb1\xd0\xb1\xd7\x90\xd8\xb9\xe0\xa4\x95\xe0\xb8\x81\xe4\xb8\xad\xea\xb0\x80\xe1\x83\x90", 300'000 / 24) + "</p>", {}, {}};
       }},
      {"smallcaps-aA-300k", [] { return Page{{}, "<p style=\"font-variant: small-caps\">" + Repeat("aA", 150'000) + "</p>", {}, {}}; }},
      {"latin-hebrew-300k", [] { return Page{{}, "<p>" + Repeat("a\xd7\x90", 100'000) + "</p>", {}, {}}; }},
      {"bidi-controls-300k",
       [] {
         std::string group;
         for (const char* control : {"\xe2\x80\xaa", "\xe2\x80\xab", "\xe2\x80\xac", "\xe2\x80\xad", "\xe2\x80\xae", "\xe2\x81\xa6",
                                     "\xe2\x81\xa7", "\xe2\x81\xa8", "\xe2\x81\xa9", "\xe2\x80\x8e", "\xe2\x80\x8f"})
           group += std::string("a") + control;
         return Page{{}, "<p>" + Repeat(group, 300'000 / group.size()) + "</p>", {}, {}};
       }},
      {"br-29000", [] { return Page{{}, "<p>" + Repeat("x<br>", 29'000) + "</p>", {}, {}}; }},
      {"dir-spans-25000",
       [] { return Page{{}, "<p>" + Repeat("<span dir=\"rtl\">x</span><span dir=\"ltr\">x</span>", 25'000 / 2) + "</p>", {}, {}}; }},
      // Distinct fonts, one a span, and pictures floated beside text.
      {"fonts-distinct-2000", [] { return Page{{}, "<p>" + DistinctFontSpans(2000) + "</p>", {}, {}}; }},
      {"fonts-distinct-4000", [] { return Page{{}, "<p>" + DistinctFontSpans(4000) + "</p>", {}, {}}; }},
      {"fonts-distinct-9000", [] { return Page{{}, "<p>" + DistinctFontSpans(9000) + "</p>", {}, {}}; }},
      {"fonts-pt-9000", [] { return Page{{}, "<p>" + Numbered("<span style=\"font-size: 6.", "pt\">Wort </span>", 9000, 1000) + "</p>", {}, {}}; }},
      {"fonts-smallcaps-14000",
       [] { return Page{{}, "<p>" + Numbered("<span style=\"font-variant:small-caps;font-size:6.", "pt\">Wort </span>", 14'000, 10'000) + "</p>", {}, {}}; }},
      {"fonts-valign-15000",
       [] {
         std::string body;
         for (std::size_t k = 0; k < 15'000; ++k)
           body += std::string("<span style=\"vertical-align:") + (k % 3 == 0 ? "sub" : k % 3 == 1 ? "super" : "baseline") + ";font-size:6." +
                   std::to_string(10'000 + k) + "pt\">W </span>";
         return Page{{}, "<p>" + body + "</p>", {}, {}};
       }},
      {"floats-left-125", [] { return FloatedPictures("left", 125, 200); }},
      {"floats-left-250", [] { return FloatedPictures("left", 250, 200); }},
      {"floats-left-500", [] { return FloatedPictures("left", 500, 200); }},
      {"floats-left-1000", [] { return FloatedPictures("left", 1000, 200); }},
      {"floats-right-1000", [] { return FloatedPictures("right", 1000, 200); }},
      {"floats-notext-1000", [] { return FloatedPictures("left", 1000, 0); }},
      {"pictures-text-500", [] { return FloatedPictures("middle", 500, 200); }},
      {"pictures-text-1000", [] { return FloatedPictures("middle", 1000, 200); }},
      {"pictures-paragraphs-1000",
       [] { return Page{{}, Repeat("<p><img src=\"picture1.png\" width=\"16\" height=\"16\">" + Repeat(kSentence, 3).substr(0, 200) + "</p>", 1000), {}, {}}; }},
      {"pictures-after-text-200", [] { return Page{{}, "<p>" + Repeat(kSentence, 1000) + Repeat("<img src=\"picture1.png\" width=\"16\" height=\"16\">", 200) + "</p>", {}, {}}; }},
      {"pictures-after-text-1000", [] { return Page{{}, "<p>" + Repeat(kSentence, 1000) + Repeat("<img src=\"picture1.png\" width=\"16\" height=\"16\">", 1000) + "</p>", {}, {}}; }},
      // Honest pages that must keep showing in under a second.
      {"justify-200k", [] { return Page{"<style>p { text-align: justify }</style>", Repeat("<p>" + Repeat(kSentence, 10) + "</p>\n", 280), {}, {}}; }},
      {"table-1000x4-250k", [] { return Page{{}, ParameterTable(1000), {}, {}}; }},
      {"table-2000x4-500k", [] { return Page{{}, ParameterTable(2000), {}, {}}; }},
      {"pre-code-450k", [] { return Page{{}, "<pre>" + CodeLines(450'000) + "</pre>", {}, {}}; }},
      {"prose-900k", [] { return Page{{}, Repeat("<p>" + Repeat(kSentence, 10) + "</p>\n", 900'000 / (10 * kSentence.size())), {}, {}}; }},
      // Pages that reach Qt's height where its layout never ends: margins narrowing a paragraph,
      // wide runs without a place to break in a narrow window, zooming in.
      {"margin716-lh256-w33000", [] { return Page{{}, "<p style=\"margin-left: 716px; line-height: 256px\">" + std::string(33'000, 'W') + "</p>", {}, {}}; }},
      {"margin1000-class-41k",
       [] { return Page{"<style>.m { margin-right: 1000px; line-height: 256px }</style>", "<p class=\"m\">" + std::string(41'000, 'W') + "</p>", {}, {}}; }},
      {"w-19nbsp-96px-45000",
       [] { return Page{{}, {}, {}, kLatin1Head + "<p style=\"font-size: 96px\">" + Repeat("W" + std::string(19, '\xa0'), 45'000) + "</p></body></html>"}; }},
      {"zoom-lines-50k", [] { return Page{{}, "<p style=\"line-height: 600%\">" + Repeat("Wort<br>", 50'000 / 8) + "</p>", {}, {}}; }},
      // One picture shown many times, which Qt's own copy of a selection encodes again each time.
      {"picture500-x40", [] { return Page{{}, Repeat("<img src=\"p.gif\">", 40), {{"/html/p.gif", Gif(500, 500)}}, {}}; }},
      {"picture500-x640", [] { return Page{{}, Repeat("<img src=\"p.gif\">", 640), {{"/html/p.gif", Gif(500, 500)}}, {}}; }},
      {"picture1000-x400", [] { return Page{{}, Repeat("<img src=\"p.gif\">", 400), {{"/html/p.gif", Gif(1000, 1000)}}, {}}; }},
      {"pre-code-200k", [] { return Page{{}, "<pre>" + CodeLines(200'000) + "</pre>", {}, {}}; }},
      {"one-cell-200k", [] { return Page{{}, "<table border=\"1\"><tr><td>" + Repeat("<p>" + Repeat(kSentence, 10) + "</p>\n", 280) + "</td></tr></table>", {}, {}}; }},
      {"nbsp-prose-200k", [] { return Page{{}, Repeat("<p>" + Repeat(kJoinedSentence, 8) + "</p>\n", 240), {}, {}}; }},
      // Tables beside the cells of a table, which Qt nests each inside the one before.
      {"tables-beside-cells-4", [] { return TablesBesideCells(4); }},
      {"tables-beside-cells-14", [] { return TablesBesideCells(14); }},
      // Korean without blanks, alone and in turn with other scripts, and scripts in turn with marks of other scripts on their letters.
      {"hangul-100k", [] { return Page{{}, "<p>" + Repeat("\xea\xb0\x80", 100'000) + "</p>", {}, {}}; }},
      {"hangul-latin-60k", [] { return Page{{}, "<p>" + Repeat("\xea\xb0\x80" "a", 30'000) + "</p>", {}, {}}; }},
      {"scripts-marks-60k",
       [] {
         // Korean and Thai in turn, Greek and Latin marks on their letters: 16 characters
         const std::string group = "\xcd\x85\xea\xb0\x80\xe0\xb8\xb4\xcd\x85\xea\xb0\x80\xe0\xb8\x81\xcc\x88\xed\x95\x9c\xe0\xb8\xb2\xcc\x81"
                                   "\xed\x95\x9c\xe0\xb8\x81\xcc\x88\xea\xb8\x80\xe0\xb8\xb4\xcd\x85";
         return Page{{}, "<p>" + Repeat(group, 60'000 / 16) + "</p>", {}, {}};
       }},
      // Distinct fonts of Devanagari, and Syriac beside it, scripts Qt shapes only by a font's OpenType tables for them.
      {"fonts-devanagari-256",
       [] {
         std::string spans;
         for (int k = 0; k < 256; ++k)
           spans += "<span style=\"font-size:" + std::to_string(8 + k % 64) + "px;font-weight:" + std::to_string(100 + 100 * (k / 64)) +
                    "\">\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7 </span>";
         return Page{{}, "<p>" + spans + "</p>", {}, {}};
       }},
      {"fonts-devanagari-40", [] { return Page{{}, "<p>" + Numbered("<span style=\"font-size:", "px\">\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7 </span>", 40, 8) + "</p>", {}, {}}; }},
      {"fonts-syriac-devanagari-64",
       [] { return Page{{}, "<p>" + Numbered("<span style=\"font-size:", "px\">\xdc\x90\xe0\xa4\x95 </span>", 64, 8) + "</p>", {}, {}}; }},
      // Line heights of words Qt reads as numbers that are none, in every tenth paragraph's style and by a sheet.
      {"line-height-nan-100p", [] { return Page{{}, Repeat("<p style=\"line-height: nan\">" + kSentence + "</p>\n" + Repeat("<p>" + kSentence + "</p>\n", 9), 10), {}, {}}; }},
      {"line-height-inf-sheet-100p",
       [] { return Page{"<style>p.n { line-height: inf }</style>", Repeat("<p class=\"n\">" + kSentence + "</p>\n" + Repeat("<p>" + kSentence + "</p>\n", 9), 10), {}, {}}; }},
      // One long word in a cell inside a head or title in the body, where Qt's reader makes up a table it shows.
      {"head-cell-word-120k", [] { return Page{{}, "<head><td>" + Repeat("zahnrad", 120'000 / 7) + "</td></head>", {}, {}}; }},
      {"head-cell-word-250k", [] { return Page{{}, "<head><td>" + Repeat("zahnrad", 250'000 / 7) + "</td></head>", {}, {}}; }},
      {"title-row-word-120k", [] { return Page{{}, "<title><tr><td>x</td></tr>" + Repeat("zahnrad", 120'000 / 7) + "</title>", {}, {}}; }},
      // Marks of combining class 0 with no letter under them, alone and in turn with marks of other classes.
      {"marks-class0-60k", [] { return Page{{}, "<p>" + Repeat("\xe0\xa4\x82", 60'000) + "</p>", {}, {}}; }},
      {"marks-class0-mixed-60k", [] { return Page{{}, "<p>" + Repeat("\xcc\x81\xe0\xa4\x82\xcc\xa3\xe0\xa4\x83", 60'000 / 4) + "</p>", {}, {}}; }},
      // Marks without a letter, a Devanagari anusvara of combining class 0 in turn with an acute, which Qt shapes as one.
      {"marks-anusvara-80k", [] { return Page{{}, "<p>" + Repeat("\xe0\xa4\x82\xcc\x81", 40'000) + "</p>", {}, {}}; }},
      // Cells whose edges in em Qt lays out about three times as high as reckoned; under lines of the highest, past Qt's height
      // within the height budget. By style attribute and by a class rule.
      {"em-edge-cells-303-lines-1000", [] { return Page{{}, EmEdgeCells("padding: 60em; border: 60em solid", 303) + HighLines(1000), {}, {}}; }},
      {"em-edge-cells-150-lines-15000", [] { return Page{{}, EmEdgeCells("padding: 60em; border: 60em solid", 150) + HighLines(15'000), {}, {}}; }},
      {"em-padding-cells-300", [] { return Page{{}, EmEdgeCells("padding: 60em", 300), {}, {}}; }},
      {"em-padding-class-cells-300",
       [] {
         return Page{"<style>td.p { font-family: C059; font-size: 96px; padding: 60em }</style>",
                     "<table>" + Repeat("<tr><td class=p>x</td></tr>", 300) + "</table>", {}, {}};
       }},
      // Code at the largest zoom, and lines of a plain-number height on the largest font, near the height budget.
      {"pre-code-3000-lines", [] { return Page{{}, "<pre>" + CodeLines(std::numeric_limits<std::size_t>::max(), 3000) + "</pre>", {}, {}}; }},
      {"c059-96px-line-height6-10k",
       [] { return Page{{}, "<p style=\"font-family: C059; font-size: 96px; line-height: 6\">" + Repeat(kSentence, 145) + "</p>", {}, {}}; }},
      // Honest pages a bit past the cells budget, and a program's whole manual on one page.
      {"table-2600x4-700k", [] { return Page{{}, ParameterTable(2600), {}, {}}; }},
      {"manual-500k", [] { return Manual(500'000); }},
      // Styles as help authors write them: a line height handed down, an indent around paragraphs, letter spacing, a sheet in
      // comment marks, a sheet linked without a type, a sheet for print.
      {"css-body-line-height-150",
       [] {
         return Page{"<style>body { line-height: 150% }</style>",
                     "<h1>Planetengetriebe</h1><p>" + Repeat(kSentence, 4) + "</p><p>" + Repeat(kSentence, 4) + "</p><table border=\"1\"><tr><td>" +
                         Repeat(kSentence, 3) + "</td></tr></table>",
                     {}, {}};
       }},
      {"css-div-text-indent",
       [] { return Page{{}, "<div style=\"text-indent: 2em\"><p>" + Repeat(kSentence, 4) + "</p><p>" + Repeat(kSentence, 4) + "</p></div>", {}, {}}; }},
      {"css-h2-letter-spacing",
       [] { return Page{{}, "<h2 style=\"letter-spacing: 3px\">Planetengetriebe</h2><p>" + Repeat(kSentence, 4) + "</p>", {}, {}}; }},
      {"css-sheet-in-comment",
       [] {
         return Page{"<style><!--\np { color: #a00000; margin-left: 40px }\nh2 { border-bottom: 1px solid #99c }\n--></style>",
                     "<h2>Planetengetriebe</h2><p>" + Repeat(kSentence, 4) + "</p>", {}, {}};
       }},
      {"css-link-without-type",
       [] {
         return Page{"<link rel=\"stylesheet\" href=\"sheet.css\">", "<h2>Planetengetriebe</h2><p>" + Repeat(kSentence, 4) + "</p>",
                     {{"/html/sheet.css", "p { color: #a00000; margin-left: 40px }\n"}}, {}};
       }},
      {"css-style-media-print",
       [] {
         return Page{"<style media=\"print\">p { font-size: 48px; margin-left: 200px }</style>",
                     "<h2>Planetengetriebe</h2><p>" + Repeat(kSentence, 4) + "</p>", {}, {}};
       }},
  };
  return rows;
}

// [SECTION] One page in the window

struct Clock {
  std::chrono::steady_clock::time_point Wall = std::chrono::steady_clock::now();
  double Cpu = ProcessCpu();

  static double ProcessCpu() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
  }
  std::string operator-(const Clock& Earlier) const {
    return std::to_string(std::chrono::duration<double>(Wall - Earlier.Wall).count()) + " " + std::to_string(Cpu - Earlier.Cpu);
  }
  std::string Since() const {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - Wall).count();
    return std::to_string(wall) + " " + std::to_string(ProcessCpu() - Cpu);
  }
};

// The sanitizer's cost and budgets as far as this build has them: fields are looked for by name,
// so that the search builds against every version of them.
template <class Cost, class Budget>
std::string CostWords(const Cost& C, const Budget& B) {
  std::ostringstream out;
  double most = 0;
  std::string mostName = "none";
  auto share = [&](const char* Name, double Used, double Allowed) {
    out << Name << "=" << Used << "/" << Allowed << " ";
    if (Allowed > 0 && Used / Allowed > most) {
      most = Used / Allowed;
      mostName = Name;
    }
  };
  if constexpr (requires { double(C.Work()); double(B.Work); }) share("work", C.Work(), B.Work);
  if constexpr (requires { double(C.Nodes); double(B.Nodes); }) share("nodes", double(C.Nodes), double(B.Nodes));
  if constexpr (requires { double(C.Depth); double(B.Depth); }) share("depth", double(C.Depth), double(B.Depth));
  if constexpr (requires { double(C.Tables); double(B.Tables); }) share("tables", double(C.Tables), double(B.Tables));
  if constexpr (requires { double(C.TableColumns); double(B.TableColumns); }) share("columns", double(C.TableColumns), double(B.TableColumns));
  if constexpr (requires { double(C.TableCells); double(B.TableCells); }) share("cells", double(C.TableCells), double(B.TableCells));
  if constexpr (requires { double(C.Pictures); double(B.Pictures); }) share("pictures", double(C.Pictures), double(B.Pictures));
  if constexpr (requires { double(C.PictureFiles); double(B.PictureFiles); }) share("picturefiles", double(C.PictureFiles), double(B.PictureFiles));
  if constexpr (requires { double(C.StyleRules); }) out << "rules=" << C.StyleRules << " ";
  if constexpr (requires { double(C.StyleSheets); }) out << "sheets=" << C.StyleSheets << " ";
  if constexpr (requires { double(C.LayoutWork); }) out << "layout=" << C.LayoutWork << " ";
  if constexpr (requires { double(C.StyleSteps); }) out << "stylesteps=" << C.StyleSteps << " ";
  if constexpr (requires { double(C.StyleCharge); double(B.Work); }) share("stylecharge", kHelpWork.StyleStep * C.StyleCharge, B.Work);
  if constexpr (requires { double(C.StyleDeclarations); }) out << "declarations=" << C.StyleDeclarations << " ";
  if constexpr (requires { double(C.FallbackFonts); }) out << "fallbackfonts=" << C.FallbackFonts << " ";
  double work = 0;
  if constexpr (requires { double(C.Work()); double(B.Work); }) work = C.Work() / B.Work;
  return std::to_string(work) + " " + std::to_string(most) + " " + mostName + " " + out.str();
}

// Lets the window take its events until Done holds; for a bounded time, so a state that never
// comes does not hang the page (the parent's time limit would end it anyway). Past the first
// rounds each waits a little, as the page's verdict from the layout checker may take a second.
// Tells how many rounds it took, -1 when the state did not come.
template <class Condition>
int Settle(Condition Done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (int round = 1; std::chrono::steady_clock::now() < end; ++round) {
    QApplication::processEvents();
    if (Done()) return round;
    if (round > 2000) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// Who kept the page shown last out, if anyone: the sanitizer (the window's bounds of a page's
// structure before it) gives no verdict, the layout checker one that does not fit.
const char* RefusedBy(const HelpBrowser& Browser) {
  const std::optional<HelpLayoutVerdict>& verdict = Browser.ShownVerdict();
  if (!verdict) return Browser.ShownPage().TooLarge ? "sanitizer" : "none";
  switch (verdict->Result) {
    case HelpLayoutVerdict::Outcome::Fits: return "none";
    case HelpLayoutVerdict::Outcome::TooLarge: return "checker";
    case HelpLayoutVerdict::Outcome::NotChecked: return "unchecked";
  }
  return "unchecked";
}

// Every block laid out, not only what the window shows: Qt lays out the rest in steps later.
void LayOutInFull(HelpBrowser& Browser) {
  QTextDocument& document = *Browser.document();
  document.documentLayout()->blockBoundingRect(document.lastBlock());
  document.documentLayout()->documentSize();
  Browser.viewport()->grab();
}

// The page's files into Folder, and the help file "page.chm" that holds them.
std::string WritePage(const Page& Made, const fs::path& Folder) {
  const std::string html = Made.Html();
  test::HelpFileContents contents;
  contents.Objects = Made.Files;
  contents.Objects.push_back({kPagePath, html});
  contents.Contexts = {{kContext, std::string(kPagePath).substr(1)}};
  contents.DefaultTopic = std::string(kPagePath).substr(1);
  fs::create_directories(Folder);
  for (const auto& [path, bytes] : contents.Objects) {
    const fs::path file = Folder / path.substr(1);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  test::WriteHelpFile((Folder / "page.chm").string(), contents);
  return html;
}

// Shows the page Make builds and tells the parent, line by line on Out, what it cost: "bytes",
// "cost", "verdict", "show" and "resize" with wall and process CPU seconds.
int RunPage(const std::function<Page()>& Make, const fs::path& Folder, std::size_t MaxBytes, int FirstWidth, int SecondWidth,
            int SweepStep, bool ShowOnly, FILE* Out) {
  const Page made = Make();
  const std::string html = WritePage(made, Folder);
  std::size_t bytes = html.size();
  for (const auto& [path, data] : made.Files) bytes += data.size();
  std::fprintf(Out, "bytes %zu %zu\n", html.size(), bytes);
  std::fflush(Out);
  if (html.size() > MaxBytes) {
    std::fprintf(Out, "oversize\n");
    return 0;
  }
  constexpr int kHeight = 700;
  constexpr int kSweepUpTo = 1600;  // px, the test screen's width
  constexpr int kZoomNotches = 10;
  auto window = std::make_unique<HelpWindow>(ChmFile::Open((Folder / "page.chm").string()));
  HelpBrowser& browser = window->Browser();
  if (FirstWidth > 0) window->resize(FirstWidth, kHeight);
  const int first = window->width();
  // The cost as soon as the page is sanitized, before Qt lays it out: a page that takes longer
  // than its limit still tells what the sanitizer thought of it.
  bool costSent = false;
  auto sendCost = [&] {
    if (costSent) return;
    costSent = true;
    const HelpPage& shown = browser.ShownPage();
    std::fprintf(Out, "cost %d %s\n", shown.TooLarge ? 1 : 0, CostWords(shown.Cost, HelpPageBudget{}).c_str());
    std::fflush(Out);
  };
  // Once the show settled: who refused the page, if anyone, and what the checker said of it.
  auto sendVerdict = [&] {
    const std::optional<HelpLayoutVerdict>& verdict = browser.ShownVerdict();
    const HelpLayoutAnswer answer = verdict && verdict->Answer ? *verdict->Answer : HelpLayoutAnswer{};
    const QString why = verdict ? verdict->Why.simplified() : QString();
    // The window's show is its worker's preparation and Qt's layout, which the checker times apart.
    std::fprintf(Out, "verdict %s %.3f %f %f %f %s\n", RefusedBy(browser), answer.HeightPx, answer.PrepareSeconds + answer.ShowSeconds,
                 answer.ZoomSeconds, answer.CopySeconds, why.toStdString().c_str());
    std::fflush(Out);
  };
  std::string step;  // the one running
  // The tallest the page's layout has been, at which width and zoom notch; and the furthest past
  // the verdict on the page shown then: where the window lays a page out taller than the checker
  // did at the least width and largest zoom, a page it took may pass the height Qt cannot lay out.
  double tallest = 0, furthest = 0;
  auto measure = [&](int Notch) {
    const double height = browser.document()->size().height();
    if (height > tallest) {
      tallest = height;
      std::fprintf(Out, "tallest %.0f %d %d\n", height, window->width(), Notch);
    }
    const std::optional<HelpLayoutVerdict>& verdict = browser.ShownVerdict();
    if (verdict && verdict->Result == HelpLayoutVerdict::Outcome::Fits && verdict->Answer && verdict->Answer->HeightPx > 0)
      if (const double ratio = height / verdict->Answer->HeightPx; ratio > furthest) {
        furthest = ratio;
        std::fprintf(Out, "past %.9f %.3f %.3f %d %d %s\n", ratio, height, verdict->Answer->HeightPx, window->width(), Notch, step.c_str());
      }
    std::fflush(Out);
  };
  // Which step a page that never ends was in.
  auto starting = [&](const std::string& Step) {
    step = Step;
    std::fprintf(Out, "step %s\n", Step.c_str());
    std::fflush(Out);
  };
  QObject::connect(browser.document(), &QTextDocument::contentsChange, &browser, [&](int, int, int) { sendCost(); });
  starting("show");
  const Clock show;
  window->ShowContext(kContext);
  const Clock shownAt;
  AwaitHelpPage(browser);
  const int settled = Settle([&] {
    return window->isVisible() && !browser.Checking() && !browser.document()->isEmpty() &&
           browser.document()->pageSize().width() == browser.viewport()->width();
  });
  const Clock settledAt;
  sendVerdict();
  LayOutInFull(browser);
  // Where the time went: the page set (read, sanitized, first laid out), the window settled, the rest laid out.
  std::fprintf(Out, "show %s %d %d %s %s %s\n", show.Since().c_str(), first, settled, (shownAt - show).c_str(),
               (settledAt - shownAt).c_str(), settledAt.Since().c_str());
  sendCost();
  std::fprintf(Out, "height %.0f\n", browser.document()->size().height());
  std::fflush(Out);
  measure(0);
  if (ShowOnly) return 0;
  starting("resize to " + std::to_string(SecondWidth));
  const Clock resize;
  window->resize(SecondWidth, kHeight);
  const int resized = Settle([&] {
    return window->width() == SecondWidth && browser.document()->pageSize().width() == browser.viewport()->width();
  });
  LayOutInFull(browser);
  std::fprintf(Out, "resize %s %d %d\n", resize.Since().c_str(), SecondWidth, resized);
  std::fflush(Out);
  measure(0);
  // Every width a user may drag the window to, from its least up: where margins leave a line
  // a letter or two, Qt's layout may never end. Each step tells the slowest so far.
  double slowest = 0;
  int slowestAt = 0;
  for (int width = kMinHelpBrowserWidth; SweepStep > 0 && width <= kSweepUpTo; width += SweepStep) {
    starting("sweep at " + std::to_string(width));
    const Clock step;
    window->resize(width, kHeight);
    Settle([&] { return browser.document()->pageSize().width() == browser.viewport()->width(); });
    LayOutInFull(browser);
    measure(0);
    if (const double cpu = Clock().Cpu - step.Cpu; cpu > slowest) {
      slowest = cpu;
      slowestAt = window->width();
    }
    std::fprintf(Out, "sweep %f %d\n", slowest, slowestAt);
    std::fflush(Out);
  }
  // The window's zoom, notch by notch as Ctrl+wheel gives it, then the page opened again as Back
  // does; at the least width, where a zoomed page is tallest.
  if (SweepStep > 0) {
    starting("zoom at " + std::to_string(kMinHelpBrowserWidth));
    window->resize(kMinHelpBrowserWidth, kHeight);
    Settle([&] { return browser.document()->pageSize().width() == browser.viewport()->width(); });
    LayOutInFull(browser);
  }
  slowest = 0;
  for (int notch = 0; notch < kZoomNotches; ++notch) {
    starting("zoom notch " + std::to_string(notch + 1));
    const Clock step;
    const QPointF at(10, 10);
    QWheelEvent wheel(at, browser.viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(browser.viewport(), &wheel);
    // The page written for the new font shows once its verdict came.
    AwaitHelpPage(browser);
    LayOutInFull(browser);
    measure(notch + 1);
    slowest = std::max(slowest, Clock().Cpu - step.Cpu);
    std::fprintf(Out, "zoom %f\n", slowest);
    std::fflush(Out);
  }
  starting("reopen");
  const Clock reopen;
  browser.reload();
  AwaitHelpPage(browser);
  Settle([&] { return !browser.Checking() && !browser.document()->isEmpty(); });
  LayOutInFull(browser);
  measure(kZoomNotches);
  std::fprintf(Out, "reopen %f\n", Clock().Cpu - reopen.Cpu);
  std::fflush(Out);
  // Select all, copy, and every format read back as a paste would.
  starting("copy");
  const Clock copy;
  browser.selectAll();
  browser.copy();
  if (const QMimeData* copied = QGuiApplication::clipboard()->mimeData())
    for (const QString& format : copied->formats()) static_cast<void>(copied->data(format));
  measure(kZoomNotches);
  std::fprintf(Out, "copy %f\n", Clock().Cpu - copy.Cpu);
  std::fflush(Out);
  return 0;
}

// [SECTION] Child processes

struct Options {
  double Seconds = 600;
  std::uint64_t Seed = 1;
  fs::path Out = "helpsearch";
  std::size_t MaxBytes = kMaxHelpPageBytes;
  double Limit = 20;  // s showing a page may take, and laying it out again
  int FirstWidth = 500, SecondWidth = 1400;
  int SweepStep = 20;  // px between the widths tried after the second, 0 for none
  std::vector<std::string> Rows;  // of the known slow pages; empty for all
  std::vector<std::string> Families;  // the search takes; empty for all
  bool ShowOnly = false;  // the page shown at the first width, no more: whether the window takes it
};

struct Outcome {
  std::size_t HtmlBytes = 0, Bytes = 0;
  bool Oversize = false, TooLarge = false, TimedOut = false, Failed = false;
  std::optional<double> ShowWall, ShowCpu, ResizeWall, ResizeCpu;
  double WorkShare = 0;  // of the work budget: the sanitizer's estimate of what the page costs
  double Share = 0;      // of the budget used most
  std::string ShareName, Cost;
  double DocumentHeight = 0;
  bool Settled = false;  // the show settled and told its verdict
  // Who refused the page ("sanitizer", "checker"; empty when it showed), and the layout checker's
  // verdict on the page as first shown: px it laid it out at (0 where it said none), CPU s of its
  // steps, and what kept the page out.
  std::string RefusedBy;
  double VerdictPx = 0, VerdictShow = 0, VerdictZoom = 0, VerdictCopy = 0;
  std::string Why;
  // px: the tallest layout seen and at which width and zoom notch.
  double Tallest = 0;
  int TallestWidth = 0, TallestNotch = 0;
  // The layout furthest past the verdict on the page shown then (laid out / verdict px), in which
  // step, at which width and zoom notch; 0 where no page was shown.
  double PastRatio = 0, PastPx = 0, PastVerdictPx = 0;
  int PastWidth = 0, PastNotch = 0;
  std::string PastStep;
  double PeakMb = 0;
  double Elapsed = 0;  // s, the whole child
  int ShowRounds = 0, ResizeRounds = 0;  // of events until the window settled, -1 when it did not
  std::string Phases;  // of showing, wall s: setting the page / settling / laying out the rest
  // CPU s of the slowest width of the sweep and where, of the slowest zoom notch, of opening the
  // page again after the zoom, of copying it; and how many of those steps came.
  std::optional<double> SweepCpu, ZoomCpu, ReopenCpu, CopyCpu;
  int SweepWidth = 0;
  int Steps = 0;
  std::string Step;  // the last begun

  // The window laid the page out taller than its checker did, past rounding.
  bool TallerThanVerdict() const { return PastRatio > 1 + 1e-6; }

  // The slower of showing and laying out again, a timed-out page at least its limit.
  double Slowest(double Limit) const {
    const double steps = std::max({ShowWall.value_or(0), ResizeWall.value_or(0), SweepCpu.value_or(0), ZoomCpu.value_or(0),
                                   ReopenCpu.value_or(0), CopyCpu.value_or(0)});
    return TimedOut ? std::max(Limit, steps) : steps;
  }
};

double Read(std::istream& In) {
  double value = 0;
  In >> value;
  return value;
}

void ReadLine(const std::string& Line, Outcome& Result) {
  std::istringstream in(Line);
  std::string word;
  in >> word;
  if (word == "bytes") in >> Result.HtmlBytes >> Result.Bytes;
  if (word == "oversize") Result.Oversize = true;
  if (word == "height") in >> Result.DocumentHeight;
  if (word == "verdict") {
    in >> Result.RefusedBy >> Result.VerdictPx >> Result.VerdictShow >> Result.VerdictZoom >> Result.VerdictCopy;
    std::getline(in >> std::ws, Result.Why);
    Result.Settled = true;
    if (Result.RefusedBy == "none") Result.RefusedBy.clear();
    Result.TooLarge = Result.RefusedBy == "sanitizer" || Result.RefusedBy == "checker";
    // No checker could be started: the page says nothing of the window.
    if (Result.RefusedBy == "unchecked") Result.Failed = true;
  }
  if (word == "past") {
    in >> Result.PastRatio >> Result.PastPx >> Result.PastVerdictPx >> Result.PastWidth >> Result.PastNotch;
    std::getline(in >> std::ws, Result.PastStep);
  }
  if (word == "step") std::getline(in >> std::ws, Result.Step);
  if (word == "tallest") in >> Result.Tallest >> Result.TallestWidth >> Result.TallestNotch;
  if (word == "show") {
    double wall = 0, cpu = 0, set = 0, setCpu = 0, settle = 0, settleCpu = 0, rest = 0, restCpu = 0;
    int width = 0;
    in >> wall >> cpu >> width >> Result.ShowRounds >> set >> setCpu >> settle >> settleCpu >> rest >> restCpu;
    Result.ShowWall = wall;
    Result.ShowCpu = cpu;
    std::ostringstream phases;
    phases.precision(3);
    phases << std::fixed << set << "/" << settle << "/" << rest;
    Result.Phases = phases.str();
  }
  if (word == "resize") {
    double wall = 0, cpu = 0;
    int width = 0;
    in >> wall >> cpu >> width >> Result.ResizeRounds;
    Result.ResizeWall = wall;
    Result.ResizeCpu = cpu;
  }
  if (word == "sweep") Result.SweepCpu = Read(in), in >> Result.SweepWidth;
  if (word == "zoom") Result.ZoomCpu = Read(in);
  if (word == "reopen") Result.ReopenCpu = Read(in);
  if (word == "copy") Result.CopyCpu = Read(in);
  if (word == "sweep" || word == "zoom" || word == "reopen" || word == "copy") ++Result.Steps;
  if (word == "cost") {
    int tooLarge = 0;
    in >> tooLarge >> Result.WorkShare >> Result.Share >> Result.ShareName;
    // Before its verdict a page waits as shown.
    if (!Result.Settled) Result.TooLarge = tooLarge != 0;
    std::getline(in, Result.Cost);
  }
}

// Runs Make's page in a child process, ending it after Limit seconds.
Outcome InChild(const std::function<Page()>& Make, const fs::path& Folder, const Options& Given) {
  Outcome failed;
  failed.Failed = true;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return failed;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return failed;
  if (child == 0) {
    close(pipeEnds[0]);
    FILE* out = fdopen(pipeEnds[1], "w");
    int argc = 1;
    char name[] = "tavrix_bench_helpsearch";
    char* argv[] = {name, nullptr};
    int code = 3;
    // The child never returns into the parent's loop, whatever goes wrong in it.
    try {
      // Thousands of pages would repeat the offscreen platform's notes.
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
      QApplication app(argc, argv);
      code = RunPage(Make, Folder, Given.MaxBytes, Given.FirstWidth, Given.SecondWidth, Given.SweepStep, Given.ShowOnly, out);
    } catch (const std::exception& Error) {
      std::fprintf(out, "error %s\n", Error.what());
    }
    std::fclose(out);
    _exit(code);  // the window's teardown does not count
  }
  close(pipeEnds[1]);
  Outcome result;
  std::string pending;
  // Making the page does not count.
  auto deadline = start + std::chrono::duration<double>(Given.Limit);
  bool made = false, shownSeen = false;
  int steps = 0;
  while (true) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      result.TimedOut = true;
      kill(child, SIGKILL);
      break;
    }
    pollfd wait{pipeEnds[0], POLLIN, 0};
    if (poll(&wait, 1, int(std::ceil(left * 1000))) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, std::size_t(n));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) ReadLine(pending.substr(0, end), result);
    // Showing, laying out again and each step after have the limit.
    if ((!made && result.Bytes > 0) || (!shownSeen && result.ShowWall) || result.Steps > steps) {
      made = true;
      shownSeen = bool(result.ShowWall);
      steps = result.Steps;
      deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(Given.Limit);
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  result.PeakMb = double(usage.ru_maxrss) / 1024;
  result.Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const bool finished = Given.ShowOnly ? result.TooLarge || result.ShowWall : bool(result.CopyCpu);
  if (!result.TimedOut && !result.Oversize && (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !finished)) result.Failed = true;
  return result;
}

std::string Seconds(std::optional<double> Value, bool TimedOut, double Limit) {
  if (Value) return std::to_string(*Value).substr(0, std::to_string(*Value).find('.') + 4);
  return TimedOut ? ">" + Num(Limit) : "-";
}

std::string Ratio(double Value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", Value);
  return text;
}

// Whether the window showed the page, or who refused it.
std::string Showing(const Outcome& Result) {
  if (Result.RefusedBy == "unchecked") return "not-checked";
  if (!Result.TooLarge) return "shown";
  return Result.RefusedBy.empty() ? "too-large" : "too-large:" + Result.RefusedBy;
}

// The step whose layout went furthest past the verdict on the page shown then.
std::string Furthest(const Outcome& Result) {
  if (Result.PastRatio <= 0) return "-";
  // To the hundredth: a layout a fraction of a pixel taller is taller.
  char heights[64];
  std::snprintf(heights, sizeof heights, ":%.2f/%.2f", Result.PastPx, Result.PastVerdictPx);
  return Result.PastStep + "@" + std::to_string(Result.PastWidth) + "/" + std::to_string(Result.PastNotch) + heights;
}

// One line a page: what it is, what it took.
std::string Report(const std::string& What, const Outcome& Result, const Options& Given) {
  std::ostringstream out;
  out << What << "\t" << Result.HtmlBytes << "\t" << Result.Bytes << "\t";
  if (Result.Oversize) return out.str() + "over --max-bytes";
  if (Result.Failed) out << "FAILED ";
  out << Showing(Result) << "\t" << Seconds(Result.ShowWall, Result.TimedOut, Given.Limit) << "\t"
      << Seconds(Result.ShowCpu, false, Given.Limit) << "\t"
      << Seconds(Result.ResizeWall, Result.TimedOut && Result.ShowWall, Given.Limit) << "\t"
      << Seconds(Result.ResizeCpu, false, Given.Limit) << "\t" << Result.WorkShare << "\t" << Result.Share << " " << Result.ShareName << "\t"
      << std::llround(Result.PeakMb) << "\t" << std::llround(Result.DocumentHeight) << "\t" << Result.Phases << "\t"
      << Result.ShowRounds << "/" << Result.ResizeRounds << "\t" << Seconds(Result.SweepCpu, Result.TimedOut, Given.Limit) << "@"
      << Result.SweepWidth << "\t" << Seconds(Result.ZoomCpu, Result.TimedOut, Given.Limit) << "\t"
      << Seconds(Result.ReopenCpu, Result.TimedOut, Given.Limit) << "\t" << Seconds(Result.CopyCpu, Result.TimedOut, Given.Limit) << "\t"
      << std::llround(Result.Tallest) << "@" << Result.TallestWidth << "/" << Result.TallestNotch << "\t" << std::llround(Result.VerdictPx)
      << "\t" << Ratio(Result.VerdictShow) << "/" << Ratio(Result.VerdictZoom) << "/" << Ratio(Result.VerdictCopy) << "\t"
      << Ratio(Result.PastRatio) << "\t" << Furthest(Result) << "\t" << (Result.Why.empty() ? "-" : Result.Why) << "\t" << Result.Cost;
  return out.str();
}

const char* kHeader = "page\thtml-bytes\tall-bytes\tshown\tshow-s\tshow-cpu-s\tresize-s\tresize-cpu-s\twork-share\tmost-share\tpeak-MB\tdoc-height-px\tshow-phases-s\tsettle-rounds\tsweep-cpu-s@px\tzoom-notch-cpu-s\treopen-cpu-s\tcopy-cpu-s\ttallest-px@width/notch\tverdict-px\tverdict-show/zoom/copy-cpu-s\theight-ratio\tfurthest-step@width/notch:px/verdict-px\tverdict-why\tcost";

// [SECTION] The search

// The time a page would take at its whole work budget, by the sanitizer's estimate of its work
// (of the budget it uses most where this build has no work budget); a page under 1 % of it is
// ranked as 1 %, so that a small page is not ranked by the window's fixed costs.
double PerBudget(const Outcome& Result, double Limit) {
  const double share = Result.WorkShare > 0 ? Result.WorkShare : Result.Share;
  return Result.Slowest(Limit) / std::max(share, 0.01);
}

struct Worst {
  std::string What;
  double Value = -1;
  Outcome Result;
};

// Of pages equally slow (those ended at the limit), the smaller is kept.
void Keep(Worst& Best, const std::string& What, double Value, const Outcome& Result, const fs::path& From, const fs::path& To) {
  if (Value < Best.Value || (Value == Best.Value && Result.HtmlBytes >= Best.Result.HtmlBytes)) return;
  Best = {What, Value, Result};
  std::error_code ignored;
  fs::remove_all(To, ignored);
  fs::copy(From, To, fs::copy_options::recursive, ignored);
  std::ofstream(To / "page.txt") << What << "\n" << kHeader << "\n" << Report(What, Result, {}) << "\n";
}

std::uint64_t PageSeed(std::uint64_t Seed, std::size_t Index) { return Seed * 1'000'003ULL + Index * 7919ULL + 1; }

std::function<Page()> FamilyPage(const Family& Of, double Size, std::uint64_t Seed) {
  return [&Of, Size, Seed] {
    Rng r(Seed);
    return Of.Make(r, Size);
  };
}

const Family* FindFamily(const std::string& Name) {
  for (const Family& family : Families())
    if (Name == family.Name) return &family;
  return nullptr;
}

int Usage();

// Qt's layout of a page never ends past this height (QFIXED_MAX).
constexpr double kQtLayoutCliffPx = 8'388'607;

// A page the window laid out taller than its verdict, to be grown: the same seed at the largest
// size the window still takes, where its layout may pass Qt's limit.
struct Tall {
  std::size_t Family = 0;
  double Size = 0;
  std::uint64_t Seed = 0;
  double Ratio = 0, VerdictPx = 0;
  std::size_t Bytes = 0;
};

// px: a zoomed line or two make the ratio of a page of a few screens; only a taller page tells
// how the height grows with the page.
constexpr double kGrowFromPx = 5000;
// The most turns a family takes for its pages' heights, against a family whose pages keep within
// their verdicts; it takes them all once its pages went as far past as the room between the
// checker's bound and Qt's limit.
constexpr double kSteerWeight = 4;
constexpr double kFullSteerPast = kQtLayoutCliffPx / kMaxHelpPageHeightPx - 1;
// A family's page is grown again only when it went this much further past its verdict than the
// last one grown.
constexpr double kGrowAgainFactor = 1.25;
// CPU s past which a step of a page is listed: about what the window may take for any.
constexpr double kLongStepCpu = 1;
// Sizes of the same seed tried while growing, and how close the largest taken is sought.
constexpr int kMaxGrowSteps = 24;
constexpr double kGrowPrecision = 1.05;

int Search(const Options& Given) {
  fs::create_directories(Given.Out);
  std::ofstream log(Given.Out / "search.tsv");
  const std::string header = kHeader;
  std::cout << header << std::endl;
  log << header << std::endl;
  const auto& families = Families();
  std::vector<int> level(families.size(), 0);
  std::map<std::string, double> slowestOf;  // by family
  Worst slowest, perBudget;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  std::size_t pages = 0, shown = 0, grown = 0;
  std::vector<std::string> timedOut;  // when into the search, which page
  std::vector<std::string> longSteps;  // pages with a step past kLongStepCpu
  std::vector<std::string> pastVerdict;  // pages laid out taller than their verdicts, and where
  std::map<std::size_t, Tall> tallest;  // by family, not grown yet
  std::map<std::size_t, double> grownRatio;  // by family, the ratio of the last page grown
  std::set<std::size_t> fixedSize;  // families whose pages do not grow with the size
  Worst tallestRatio;
  std::vector<std::size_t> taken;
  for (std::size_t f = 0; f < families.size(); ++f)
    if (Given.Families.empty() || std::find(Given.Families.begin(), Given.Families.end(), families[f].Name) != Given.Families.end())
      taken.push_back(f);
  // The mix twice as often as any one family, and the edges, whose pages are where the verdict at
  // the least width is to be tried.
  if (Given.Families.empty()) {
    taken.push_back(families.size() - 1);
    taken.push_back(std::size_t(FindFamily("edges") - families.data()));
  }
  if (taken.empty()) return Usage();
  std::size_t folders = 0;
  // One page in a child, its line written and the worst pages kept; Tag marks the pages of growing.
  auto run = [&](std::size_t F, double Size, std::uint64_t Seed, bool ShowOnly, const std::string& Tag) {
    const Family& family = families[F];
    const std::string what = Tag + std::string(family.Name) + " " + Num(Size) + " " + std::to_string(Seed);
    const fs::path folder = Given.Out / ("page-" + std::to_string(folders++));
    Options given = Given;
    given.ShowOnly = ShowOnly;
    const Outcome result = InChild(FamilyPage(family, Size, Seed), folder, given);
    ++pages;
    const std::string line = Report(what, result, given);
    std::cout << line << std::endl;
    log << line << std::endl;
    if (result.TimedOut) timedOut.push_back(Num(elapsed()) + " s: " + what + ", in " + result.Step);
    if (const double most = std::max({result.ShowCpu.value_or(0), result.ResizeCpu.value_or(0), result.SweepCpu.value_or(0),
                                      result.ZoomCpu.value_or(0), result.ReopenCpu.value_or(0), result.CopyCpu.value_or(0)});
        most > kLongStepCpu)
      longSteps.push_back(what + " (" + Ratio(most) + " s)");
    if (result.TallerThanVerdict()) pastVerdict.push_back(what + " (" + Ratio(result.PastRatio) + "), in " + Furthest(result));
    if (!result.Oversize && !result.TooLarge && (result.ShowWall || result.TimedOut)) {
      ++shown;
      slowestOf[family.Name] = std::max(slowestOf[family.Name], result.Slowest(Given.Limit));
      Keep(slowest, what, result.Slowest(Given.Limit), result, folder, Given.Out / "worst-time");
      if (result.Slowest(Given.Limit) >= 0.1)
        Keep(perBudget, what, PerBudget(result, Given.Limit), result, folder, Given.Out / "worst-per-budget");
      if (!ShowOnly) Keep(tallestRatio, what, result.PastRatio, result, folder, Given.Out / "worst-height-ratio");
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
  };
  auto accepted = [](const Outcome& Result) { return !Result.Oversize && !Result.TooLarge && !Result.Failed; };
  // Up from Page's size in steps of two while the sanitizer and the layout checker take the page
  // and Qt shows it, then halving the gap to the first size refused; there all the steps. A page
  // that times out on the way ends the growing: it is what was sought.
  auto grow = [&](const Tall& Page) {
    ++grown;
    grownRatio[Page.Family] = Page.Ratio;
    double low = Page.Size, high = 0, verdict = Page.VerdictPx;
    std::size_t bytes = Page.Bytes;
    for (int step = 0; step < kMaxGrowSteps && elapsed() < Given.Seconds; ++step) {
      const double size = high > 0 ? std::sqrt(low * high) : 2 * low;
      if (high > 0 && (high / low < kGrowPrecision || Count(size) == Count(low) || Count(size) == Count(high))) break;
      const Outcome result = run(Page.Family, size, Page.Seed, true, "grow ");
      if (result.TimedOut) return;
      if (!accepted(result)) {
        high = size;
        continue;
      }
      // A family whose pages stop growing with the size (a picture's side is clamped) has none larger.
      if (high == 0 && result.Bytes <= bytes) {
        fixedSize.insert(Page.Family);
        break;
      }
      low = size;
      verdict = result.VerdictPx;
      bytes = result.Bytes;
    }
    // All the steps are worth their time only where the page may come near Qt's limit.
    if (elapsed() < Given.Seconds && Page.Ratio * verdict >= kQtLayoutCliffPx / 2) run(Page.Family, low, Page.Seed, false, "grown ");
  };
  // Turns by weight, in the smoothest order: a family whose pages went further past their verdicts
  // takes more of them, up to kSteerWeight times as many.
  std::vector<double> credit(taken.size(), 0);
  std::map<std::size_t, double> familyPast;  // by family, the most its pages went past their verdicts
  auto weight = [&](std::size_t F) {
    return fixedSize.count(F) ? 1.0 : 1 + (kSteerWeight - 1) * std::min(1.0, familyPast[F] / kFullSteerPast);
  };
  for (std::size_t index = 0;; ++index) {
    if (elapsed() > Given.Seconds) break;
    double total = 0;
    for (std::size_t k = 0; k < taken.size(); ++k) {
      credit[k] += weight(taken[k]);
      total += weight(taken[k]);
    }
    const std::size_t turn = std::size_t(std::max_element(credit.begin(), credit.end()) - credit.begin());
    credit[turn] -= total;
    const std::size_t f = taken[turn];
    const Family& family = families[f];
    const double size = family.FirstSize * std::pow(1.5, level[f]);
    const std::uint64_t seed = PageSeed(Given.Seed, index);
    const Outcome result = run(f, size, seed, false, "");
    // Up while pages show, down again past the budgets: the search stays where pages are costliest.
    if (result.Oversize || result.TooLarge || result.Failed)
      level[f] = std::max(0, level[f] - 1);
    else if (!result.TimedOut)
      ++level[f];
    // The page whose layout went furthest past its verdict is grown to the largest size taken.
    const double ratio = result.PastRatio;
    if (result.Tallest >= kGrowFromPx) familyPast[f] = std::max(familyPast[f], ratio - 1);
    const auto before = tallest.find(f);
    if (accepted(result) && !result.TimedOut && !fixedSize.count(f) && result.Tallest >= kGrowFromPx && result.TallerThanVerdict() &&
        ratio - 1 > kGrowAgainFactor * std::max(0.0, grownRatio[f] - 1) && (before == tallest.end() || ratio > before->second.Ratio))
      tallest[f] = {f, size, seed, ratio, result.VerdictPx, result.Bytes};
    const auto next = std::max_element(tallest.begin(), tallest.end(), [](const auto& A, const auto& B) { return A.second.Ratio < B.second.Ratio; });
    if (next != tallest.end()) {
      const Tall page = next->second;
      tallest.erase(next);
      grow(page);
    }
  }
  std::ostringstream summary;
  summary << "\npages " << pages << ", shown " << shown << ", grown " << grown << ", seed " << Given.Seed << ", " << Given.Seconds << " s\n";
  summary << "slowest page per family (s, show or resize):\n";
  for (const auto& [name, seconds] : slowestOf) summary << "  " << name << "\t" << seconds << "\n";
  summary << "timed out (" << timedOut.size() << "):\n";
  for (const std::string& page : timedOut) summary << "  " << page << "\n";
  summary << "a step over " << kLongStepCpu << " s of CPU (" << longSteps.size() << "):\n";
  for (const std::string& page : longSteps) summary << "  " << page << "\n";
  summary << "laid out taller than its verdict (" << pastVerdict.size() << "):\n";
  for (const std::string& page : pastVerdict) summary << "  " << page << "\n";
  summary << "slowest page: " << slowest.What << "\n  " << Report(slowest.What, slowest.Result, Given) << "\n";
  summary << "slowest per whole budget (" << perBudget.Value << " s): " << perBudget.What << "\n  "
          << Report(perBudget.What, perBudget.Result, Given) << "\n";
  summary << "furthest past its verdict (" << Ratio(tallestRatio.Value) << "): " << tallestRatio.What << "\n  "
          << Report(tallestRatio.What, tallestRatio.Result, Given) << "\n";
  summary << "written: " << (Given.Out / "worst-time").string() << ", " << (Given.Out / "worst-per-budget").string() << " and "
          << (Given.Out / "worst-height-ratio").string() << " (page.htm, page.chm, again with --one FAMILY SIZE SEED, without \"grow\" or \"grown\")\n";
  std::cout << summary.str();
  log << summary.str();
  return 0;
}

int KnownPages(const Options& Given) {
  fs::create_directories(Given.Out);
  std::ofstream log(Given.Out / "known-pages.tsv");
  {
    // The SVG page shows what the machine's image plugins make of it.
    int argc = 1;
    char name[] = "tavrix_bench_helpsearch";
    char* argv[] = {name, nullptr};
    const pid_t child = fork();
    if (child == 0) {
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
      QGuiApplication app(argc, argv);
      std::printf("image formats Qt reads here:");
      for (const QByteArray& format : QImageReader::supportedImageFormats()) std::printf(" %s", format.constData());
      std::printf("\n");
      std::fflush(stdout);
      _exit(0);
    }
    waitpid(child, nullptr, 0);
  }
  const std::string header = kHeader;
  std::cout << header << std::endl;
  log << header << std::endl;
  int number = 0;
  for (const KnownPageRow& row : KnownPageRows()) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d-", ++number);
    if (!Given.Rows.empty() && std::find(Given.Rows.begin(), Given.Rows.end(), row.Name) == Given.Rows.end()) continue;
    const fs::path folder = Given.Out / (prefix + std::string(row.Name));
    fs::remove_all(folder);
    const Outcome result = InChild(row.Make, folder, Given);
    const std::string line = Report(row.Name, result, Given);
    std::cout << line << std::endl;
    log << line << std::endl;
  }
  std::cout << "each page: " << (Given.Out / "NN-row/page.chm").string() << ", context " << kContext << std::endl;
  return 0;
}

// [SECTION] Main

int Usage() {
  std::cerr << "usage: tavrix_bench_helpsearch [--seconds N] [--seed S] [--out DIR] [--max-bytes B] [--limit S] [--widths A,B] [--sweep-step PX] [--families A,B]\n"
               "       tavrix_bench_helpsearch --one FAMILY SIZE SEED [options]\n"
               "       tavrix_bench_helpsearch --page DIR [options]    DIR/html/page.htm and the files beside it\n"
               "       tavrix_bench_helpsearch --known-pages [ROW...] [--out DIR] [--limit S] [--widths A,B] [--sweep-step PX]\n"
               "families:";
  for (const Family& family : Families()) std::cerr << " " << family.Name;
  std::cerr << "\nknown slow pages:";
  for (const KnownPageRow& row : KnownPageRows()) std::cerr << " " << row.Name;
  std::cerr << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Options given;
  bool knownPages = false, widthsGiven = false, limitGiven = false;
  std::vector<std::string> one;
  std::string pageFolder;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    auto next = [&]() -> std::optional<std::string> {
      if (k + 1 >= argc) return std::nullopt;
      return std::string(argv[++k]);
    };
    std::optional<std::string> value;
    if (arg == "--known-pages") {
      knownPages = true;
      // Rows by name may follow.
      while (k + 1 < argc && argv[k + 1][0] != '-') given.Rows.push_back(argv[++k]);
    } else if (arg == "--one") {
      for (int n = 0; n < 3; ++n)
        if (auto word = next()) one.push_back(*word);
      if (one.size() != 3) return Usage();
    } else if (arg == "--page" && (value = next())) {
      pageFolder = *value;
    } else if (arg == "--families" && (value = next())) {
      std::istringstream names(*value);
      for (std::string name; std::getline(names, name, ',');) given.Families.push_back(name);
    } else if (arg == "--seconds" && (value = next())) {
      given.Seconds = std::atof(value->c_str());
    } else if (arg == "--seed" && (value = next())) {
      given.Seed = std::strtoull(value->c_str(), nullptr, 10);
    } else if (arg == "--out" && (value = next())) {
      given.Out = *value;
    } else if (arg == "--max-bytes" && (value = next())) {
      given.MaxBytes = std::strtoull(value->c_str(), nullptr, 10);
    } else if (arg == "--limit" && (value = next())) {
      given.Limit = std::atof(value->c_str());
      limitGiven = true;
    } else if (arg == "--sweep-step" && (value = next())) {
      given.SweepStep = std::max(0, std::atoi(value->c_str()));
    } else if (arg == "--widths" && (value = next())) {
      if (std::sscanf(value->c_str(), "%d,%d", &given.FirstWidth, &given.SecondWidth) != 2) return Usage();
      widthsGiven = true;
    } else {
      return Usage();
    }
  }
  if (knownPages) {
    // As tools/help_window_picture shows a page: at the window's own size first.
    if (!widthsGiven) given.FirstWidth = 0;
    if (!limitGiven) given.Limit = 150;
    return KnownPages(given);
  }
  if (!pageFolder.empty()) {
    // A page written before, changed by hand perhaps: every file under the folder, the page at html/page.htm.
    Page page;
    for (const auto& entry : fs::recursive_directory_iterator(pageFolder)) {
      if (!entry.is_regular_file() || entry.path().filename() == "page.chm") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::string path = "/" + fs::relative(entry.path(), pageFolder).generic_string();
      if (path == kPagePath)
        page.Raw = bytes;
      else
        page.Files.push_back({path, bytes});
    }
    if (page.Raw.empty()) return Usage();
    fs::create_directories(given.Out);
    const Outcome result = InChild([page] { return page; }, given.Out / "page", given);
    std::cout << kHeader << "\n" << Report(pageFolder, result, given) << std::endl;
    return 0;
  }
  if (!one.empty()) {
    const Family* family = FindFamily(one[0]);
    if (!family) return Usage();
    const std::string what = one[0] + " " + one[1] + " " + one[2];
    fs::create_directories(given.Out);
    const Outcome result = InChild(FamilyPage(*family, std::atof(one[1].c_str()), std::strtoull(one[2].c_str(), nullptr, 10)),
                                   given.Out / "one", given);
    std::cout << kHeader << "\n" << Report(what, result, given) << std::endl;
    return 0;
  }
  return Search(given);
}
