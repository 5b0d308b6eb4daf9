// Resolving a page's sheets. Call flow: Index (every selector under its last compound's id, tag,
// first class, or none) → Resolve, per element in document order: Matched (its candidates tested
// with the greedy matcher, in the order of specificity and place) → Chain (what the parent hands
// down) → the element's rules, important declarations apart.
#include "help/HelpStyleCascade.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <utility>

namespace tavrix {
namespace {

// A remembered nearest element, a hash map's node of about 50 bytes, takes as long as about 30
// steps: measured on pages of a thousand rules, each remembering it for thousands of elements.
constexpr double kRememberedSteps = 30;
// A declaration handed down is kept, as a copy, for every element that hands it on.
constexpr double kKeptDeclarationSteps = 4;

double Log2Steps(double Count) { return std::max<double>(1, double(std::bit_width(std::size_t(Count)))); }

// The most CompoundMatches counts for Compound on an element whose attributes hold at most Words
// words and whose class at most ClassWords.
double TestSteps(const StyleCompound& Compound, double Words, double ClassWords) {
  double steps = 1;
  for (const StyleAttributeTest& test : Compound.Attributes) {
    steps += 1;
    if (test.Kind == StyleAttributeTest::Match::Includes) steps += test.Name == u"class" ? Log2Steps(ClassWords) : Words;
  }
  return steps;
}

QStringView PropertyOf(const QString& Declaration) { return DeclarationParts(Declaration).Name; }

// Lengths as px of a 96 dpi screen; em and ex of the element's font, an ex taken as half an em as
// CSS 2.1 allows where the font's x-height is not known.
struct LengthUnit {
  const char* Unit;
  double Px;  // a unit's, or for em and ex a unit's of a font of 1 px
  bool OfFont;
};
constexpr LengthUnit kLengthUnits[] = {
    {"cm", 96 / 2.54, false}, {"em", 1, true},   {"ex", 0.5, true},       {"in", 96, false},
    {"mm", 96 / 25.4, false}, {"pc", 16, false}, {"pt", 96.0 / 72, false}, {"px", 1, false},
};

// Declaration, of an element whose font is FontPx, as it is handed down: a length as px, as CSS
// 2.1 computes it (10.8.1, 16.1), a line height's percentage too, an indent's percentage as it is.
// A line height's plain number stays one: each element inside takes it times its own font. An
// inherited value is not important.
QString ComputedValue(const QString& Declaration, double FontPx) {
  const auto [name, value, important] = DeclarationParts(Declaration);
  std::optional<double> px;
  if (name == u"line-height") {
    // A plain 0 is a factor.
    const std::optional<StyleNumber> number = ReadStyleNumber(value);
    px = number && number->Unit == u"%" ? std::optional(number->Value / 100 * FontPx) : StyleLengthPx(value, FontPx);
  } else {
    px = ComputedLengthPx(value, FontPx);
  }
  return name.toString() + QStringLiteral(": ") + (px ? QString::number(*px, 'g', 10) + QStringLiteral("px") : value.toString()) + u';';
}

// What an element hands down: the last declaration of each property.
void KeepLastOfEach(std::vector<QString>& Declarations) {
  std::vector<QString> kept;
  for (auto each = Declarations.rbegin(); each != Declarations.rend(); ++each) {
    const QStringView property = PropertyOf(*each);
    if (std::none_of(kept.begin(), kept.end(), [&](const QString& Kept) { return PropertyOf(Kept) == property; })) kept.push_back(*each);
  }
  Declarations.assign(kept.rbegin(), kept.rend());
}

}  // namespace

std::optional<double> CascadeLengthPx(const StyleNumber& Length, double FontPx) {
  for (const LengthUnit& row : kLengthUnits)
    if (Length.Unit == QLatin1String(row.Unit)) return Length.Value * row.Px * (row.OfFont ? FontPx : 1);
  return std::nullopt;
}

HelpStyleCascade::HelpStyleCascade(const HelpPageTree& Tree, std::vector<CascadeSheet> Sheets, double MaxSteps)
    : Tree(Tree), Sheets(std::move(Sheets)), MaxSteps(MaxSteps),
      PreviousSibling(Tree.Nodes.size(), 0), Cache(Tree.Nodes.size()), Classes(Tree.Nodes.size()), ClassesRead(Tree.Nodes.size(), false) {
  // Qt's tree holds its elements, not its runs of text, as children; a table it makes up around a
  // stray row or cell it does not hold as a child at all.
  for (const HelpNode& node : Tree.Nodes) {
    if (!node.IsText()) {
      ++PageTags[node.Tag];
      for (QStringView name : QStringView(node.Attribute(u"class")).tokenize(u' ', Qt::SkipEmptyParts)) ++PageClasses[name.toString()];
      if (const QString id = node.Attribute(u"id"); !id.isNull()) ++PageIds[id];
    }
    int previous = 0;
    for (int child : node.Children) {
      const HelpNode& each = Tree.Nodes[std::size_t(child)];
      if (each.IsText() || (each.Inserted && each.Tag == u"table")) continue;
      PreviousSibling[std::size_t(child)] = previous;
      previous = child;
    }
  }
  // In the page's source an imported sheet's rules stand before those of the sheet importing it:
  // a sheet takes its place once the sheets after it that are deeper are placed.
  std::vector<std::uint64_t> places(this->Sheets.size());
  std::vector<std::size_t> open;
  std::uint64_t next = 0;
  for (std::size_t k = 0; k <= this->Sheets.size(); ++k) {
    const int depth = k < this->Sheets.size() ? this->Sheets[k].Depth : -1;
    while (!open.empty() && this->Sheets[open.back()].Depth >= depth) {
      places[open.back()] = next++;
      open.pop_back();
    }
    if (k < this->Sheets.size()) open.push_back(k);
  }
  for (std::size_t k = 0; k < this->Sheets.size(); ++k) Index(*this->Sheets[k].Sheet, int(k), places[k]);
  if (!this->Sheets.empty()) Charged = Charge();
}

// An element is tested against every rule of its buckets, so the buckets' sums of what a test
// takes, and the walks up and back, remembered once for every element and compound, bound the
// matching; the declarations handed down are copied for every element that hands them on.
double HelpStyleCascade::Charge() const {
  const std::size_t count = Tree.Nodes.size();
  std::vector<double> depth(count, 0), run(count, 0);
  std::vector<bool> parent(count, false), previous(count, false);
  double elements = 0, words = 1, classWords = 1, deepest = 0, longest = 0, charge = 0;
  for (std::size_t n = 1; n < count; ++n) {
    const HelpNode& node = Tree.Nodes[n];
    if (node.IsText()) continue;
    elements += 1;
    const int up = std::max(0, node.Parent), back = PreviousSibling[n];
    depth[n] = depth[std::size_t(up)] + 1;
    run[n] = back == 0 ? 0 : run[std::size_t(back)] + 1;
    parent[std::size_t(up)] = up != 0;
    previous[std::size_t(back)] = back != 0;
    deepest = std::max(deepest, depth[n]);
    longest = std::max(longest, run[n]);
    for (const auto& [name, value] : node.Attributes) {
      const double spaces = double(value.count(u' ')) + 1;
      if (name != u"class") {
        words = std::max(words, spaces);
        continue;
      }
      classWords = std::max(classWords, spaces);
      charge += spaces * Log2Steps(spaces);  // sorted once for its class tests
    }
  }
  // An element is matched again for every sheet Qt reads within it.
  std::vector<int> last(count);
  for (std::size_t n = 0; n < count; ++n) last[n] = int(n);
  for (std::size_t n = count; n-- > 1;)
    if (const int up = Tree.Nodes[n].Parent; up >= 0) last[std::size_t(up)] = std::max(last[std::size_t(up)], last[n]);
  std::vector<double> sheetsBefore(count + 1, 0);
  for (const CascadeSheet& sheet : Sheets) sheetsBefore[std::size_t(std::clamp(sheet.After + 1, 0, int(count)))] += 1;
  for (std::size_t n = 1; n <= count; ++n) sheetsBefore[n] += sheetsBefore[n - 1];

  const std::vector<double> steps = EntrySteps(words, classWords);
  struct Sums {
    double Entries = 0, Steps = 0, HandedDown = 0;
  };
  auto sums = [&](const std::vector<int>& Bucket) {
    Sums out;
    for (int entry : Bucket) {
      out.Entries += 1;
      out.Steps += steps[std::size_t(entry)];
      out.HandedDown += double(Entries[std::size_t(entry)].Rule->Inheritable.size());
    }
    return out;
  };
  std::vector<double> candidates(Entries.size(), 0);
  auto bucketSums = [&](const std::unordered_map<QString, std::vector<int>>& Map, const std::unordered_map<QString, std::size_t>& Page) {
    std::unordered_map<QString, Sums> out;
    for (const auto& [key, bucket] : Map) {
      const auto elements = Page.find(key);
      if (elements == Page.end()) continue;
      for (int entry : bucket) candidates[std::size_t(entry)] += double(elements->second);
      out.emplace(key, sums(bucket));
    }
    return out;
  };
  const std::unordered_map<QString, Sums> byId = bucketSums(ById, PageIds), byTag = bucketSums(ByTag, PageTags),
                                          byClass = bucketSums(ByClass, PageClasses);
  const Sums universal = sums(Universal);
  for (int entry : Universal) candidates[std::size_t(entry)] += elements;

  std::vector<double> handedDown(count, 0);  // by the element and its ancestors
  const double inherited = double(StyleInheritedProperties().size());
  std::vector<QStringView> names;
  for (std::size_t n = 1; n < count; ++n) {
    const HelpNode& node = Tree.Nodes[n];
    if (node.IsText()) continue;
    Sums all = universal;
    double lookups = 1;
    auto add = [&](const std::unordered_map<QString, Sums>& Map, const QString& Key) {
      lookups += 1;
      if (const auto found = Map.find(Key); found != Map.end()) {
        all.Entries += found->second.Entries;
        all.Steps += found->second.Steps;
        all.HandedDown += found->second.HandedDown;
      }
    };
    if (const QString id = node.Attribute(u"id"); !id.isNull()) add(byId, id);
    add(byTag, node.Tag);
    if (const QString classes = node.Attribute(u"class"); !classes.isNull() && !ByClass.empty()) {
      names.clear();
      for (QStringView name : QStringView(classes).tokenize(u' ', Qt::SkipEmptyParts)) names.push_back(name);
      lookups += double(names.size()) * Log2Steps(double(names.size()));
      std::sort(names.begin(), names.end());
      names.erase(std::unique(names.begin(), names.end()), names.end());
      for (QStringView name : names) add(byClass, name.toString());
    }
    const std::size_t up = std::size_t(std::max(0, node.Parent));
    handedDown[n] = handedDown[up] + all.HandedDown;
    // Its style attributes' declarations go into what it hands down too, and of those of the
    // elements around it one a property comes to it.
    double attributes = inherited;
    for (const auto& [name, value] : node.Attributes)
      if (name == u"style") attributes += double(value.count(u';')) + 1;
    const double again = 1 + sheetsBefore[std::size_t(last[n]) + 1] - sheetsBefore[n];
    // Every candidate may be a rule that applies; sorting them is counted as it comes, before it
    // is done, since few candidates apply where many are.
    charge += again * (lookups + all.Steps + all.Entries);
    if (parent[n]) charge += again * (1 + kKeptDeclarationSteps) * (handedDown[n] + attributes);
    // Its own list starts from what its parent hands down, less what it declares itself; the
    // declarations of the rules that apply follow those rules, and are counted as they come.
    charge += 2 * (handedDown[up] + inherited) + all.HandedDown + attributes;
  }
  return charge + WalkSteps(candidates, deepest, longest, double(std::count(parent.begin(), parent.end(), true)),
                            double(std::count(previous.begin(), previous.end(), true)), words, classWords);
}

// What one candidate element costs each entry at most, but for the elements its walks pass.
std::vector<double> HelpStyleCascade::EntrySteps(double Words, double ClassWords) const {
  std::vector<double> out;
  out.reserve(Entries.size());
  for (const Entry& entry : Entries) {
    const std::vector<StyleCompound>& compounds = entry.Selector->Compounds;
    double steps = 1 + TestSteps(compounds.back(), Words, ClassWords);
    for (std::size_t i = 0; i + 1 < compounds.size(); ++i) {
      const bool walks = compounds[i].ToNext == StyleRelation::Ancestor || compounds[i].ToNext == StyleRelation::Sibling;
      steps += 1 + (walks ? 1 : TestSteps(compounds[i], Words, ClassWords));
    }
    out.push_back(steps);
  }
  return out;
}

// Every element a walk passes is remembered for its compound, so a compound's walks pass each
// element they can reach once: at most the elements with children or followed by a sibling, and
// at most as many as its candidates times the deepest element or longest run of siblings.
double HelpStyleCascade::WalkSteps(const std::vector<double>& Candidates, double Deepest, double Longest, double Parents,
                                   double Previous, double Words, double ClassWords) const {
  std::unordered_map<std::uint64_t, double> reach;  // by compound and way
  for (std::size_t k = 0; k < Entries.size(); ++k) {
    if (Candidates[k] == 0) continue;
    const std::vector<StyleCompound>& compounds = Entries[k].Selector->Compounds;
    for (std::size_t i = 0; i + 1 < compounds.size(); ++i) {
      const bool up = compounds[i].ToNext == StyleRelation::Ancestor;
      if (!up && compounds[i].ToNext != StyleRelation::Sibling) continue;
      reach[(std::uint64_t(std::uint32_t(Entries[k].Compounds[i])) << 1) | (up ? 1u : 0u)] += Candidates[k] * (up ? Deepest : Longest + 1);
    }
  }
  double steps = 0;
  for (const auto& [key, elements] : reach) {
    const bool up = (key & 1u) != 0;
    const StyleCompound& compound = *CompoundList[std::size_t(key >> 1)];
    steps += std::min(elements, up ? Parents : Previous) * (1 + TestSteps(compound, Words, ClassWords) + kRememberedSteps);
  }
  return steps;
}

void HelpStyleCascade::Index(const StyleSheetText& Sheet, int SheetIndex, std::uint64_t SheetPlace) {
  // The rules of the media blocks in their places among the others.
  std::uint64_t place = SheetPlace << 32;
  auto add = [&](const StyleRuleText& Rule) {
    for (const StyleSelector& selector : Rule.Selectors) Add(selector, Rule, SheetIndex, place);
    ++place;
  };
  std::size_t media = 0;
  for (std::size_t r = 0; r <= Sheet.Rules.size(); ++r) {
    for (; media < Sheet.Screen.size() && media < Sheet.ScreenAt.size() && Sheet.ScreenAt[media] <= r; ++media)
      for (const StyleRuleText& rule : Sheet.Screen[media]) add(rule);
    if (r < Sheet.Rules.size()) add(Sheet.Rules[r]);
  }
}

void HelpStyleCascade::Add(const StyleSelector& Selector, const StyleRuleText& Rule, int SheetIndex, std::uint64_t Place) {
  if (Selector.Compounds.empty()) return;
  Entry entry;
  entry.Selector = &Selector;
  entry.Rule = &Rule;
  entry.Sheet = SheetIndex;
  entry.Specificity = Selector.Specificity();
  entry.Order = Place;
  for (const StyleCompound& compound : Selector.Compounds) {
    QString key = compound.Tag + u'|' + QString::number(compound.Ids.size()) + u'|';
    for (const QString& id : compound.Ids) key += id + u'|';
    for (const StyleAttributeTest& test : compound.Attributes) key += test.Name + u'|' + QChar(u'0' + int(test.Kind)) + test.Value + u'|';
    for (const StylePseudo& pseudo : compound.Pseudos) key += u':' + pseudo.Name.toLower() + (pseudo.Negated ? u'!' : u'|');
    const auto [number, added] = CompoundNumbers.try_emplace(key, int(CompoundList.size()));
    if (added) CompoundList.push_back(&compound);
    entry.Compounds.push_back(number->second);
  }
  const int index = int(Entries.size());
  Entries.push_back(std::move(entry));
  // Under what the fewest elements of the page have: an element lacking it needs no test.
  const StyleCompound& last = Selector.Compounds.back();
  const StyleAttributeTest* rarest = nullptr;
  std::size_t fewest = 0;
  for (const StyleAttributeTest& test : last.Attributes) {
    if (test.Name != u"class" || test.Kind != StyleAttributeTest::Match::Includes || test.Value.contains(u' ') || test.Value.isEmpty()) continue;
    const auto found = PageClasses.find(test.Value);
    const std::size_t elements = found == PageClasses.end() ? 0 : found->second;
    if (!rarest || elements < fewest) {
      rarest = &test;
      fewest = elements;
    }
  }
  const auto tag = PageTags.find(last.Tag);
  const std::size_t tagged = tag == PageTags.end() ? 0 : tag->second;
  if (!last.Ids.empty())
    ById[last.Ids.front()].push_back(index);
  else if (rarest && (last.Tag.isEmpty() || fewest < tagged))
    ByClass[rarest->Value].push_back(index);
  else if (!last.Tag.isEmpty())
    ByTag[last.Tag].push_back(index);
  else
    Universal.push_back(index);
}

int HelpStyleCascade::StateOf(int Node) const {
  return int(std::partition_point(Sheets.begin(), Sheets.end(), [&](const CascadeSheet& Sheet) { return Sheet.After < Node; }) -
             Sheets.begin());
}

const std::vector<int>& HelpStyleCascade::Matched(int Node, int State) {
  NodeCache& cache = Cache[std::size_t(Node)];
  if (cache.State == State) return cache.Matched;
  cache.State = State;
  cache.Matched.clear();
  const HelpNode& node = Tree.Nodes[std::size_t(Node)];
  struct Hit {
    std::uint32_t Specificity;
    std::uint64_t Order;
    int Entry;
  };
  std::vector<Hit> hits;
  auto test = [&](const std::vector<int>& Candidates) {
    for (int candidate : Candidates) {
      if (Stopped()) return;
      ++Steps;
      const Entry& entry = Entries[std::size_t(candidate)];
      if (entry.Sheet < State && Matches(entry, Node)) hits.push_back({entry.Specificity, entry.Order, candidate});
    }
  };
  auto bucket = [&](const std::unordered_map<QString, std::vector<int>>& Map, const QString& Key) {
    ++Steps;
    if (const auto found = Map.find(Key); found != Map.end()) test(found->second);
  };
  test(Universal);
  if (const QString id = node.Attribute(u"id"); !id.isNull()) bucket(ById, id);
  bucket(ByTag, node.Tag);
  if (const QString classes = node.Attribute(u"class"); !classes.isNull() && !ByClass.empty()) {
    std::vector<QStringView> names;
    for (QStringView name : QStringView(classes).tokenize(u' ', Qt::SkipEmptyParts)) names.push_back(name);
    Steps += double(names.size()) * Log2Steps(double(names.size()));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (QStringView name : names) bucket(ByClass, name.toString());
  }
  Steps += double(hits.size()) * Log2Steps(double(hits.size()));
  std::sort(hits.begin(), hits.end(), [](const Hit& A, const Hit& B) {
    return A.Specificity != B.Specificity ? A.Specificity < B.Specificity : A.Order < B.Order;
  });
  for (const Hit& hit : hits) cache.Matched.push_back(hit.Entry);
  return cache.Matched;
}

// Qt's matcher: from the last compound leftwards, stepping to the parent or the element before;
// a descendant or sibling relation steps on to the nearest element its compound matches, and
// never goes back.
bool HelpStyleCascade::Matches(const Entry& Rule, int Node) {
  const std::vector<StyleCompound>& compounds = Rule.Selector->Compounds;
  if (compounds.front().ToNext == StyleRelation::None) return compounds.size() == 1 && CompoundMatches(compounds.front(), Node);
  if (compounds.size() <= 1 || !CompoundMatches(compounds.back(), Node)) return false;
  int node = Node;
  for (std::size_t i = compounds.size() - 1; i > 0; --i) {
    const StyleCompound& compound = compounds[i - 1];
    ++Steps;
    const bool up = compound.ToNext == StyleRelation::Ancestor || compound.ToNext == StyleRelation::Parent;
    const int next = up ? std::max(0, Tree.Nodes[std::size_t(node)].Parent) : PreviousSibling[std::size_t(node)];
    if (next == 0 || Stopped()) return false;
    if (compound.ToNext == StyleRelation::Ancestor || compound.ToNext == StyleRelation::Sibling)
      node = Nearest(Rule.Compounds[i - 1], next, up);
    else
      node = CompoundMatches(compound, next) ? next : 0;
    if (node == 0) return false;
  }
  return true;
}

int HelpStyleCascade::Nearest(int Compound, int Start, bool Up) {
  std::unordered_map<std::uint64_t, int>& known = Up ? NearestUp : NearestBack;
  auto key = [&](int Node) { return (std::uint64_t(std::uint32_t(Compound)) << 32) | std::uint32_t(Node); };
  std::vector<int> passed;
  int node = Start, found = 0;
  while (node != 0 && !Stopped()) {
    ++Steps;
    if (const auto memo = known.find(key(node)); memo != known.end()) {
      found = memo->second;
      break;
    }
    passed.push_back(node);
    if (CompoundMatches(*CompoundList[std::size_t(Compound)], node)) {
      found = node;
      break;
    }
    node = Up ? std::max(0, Tree.Nodes[std::size_t(node)].Parent) : PreviousSibling[std::size_t(node)];
  }
  Steps += kRememberedSteps * double(passed.size());
  for (int each : passed) known[key(each)] = found;
  return found;
}

bool HelpStyleCascade::PseudosMatch(const StyleCompound& Compound, int Node) const {
  const HelpNode& node = Tree.Nodes[std::size_t(Node)];
  for (const StylePseudo& pseudo : Compound.Pseudos) {
    bool holds = true;
    switch (pseudo.Does) {
      case StylePseudo::Test::State: continue;
      case StylePseudo::Test::FirstChild: holds = PreviousSibling[std::size_t(Node)] == 0 && node.Parent > 0; break;
      case StylePseudo::Test::Link: holds = node.Tag == u"a" && !node.Attribute(u"href").isEmpty(); break;
      case StylePseudo::Test::Never: holds = false; break;
    }
    if (holds == pseudo.Negated) return false;
  }
  return StatesApply(Compound);
}

bool HelpStyleCascade::CompoundMatches(const StyleCompound& Compound, int Node) {
  const HelpNode& node = Tree.Nodes[std::size_t(Node)];
  ++Steps;
  if (!Compound.Pseudos.empty()) {
    Steps += double(Compound.Pseudos.size());
    if (!PseudosMatch(Compound, Node)) return false;
  }
  if (!Compound.Attributes.empty()) {
    if (node.Attributes.empty()) return false;
    for (const StyleAttributeTest& test : Compound.Attributes) {
      ++Steps;
      using Match = StyleAttributeTest::Match;
      // A word of the class list, looked up in the element's words sorted once.
      if (test.Kind == Match::Includes && test.Name == u"class") {
        std::vector<QStringView>& words = Classes[std::size_t(Node)];
        if (!ClassesRead[std::size_t(Node)]) {
          ClassesRead[std::size_t(Node)] = true;
          const auto found = std::find_if(node.Attributes.begin(), node.Attributes.end(), [](const auto& Each) { return Each.first == u"class"; });
          if (found != node.Attributes.end()) {
            for (QStringView word : QStringView(found->second).tokenize(u' ')) words.push_back(word);
            Steps += double(words.size()) * Log2Steps(double(words.size()));
            std::sort(words.begin(), words.end());
          }
        }
        if (words.empty() && node.Attribute(u"class").isNull()) return false;
        Steps += Log2Steps(double(words.size()));
        if (!std::binary_search(words.begin(), words.end(), QStringView(test.Value))) return false;
        continue;
      }
      const QString value = node.Attribute(test.Name);
      if (value.isNull()) return false;
      switch (test.Kind) {
        case Match::Exists: break;
        case Match::Equal:
          if (value != test.Value) return false;
          break;
        case Match::Includes: {
          bool found = false;
          for (QStringView word : QStringView(value).tokenize(u' ')) {
            ++Steps;
            if (word == test.Value) {
              found = true;
              break;
            }
          }
          if (!found) return false;
          break;
        }
        case Match::DashMatch:
          if (value != test.Value && !value.startsWith(test.Value + u'-')) return false;
          break;
        case Match::BeginsWith:
          if (!value.startsWith(test.Value)) return false;
          break;
        case Match::EndsWith:
          if (!value.endsWith(test.Value)) return false;
          break;
        case Match::Contains:
          if (!value.contains(test.Value)) return false;
          break;
      }
    }
  }
  if (!Compound.Tag.isEmpty() && node.Tag.compare(Compound.Tag, Qt::CaseInsensitive) != 0) return false;
  if (!Compound.Ids.empty() && (Compound.Ids.size() != 1 || Compound.Ids.front() != node.Attribute(u"id"))) return false;
  return true;
}

std::optional<double> StyleLengthPx(QStringView Value, double FontPx) {
  const std::optional<StyleNumber> number = ReadStyleNumber(Value);
  return number ? CascadeLengthPx(*number, FontPx) : std::nullopt;
}

std::optional<double> ComputedLengthPx(QStringView Value, double FontPx) {
  const std::optional<StyleNumber> number = ReadStyleNumber(Value);
  if (number && number->Unit.isEmpty() && number->Value == 0) return 0.0;
  return number ? CascadeLengthPx(*number, FontPx) : std::nullopt;
}

namespace {

// The properties whose lengths Qt reads in px alone.
constexpr const char* kBlockLengths[] = {"margin", "margin-bottom", "margin-left", "margin-right", "margin-top", "padding",
                                         "padding-bottom", "padding-left", "padding-right", "padding-top", "text-indent"};

QString Px(double Value) { return QString::number(std::round(Value * 1000) / 1000 + 0.0, 'g', 10) + QStringLiteral("px"); }

QString Declared(QStringView Name, const QString& Value, bool Important) {
  return Name.toString() + QStringLiteral(": ") + Value + (Important ? QStringLiteral(" !important;") : QStringLiteral(";"));
}

// A line height in px as CSS computes it for an element whose font is FontPx, clamped; nothing for
// "normal" or what is not a number.
std::optional<double> LineHeightPx(QStringView Value, double FontPx) {
  const std::optional<StyleNumber> number = ReadStyleNumber(Value);
  if (!number) return std::nullopt;
  double px = 0;
  if (number->Unit.isEmpty())
    px = number->Value * FontPx;
  else if (number->Unit == u"%")
    px = number->Value / 100 * FontPx;
  else if (const std::optional<double> length = CascadeLengthPx(*number, FontPx))
    px = *length;
  else
    return std::nullopt;
  return std::clamp(px, 0.0, FindStyleUnit(u"px")->LineHeight);
}

}  // namespace

std::vector<QString> OwnLengths(const QString& Declaration, double FontPx, double NaturalLinePx, double WidthPx, bool* OfWidth) {
  const auto [name, value, important] = DeclarationParts(Declaration);
  if (name == u"line-height") {
    const std::optional<double> px = LineHeightPx(value, FontPx);
    if (!px) return {Declaration};
    // Qt keeps a length of px as the least height of a line; where the font's own lines are
    // taller, CSS lays them closer, overlapping.
    return {Declared(name, Px(*px), important),
            Declared(u"-qt-line-height-type", *px < NaturalLinePx ? QStringLiteral("fixed") : QStringLiteral("minimum"), important)};
  }
  if (std::none_of(std::begin(kBlockLengths), std::end(kBlockLengths), [&](const char* Each) { return name == QLatin1String(Each); }))
    return {Declaration};
  // Within what a length of px may be, as the sheets' lengths are: the page written reads back
  // into itself.
  const double limit = FindStyleUnit(u"px")->Length;
  QStringList parts;
  for (QStringView part : value.split(u' ', Qt::SkipEmptyParts)) {
    std::optional<double> px = ComputedLengthPx(part, FontPx);
    // Qt reads a percentage as that many px.
    if (const std::optional<StyleNumber> number = ReadStyleNumber(part); !px && WidthPx > 0 && number && number->Unit == u"%") {
      px = number->Value / 100 * WidthPx;
      if (OfWidth) *OfWidth = true;
    }
    parts << (px ? Px(std::clamp(*px, -limit, limit)) : part.toString());
  }
  return {Declared(name, parts.join(u' '), important)};
}

void HelpStyleCascade::FontOf(int Node, double FontPx) { Cache[std::size_t(Node)].FontPx = FontPx; }

// The parent's computed values of the properties Qt does not take over itself, from the
// declarations that won for it: what it was handed, then its rules and its style attributes,
// which weigh above every rule, normal ones before important ones.
const HelpStyleCascade::NodeCache& HelpStyleCascade::Chain(int Node, int State) {
  NodeCache& cache = Cache[std::size_t(Node)];
  if (cache.ChainState == State) return cache;
  std::vector<QString> chain;
  if (const int parent = Tree.Nodes[std::size_t(Node)].Parent; parent > 0) chain = Chain(parent, State).Chain;
  std::vector<QString> important;
  auto add = [&](const std::vector<QString>& Declarations) {
    Steps += double(Declarations.size());
    for (const QString& declaration : Declarations) (IsImportant(declaration) ? important : chain).push_back(declaration);
  };
  if (State > 0)
    for (int rule : Matched(Node, State)) add(Entries[std::size_t(rule)].Rule->Inheritable);
  add(cache.Declared);
  chain.insert(chain.end(), important.begin(), important.end());
  Steps += double(chain.size());
  KeepLastOfEach(chain);
  for (QString& declaration : chain) declaration = ComputedValue(declaration, cache.FontPx);
  cache.ChainState = State;
  cache.Chain = std::move(chain);
  return cache;
}

CascadeStyle HelpStyleCascade::Resolve(int Node, std::vector<QString> Declared) {
  CascadeStyle out;
  if (Stopped()) return out;
  const HelpNode& node = Tree.Nodes[std::size_t(Node)];
  // Before any sheet, the parent's style attributes still hand down.
  const int state = StateOf(Node);
  std::vector<QString> list, important;
  if (node.Parent > 0) list = Chain(node.Parent, state).Chain;
  // A property the element declares itself it does not inherit.
  std::vector<QStringView> own;
  auto declares = [&](const std::vector<QString>& Declarations) {
    Steps += double(Declarations.size());
    for (const QString& declaration : Declarations) own.push_back(PropertyOf(declaration));
  };
  Cache[std::size_t(Node)].Declared = std::move(Declared);
  declares(Cache[std::size_t(Node)].Declared);
  const std::vector<int> none;
  const std::vector<int>& matched = state > 0 ? Matched(Node, state) : none;
  for (int rule : matched) declares(Entries[std::size_t(rule)].Rule->Inheritable);
  // Nor need it be handed a line height of "normal": Qt starts every block at it.
  std::erase_if(list, [&](const QString& Declaration) {
    const StyleDeclarationParts parts = DeclarationParts(Declaration);
    return std::find(own.begin(), own.end(), parts.Name) != own.end() || (parts.Name == u"line-height" && parts.Value == u"normal");
  });
  for (int rule : matched) {
    const Entry& entry = Entries[std::size_t(rule)];
    for (const QString& declaration : entry.Rule->List) (IsImportant(declaration) ? important : list).push_back(declaration);
    out.Bound.Merge(entry.Rule->Bound);
  }
  // A declaration said again later changes nothing Qt did with it before: only the last stays.
  auto write = [&](const std::vector<QString>& Declarations, std::vector<QString>& Kept) {
    Steps += double(Declarations.size());
    std::unordered_set<QString> seen;
    for (auto each = Declarations.rbegin(); each != Declarations.rend(); ++each)
      if (seen.insert(*each).second) Kept.push_back(*each);
    std::reverse(Kept.begin(), Kept.end());
  };
  write(list, out.Text);
  write(important, out.Important);
  return out;
}

}  // namespace tavrix
