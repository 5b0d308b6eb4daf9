// What Qt's text layout pays for by a help page's shape rather than its size, and the bounds the
// sanitizer keeps it to: distinct anchor names (Qt files every one in a text format of its own
// and compares it with all the others), marks stacked on one letter, runs without a place to
// break, lines Qt does not wrap, runs of their own within a paragraph, the times Qt lays out what
// a table cell holds, and the lines text can take at the narrowest width the window allows.
#pragma once

#include <QChar>
#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include "help/HelpStyleSheet.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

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

// Text with at most kMaxHelpCombiningMarks visible marks or characters of a non-zero combining
// class in a row; the count goes on from one piece of text to the next.
class HelpCombiningMarks {
 public:
  QString Kept(QStringView Text);

 private:
  int Marks = 0;
};

// Text with a place to break at least every kMaxHelpWordLength characters and the marks on the
// last, places to break found as Qt's layout finds them by Unicode's line breaking, where no-break
// spaces and joiners glue words into one run and Korean breaks only at blanks; the run goes on
// from one piece of text to the next until Break.
class HelpWordBreaks {
 public:
  QString Kept(QStringView Text);
  void Break() { Run.clear(); }

 private:
  QString Run;  // since the last place to break, blanks folded as Qt folds them
};

// The widest a line Qt lays out without wrapping may be, every character taken at two em and tabs
// at Qt's tab stops; past it Qt pays for the width again on every layout.
inline constexpr double kMaxHelpLinePx = 32'768;
inline constexpr double kHelpTabStopPx = 80;  // QTextOption's

// How wide the line is that text Qt lays out in Lines adds to; the line goes on from one piece
// of text to the next until Break.
class HelpLineWidth {
 public:
  // Whether a line break goes before C for the line to stay within kMaxHelpLinePx.
  bool BreakBefore(QChar C, StyleLines Lines, double FontPx);
  void Break() {
    Px = 0;
    Blank = false;
  }

 private:
  double Px = 0;
  bool Blank = false;  // the last character was a blank Qt folds into the next
};

// The character that begins at At, a pair of surrogates read as one.
char32_t HelpCodeAt(QStringView Text, qsizetype At);

// Whether Code is a combining mark, which Qt shapes onto the character before it.
bool HelpIsMark(char32_t Code);

// Tables inside one another, counted from the outermost to the innermost through a table, up to
// which its cells may span rows: as deep as help authors nest them. Past it they span one row.
inline constexpr int kMaxHelpRowSpanTableDepth = 3;

}  // namespace tavrix
