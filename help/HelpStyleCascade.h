// The style sheets of a help page resolved the way Qt's HTML reader resolves them, so that every
// element can be handed to Qt with its declarations in a style attribute and no sheet at all: the
// sheets Qt has read when it meets the element, its rules matched by Qt's own (greedy) reading of
// selectors, weighed by place, specificity and origin as Qt weighs them, equal weights in the order
// Qt's multi-map gives them, and the declarations Qt hands down from every ancestor in the order Qt puts them.
// Every test and step of matching is counted, so that a page pays for what styling it costs.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "help/HelpPageReader.h"
#include "help/HelpStyleSheet.h"

namespace tavrix {

struct CascadeSheet {
  const StyleSheetText* Sheet;
  bool Inline;  // of a style element; linked and imported sheets are not
  int After;    // the element after which Qt has read the sheet
};

struct CascadeStyle {
  QString Text;          // declarations for one style attribute; empty when the sheets give none
  int Declarations = 0;  // in Text
  StyleBound Bound;      // of the rules that apply to the element itself
};

class HelpStyleCascade {
 public:
  // Sheets in the order Qt reads them, which is the order of After. FixedFamily is the family Qt
  // gives code and preformatted text.
  HelpStyleCascade(const HelpPageTree& Tree, std::vector<CascadeSheet> Sheets, QString FixedFamily, double MaxSteps);

  // What the sheets give Node, written so that Qt applying it after its own defaults comes out as
  // Qt applying the sheets did.
  CascadeStyle Resolve(int Node);

  double Steps = 0;  // selector parts tested, elements stepped to, rules looked up and sorted, declarations handed down
  // The most resolving every element can take in steps, reckoned from the rules and the page's
  // elements before any of it is done; past MaxSteps nothing is matched at all.
  double Charged = 0;
  bool Stopped() const { return Steps > MaxSteps || Charged > MaxSteps; }

 private:
  struct Entry {
    const StyleSelector* Selector;
    const StyleRuleText* Rule;
    int Sheet;               // in Sheets
    std::uint32_t Weight;    // as Qt computes it, overflow and all
    std::uint64_t Order;     // Qt's order of insertion: of two equal weights the earlier is applied last
    bool LinkPseudo;         // Qt's pseudo-element is "link"
    bool OtherPseudo;        // any other pseudo-element
    bool StateApplies;
    std::vector<int> Compounds;  // of the selector, as the same compounds are numbered throughout
  };
  struct NodeCache {
    int State = -1;             // sheets read when Matched was found
    std::vector<int> Matched;   // entries, in the order Qt applies them
    int ChainState = -1;
    std::vector<QString> Chain;  // what the element and its ancestors hand down, outermost first
  };

  void Index(const StyleSheetText& Sheet, int SheetIndex);
  double Charge() const;
  std::vector<double> EntrySteps(double Words, double ClassWords) const;
  double WalkSteps(const std::vector<double>& Candidates, double Deepest, double Longest, double Parents, double Previous,
                   double Words, double ClassWords) const;
  void Add(const StyleSelector& Selector, const StyleRuleText& Rule, int SheetIndex, std::uint32_t RuleOrder, int Bucket,
           std::uint64_t Place);
  int StateOf(int Node) const;
  const std::vector<int>& Matched(int Node, int State);
  bool Matches(const Entry& Rule, int Node);
  // The nearest element from Start on, up its ancestors or back over its siblings, that
  // Compound matches; 0 for none. Remembered, so that every element is tested once a compound.
  int Nearest(int Compound, int Start, bool Up);
  bool CompoundMatches(const StyleCompound& Compound, int Node);
  static bool Applies(const Entry& Rule, bool Link) {
    if (Link && Rule.LinkPseudo) return true;
    return !Rule.LinkPseudo && !Rule.OtherPseudo && Rule.StateApplies;
  }
  void HandedDown(int Node, int State, bool Link, std::vector<QString>& Out);
  const NodeCache& Chain(int Node, int State);

  const HelpPageTree& Tree;
  std::vector<CascadeSheet> Sheets;
  QString FixedFamily;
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
