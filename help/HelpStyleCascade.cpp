// Resolving a page's sheets. Call flow: Index (every selector under its last compound's id, tag,
// first class, or none) → Resolve, per element in document order: Matched (its candidates tested
// with Qt's greedy matcher, in Qt's order of weight) → Chain (what ancestors hand down) → Qt's own
// defaults → the element's rules.
#include "help/HelpStyleCascade.h"

#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace tavrix {
namespace {

// Qt's weights: origin and import depth, then specificity, then the rule's place in its sheet.
constexpr std::uint32_t kInlineOrigin = 3;  // a style element's sheet is the author's to Qt
constexpr int kBucketUniversal = 0, kBucketId = 1, kBucketName = 2, kBucketMedia = 3;

// What Qt declares for an element before any sheet, written as declarations of the same effect.
QString StandardDeclarations(const HelpNode& Node, const QString& FixedFamily, int& Count) {
  const QString& tag = Node.Tag;
  QStringList out;
  auto is = [&](std::initializer_list<const char*> Tags) {
    return std::any_of(Tags.begin(), Tags.end(), [&](const char* One) { return tag == QLatin1String(One); });
  };
  if (is({"a", "u"})) {
    const bool link = tag == u"a" && !Node.Attribute(u"href").isEmpty();
    if (link) out << QStringLiteral("color: palette(link);");
    if (link || tag == u"u") out << QStringLiteral("text-decoration: underline;");
  } else if (is({"b", "strong", "h1", "h2", "h3", "h4", "h5", "th"})) {
    out << QStringLiteral("font-weight: bold;");
    if (tag == u"h1") out << QStringLiteral("font-size: xx-large;");
    if (tag == u"h2") out << QStringLiteral("font-size: x-large;");
    if (tag == u"h3") out << QStringLiteral("font-size: large;");
    if (tag == u"h4") out << QStringLiteral("font-size: medium;");
    if (tag == u"h5") out << QStringLiteral("font-size: small;");
    if (tag == u"th") out << QStringLiteral("text-align: center;");
  } else if (is({"big", "small"})) {
    out << (tag == u"big" ? QStringLiteral("font-size: large;") : QStringLiteral("font-size: small;"));
  } else if (is({"center", "td"})) {
    out << (tag == u"td" ? QStringLiteral("text-align: left;") : QStringLiteral("text-align: center;"));
  } else if (tag == u"s") {
    out << QStringLiteral("text-decoration: line-through;");
  } else if (is({"em", "i", "cite", "address", "var", "dfn"})) {
    out << QStringLiteral("font-style: italic;");
  } else if (is({"sub", "sup"})) {
    out << (tag == u"sub" ? QStringLiteral("vertical-align: sub;") : QStringLiteral("vertical-align: super;"));
  } else if (is({"ul", "ol"})) {
    out << (tag == u"ul" ? QStringLiteral("list-style: disc;") : QStringLiteral("list-style: decimal;"));
  } else if (is({"code", "tt", "kbd", "samp", "pre"})) {
    if (!FixedFamily.isEmpty()) out << QStringLiteral("font-family: \"%1\";").arg(FixedFamily);
    if (tag == u"pre") out << QStringLiteral("white-space: pre;");
  } else if (tag == u"br") {
    out << QStringLiteral("white-space: pre-wrap;");
  } else if (tag == u"nobr") {
    out << QStringLiteral("white-space: nowrap;");
  }
  Count = int(out.size());
  return out.join(u' ');
}

void Append(QString& Out, const QString& Text) {
  if (Text.isEmpty()) return;
  if (!Out.isEmpty()) Out += u' ';
  Out += Text;
}

}  // namespace

HelpStyleCascade::HelpStyleCascade(const HelpPageTree& Tree, std::vector<CascadeSheet> Sheets, QString FixedFamily, double MaxSteps)
    : Tree(Tree), Sheets(std::move(Sheets)), FixedFamily(std::move(FixedFamily)), MaxSteps(MaxSteps),
      PreviousSibling(Tree.Nodes.size(), 0), Cache(Tree.Nodes.size()) {
  // Qt's tree holds its elements, not its runs of text, as children; a table it makes up around a
  // stray row or cell it does not hold as a child at all.
  for (const HelpNode& node : Tree.Nodes) {
    int previous = 0;
    for (int child : node.Children) {
      const HelpNode& each = Tree.Nodes[std::size_t(child)];
      if (each.IsText() || (each.Inserted && each.Tag == u"table")) continue;
      PreviousSibling[std::size_t(child)] = previous;
      previous = child;
    }
  }
  for (std::size_t k = 0; k < this->Sheets.size(); ++k) Index(*this->Sheets[k].Sheet, int(k));
}

