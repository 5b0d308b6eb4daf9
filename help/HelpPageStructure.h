// What Qt's text layout pays for by a help page's shape rather than its size, and the bounds the
// sanitizer keeps it to: distinct anchor names (Qt files every one in a text format of its own
// and compares it with all the others), marks stacked on one letter, the times Qt lays out what
// a table cell holds, and the lines text can take at the narrowest width the window allows.
#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <unordered_set>

namespace tavrix {

inline constexpr std::size_t kMaxHelpAnchorNames = 1'000;  // distinct anchor names and ids a page keeps
// Combining marks after one base character, as Unicode's stream-safe text format keeps them.
inline constexpr int kMaxHelpCombiningMarks = 30;

// Anchor names and ids in the order they come; past kMaxHelpAnchorNames distinct ones, new names
// are left out.
class HelpAnchorNames {
 public:
  bool Keep(const QString& Name);

 private:
  std::unordered_set<QString> Kept;
};

// Text with at most kMaxHelpCombiningMarks characters of a non-zero combining class in a row; the
// count goes on from one piece of text to the next.
class HelpCombiningMarks {
 public:
  QString Kept(QStringView Text);

 private:
  int Marks = 0;
};

// Tables inside one another, counted from the outermost to the innermost through a table, up to
// which its cells may span rows: as deep as help authors nest them. Past it they span one row.
inline constexpr int kMaxHelpRowSpanTableDepth = 3;

// How often Qt lays out what a cell spanning RowSpan rows holds, for every time it lays out the
// table: once for each row the cell spans while it sizes the columns, and once more in place.
inline double HelpCellLayouts(int RowSpan) { return double(RowSpan) + 1; }

// The characters, blanks counted, that every line at least LineWidthPx wide holds in a font of
// FontPx: a character is taken as at most two em wide, and breaking at word boundaries as filling
// each line at least half. 1 where only one character a line is sure, as on lines of any width.
double HelpCharactersPerLine(double LineWidthPx, double FontPx);

}  // namespace tavrix
