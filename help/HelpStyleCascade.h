// The style sheets of a help page resolved as CSS resolves them, so that every element can be
// handed to Qt with its declarations in style attributes and no sheet at all: the sheets read when
// Qt meets the element, its rules matched by a greedy reading of selectors as Qt's, all sheets the
// author's, weighed by importance, specificity and place in the page's source, and of the inherited
// properties those Qt does not take over from the parent itself handed down as CSS computes them at
// the font the page is shown in: a length, a line height's percentage as one, a plain number as is.
// Every test and step of matching is counted, so that a page pays for what styling it costs.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "help/HelpPageReader.h"
#include "help/HelpStyleSheet.h"

namespace tavrix {

struct CascadeSheet {
  const StyleSheetText* Sheet;
  int After;      // the element after which Qt has read the sheet
  int Depth = 0;  // 0 for a sheet a link or style element gives, 1 for one that sheet imports, ...
};

struct CascadeStyle {
  std::vector<QString> Text;       // declarations for the style attribute written before the element's own
  std::vector<QString> Important;  // important ones, for the attribute written after them
  StyleBound Bound;                // of the rules that apply to the element itself
};

// A value's length in px as a 96 dpi screen shows it, em and ex of a font of FontPx; nothing for a
// percentage, a plain number or a word.
std::optional<double> StyleLengthPx(QStringView Value, double FontPx);
// The same, a plain 0 included, which CSS takes for a length of 0 wherever a length goes.
std::optional<double> ComputedLengthPx(QStringView Value, double FontPx);

// A declaration an element makes or is handed, its lengths as px of its font of FontPx as CSS
// computes them, where Qt reads px alone (and a plain 0 not at all): margins, paddings, indents,
// and a line height, whatever it was given in, with the type of line Qt keeps it by: fixed where
// the font's own lines, NaturalLinePx high, are taller, else at least its height. Percentages of
// margins, paddings and indents are of WidthPx, where it is given; OfWidth is set where one was.
std::vector<QString> OwnLengths(const QString& Declaration, double FontPx, double NaturalLinePx, double WidthPx = 0,
                                bool* OfWidth = nullptr);
// A length in px of a 96 dpi screen at an element's font of FontPx, as the cascade computes what
// it hands down; nothing for a percentage or a plain number.
std::optional<double> CascadeLengthPx(const StyleNumber& Length, double FontPx);

class HelpStyleCascade {
 public:
  // Sheets in the order Qt reads them, which is the order of After, each followed by the sheets it
  // imports.
  HelpStyleCascade(const HelpPageTree& Tree, std::vector<CascadeSheet> Sheets, double MaxSteps);

  // What the sheets and the parent give Node, written so that Qt applying it after its own
  // defaults and what it takes over from the parent comes out as CSS. Declared: the declarations
  // of the properties handed down in Node's style attributes, in their order.
  CascadeStyle Resolve(int Node, std::vector<QString> Declared);
  // The size in px of Node's font as the page is shown, which what Node hands down is computed
  // from: told once Node is resolved, before anything inside it is.
  void FontOf(int Node, double FontPx);

  double Steps = 0;  // selector parts tested, elements stepped to, rules looked up and sorted, declarations handed down
  // The most resolving every element can take in steps, reckoned from the rules and the page's
  // elements before any of it is done; past MaxSteps nothing is matched at all.
  double Charged = 0;
  bool Stopped() const { return Steps > MaxSteps || Charged > MaxSteps; }

 private:
  struct Entry {
    const StyleSelector* Selector;
    const StyleRuleText* Rule;
    int Sheet;                   // in Sheets
    std::uint32_t Specificity;
    std::uint64_t Order;         // in the page's source: the sheet's place, then the rule's in it
    std::vector<int> Compounds;  // of the selector, as the same compounds are numbered throughout
  };
  struct NodeCache {
    int State = -1;             // sheets read when Matched was found
    std::vector<int> Matched;   // entries, in the order CSS applies them
    int ChainState = -1;
    std::vector<QString> Chain;  // what the element hands down, one computed value a property
    std::vector<QString> Declared;  // by its style attributes, as Resolve was told
    double FontPx = 0;
  };

  void Index(const StyleSheetText& Sheet, int SheetIndex, std::uint64_t SheetPlace);
  double Charge() const;
  std::vector<double> EntrySteps(double Words, double ClassWords) const;
  double WalkSteps(const std::vector<double>& Candidates, double Deepest, double Longest, double Parents, double Previous,
                   double Words, double ClassWords) const;
  void Add(const StyleSelector& Selector, const StyleRuleText& Rule, int SheetIndex, std::uint64_t Place);
  int StateOf(int Node) const;
  const std::vector<int>& Matched(int Node, int State);
  bool Matches(const Entry& Rule, int Node);
  // The nearest element from Start on, up its ancestors or back over its siblings, that
  // Compound matches; 0 for none. Remembered, so that every element is tested once a compound.
  int Nearest(int Compound, int Start, bool Up);
  bool CompoundMatches(const StyleCompound& Compound, int Node);
  bool PseudosMatch(const StyleCompound& Compound, int Node) const;
  const NodeCache& Chain(int Node, int State);

  const HelpPageTree& Tree;
  std::vector<CascadeSheet> Sheets;
  double MaxSteps;
  std::vector<Entry> Entries;
  std::unordered_map<QString, std::vector<int>> ById, ByTag, ByClass;
  std::vector<int> Universal;
  std::vector<int> PreviousSibling;  // the element before each node among its parent's, 0 for none
  std::unordered_map<QString, std::size_t> PageClasses, PageTags, PageIds;  // elements of each
  std::unordered_map<QString, int> CompoundNumbers;                // by a compound's text
  std::vector<const StyleCompound*> CompoundList;
  std::unordered_map<std::uint64_t, int> NearestUp, NearestBack;   // by compound and start
  std::vector<NodeCache> Cache;
  std::vector<std::vector<QStringView>> Classes;  // of each element, sorted, once asked for
  std::vector<bool> ClassesRead;
};

}  // namespace tavrix