void HelpStyleCascade::Index(const StyleSheetText& Sheet, int SheetIndex) {
  for (std::size_t r = 0; r < Sheet.Rules.size(); ++r)
    for (std::size_t s = 0; s < Sheet.Rules[r].Selectors.size(); ++s) {
      const StyleSelector& selector = Sheet.Rules[r].Selectors[s];
      const StyleCompound& last = selector.Compounds.back();
      const int bucket = !last.Ids.empty() ? kBucketId : !last.Tag.isEmpty() ? kBucketName : kBucketUniversal;
      // Qt finds rules by id and by name most recent first.
      const std::uint64_t place = (std::uint64_t(r) << 20) | std::min<std::uint64_t>(s, 0xFFFFF);
      Add(selector, Sheet.Rules[r], SheetIndex, std::uint32_t(r), bucket, bucket == kBucketUniversal ? place : ~place & ((1ull << 46) - 1));
    }
  // Every rule of a media block has place 0 to Qt.
  std::uint64_t flat = 0;
  for (const std::vector<StyleRuleText>& media : Sheet.Screen)
    for (const StyleRuleText& rule : media) {
      for (std::size_t s = 0; s < rule.Selectors.size(); ++s)
        Add(rule.Selectors[s], rule, SheetIndex, 0, kBucketMedia, (flat << 20) | std::min<std::uint64_t>(s, 0xFFFFF));
      ++flat;
    }
}

void HelpStyleCascade::Add(const StyleSelector& Selector, const StyleRuleText& Rule, int SheetIndex, std::uint32_t RuleOrder,
                           int Bucket, std::uint64_t Place) {
  if (Selector.Compounds.empty()) return;
  const CascadeSheet& sheet = Sheets[std::size_t(SheetIndex)];
  Entry entry;
  entry.Selector = &Selector;
  entry.Rule = &Rule;
  entry.Sheet = SheetIndex;
  entry.Weight = RuleOrder + Selector.Specificity() * 0x100u + (sheet.Inline ? kInlineOrigin : 0u) * 0x100000u;
  // Qt reads its linked and imported sheets before its style elements' whatever their places.
  const std::uint64_t sheetPlace = (sheet.Inline ? 1ull << 15 : 0) + std::uint64_t(SheetIndex);
  entry.Order = (sheetPlace << 48) | (std::uint64_t(Bucket) << 46) | Place;
  const QString pseudo = Selector.PseudoElement();
  entry.LinkPseudo = pseudo == u"link";
  entry.OtherPseudo = !pseudo.isEmpty() && !entry.LinkPseudo;
  entry.StateApplies = Selector.StateApplies();
  const int index = int(Entries.size());
  Entries.push_back(entry);
  const StyleCompound& last = Selector.Compounds.back();
  const auto firstClass = std::find_if(last.Attributes.begin(), last.Attributes.end(), [](const StyleAttributeTest& Test) {
    return Test.Name == u"class" && Test.Kind == StyleAttributeTest::Match::Includes && !Test.Value.contains(u' ');
  });
  if (!last.Ids.empty())
    ById[last.Ids.front()].push_back(index);
  else if (!last.Tag.isEmpty())
    ByTag[last.Tag].push_back(index);
  else if (firstClass != last.Attributes.end())
    ByClass[firstClass->Value].push_back(index);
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
    std::uint32_t Weight;
    std::uint64_t Order;
    int Entry;
  };
  std::vector<Hit> hits;
  auto test = [&](const std::vector<int>& Candidates) {
    for (int candidate : Candidates) {
      if (Stopped()) return;
      ++Steps;
      const Entry& entry = Entries[std::size_t(candidate)];
      if (entry.Sheet < State && Matches(*entry.Selector, Node)) hits.push_back({entry.Weight, entry.Order, candidate});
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
    Steps += double(names.size()) * std::max<double>(1, double(std::bit_width(names.size())));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (QStringView name : names) bucket(ByClass, name.toString());
  }
  Steps += double(hits.size()) * std::max<double>(1, double(std::bit_width(hits.size())));
  // Qt keeps its rules in a multi-map by weight, where of equal weights the one put in last comes
  // first, and so the one put in first is applied last.
  std::sort(hits.begin(), hits.end(), [](const Hit& A, const Hit& B) { return A.Weight != B.Weight ? A.Weight < B.Weight : A.Order > B.Order; });
  for (const Hit& hit : hits) cache.Matched.push_back(hit.Entry);
  return cache.Matched;
}

// Qt's matcher: from the last compound leftwards, stepping to the parent or the element before;
// a descendant or sibling relation steps on until its compound matches, and never goes back.
bool HelpStyleCascade::Matches(const StyleSelector& Selector, int Node) {
  const std::vector<StyleCompound>& compounds = Selector.Compounds;
  if (compounds.front().ToNext == StyleRelation::None) return compounds.size() == 1 && CompoundMatches(compounds.front(), Node);
  if (compounds.size() <= 1) return false;
  int i = int(compounds.size()) - 1;
  int node = Node;
  bool match = true;
  const StyleCompound* compound = &compounds[std::size_t(i)];
  auto searches = [](const StyleCompound* Each) {
    return Each->ToNext == StyleRelation::Ancestor || Each->ToNext == StyleRelation::Sibling;
  };
  do {
    match = CompoundMatches(*compound, node);
    if (!match && (i == int(compounds.size()) - 1 || !searches(compound))) break;
    if (match || !searches(compound)) --i;
    if (i < 0) break;
    compound = &compounds[std::size_t(i)];
    ++Steps;
    if (compound->ToNext == StyleRelation::Ancestor || compound->ToNext == StyleRelation::Parent)
      node = std::max(0, Tree.Nodes[std::size_t(node)].Parent);
    else
      node = PreviousSibling[std::size_t(node)];
    if (node == 0 || Stopped()) {
      match = false;
      break;
    }
  } while (match || searches(compound));
  return match;
}

bool HelpStyleCascade::CompoundMatches(const StyleCompound& Compound, int Node) {
  const HelpNode& node = Tree.Nodes[std::size_t(Node)];
  ++Steps;
  if (!Compound.Attributes.empty()) {
    if (node.Attributes.empty()) return false;
    for (const StyleAttributeTest& test : Compound.Attributes) {
      ++Steps;
      const QString value = node.Attribute(test.Name);
      if (value.isNull()) return false;
      using Match = StyleAttributeTest::Match;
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

// Qt puts each ancestor's inherited declarations in front of the element's, one at a time, so
// that they stand in reverse.
void HelpStyleCascade::HandedDown(int Node, int State, bool Link, QString& Out, int& Count) {
  const std::vector<int>& matched = Matched(Node, State);
  for (auto rule = matched.rbegin(); rule != matched.rend(); ++rule) {
    const Entry& entry = Entries[std::size_t(*rule)];
    if (!Applies(entry, Link)) continue;
    for (auto declaration = entry.Rule->Inheritable.rbegin(); declaration != entry.Rule->Inheritable.rend(); ++declaration) {
      ++Steps;
      Append(Out, *declaration);
      ++Count;
    }
  }
}

const HelpStyleCascade::NodeCache& HelpStyleCascade::Chain(int Node, int State) {
  NodeCache& cache = Cache[std::size_t(Node)];
  if (cache.ChainState == State) return cache;
  QString chain;
  int count = 0;
  if (const int parent = Tree.Nodes[std::size_t(Node)].Parent; parent > 0) {
    const NodeCache& outer = Chain(parent, State);
    chain = outer.Chain;
    count = outer.ChainCount;
  }
  HandedDown(Node, State, false, chain, count);
  cache.ChainState = State;
  cache.Chain = std::move(chain);
  cache.ChainCount = count;
  return cache;
}

CascadeStyle HelpStyleCascade::Resolve(int Node) {
  CascadeStyle out;
  if (Sheets.empty() || Stopped()) return out;
  const HelpNode& node = Tree.Nodes[std::size_t(Node)];
  const int state = StateOf(Node);
  if (state == 0) return out;
  const bool link = node.Tag == u"a" && !node.Attribute(u"href").isEmpty();
  const int parent = node.Parent;
  QString text;
  int count = 0;
  if (!link) {
    if (parent > 0) {
      const NodeCache& chain = Chain(parent, state);
      text = chain.Chain;
      count = chain.ChainCount;
      Steps += count;
    }
  } else {
    // A link matches its ancestors' ":link" rules too.
    std::vector<int> ancestors;
    for (int each = parent; each > 0; each = Tree.Nodes[std::size_t(each)].Parent) ancestors.push_back(each);
    for (auto each = ancestors.rbegin(); each != ancestors.rend(); ++each) HandedDown(*each, state, true, text, count);
  }
  QString own;
  int owned = 0;
  for (int rule : Matched(Node, state)) {
    const Entry& entry = Entries[std::size_t(rule)];
    if (!Applies(entry, link)) continue;
    ++Steps;
    Append(own, entry.Rule->Declarations);
    owned += entry.Rule->Count;
    out.Bound.Merge(entry.Rule->Bound);
  }
  if (count == 0 && owned == 0) return out;
  int standard = 0;
  Append(text, StandardDeclarations(node, FixedFamily, standard));
  Append(text, own);
  out.Text = std::move(text);
  out.Declarations = count + standard + owned;
  return out;
}

}  // namespace tavrix
