// A help page read into elements and text the way Qt's HTML reader builds them: the same parents
// for elements left open, cells without rows and rows without tables, the same entities, the same
// attribute values. What the sanitizer writes from this tree reads back into the same tree.
#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tavrix {

struct HelpNode {
  QString Tag;                                       // lower case; empty for text
  std::vector<std::pair<QString, QString>> Attributes;  // names lower case, entities resolved, in order
  QString Text;                                      // of a text node, entities resolved
  int Parent = -1;                                   // -1 for the root
  std::vector<int> Children;
  bool Inserted = false;  // a table or row the reader made up around a cell or row without one
  bool Sheet = false;     // a style element whose text the reader takes as a style sheet

  bool IsText() const { return Tag.isEmpty(); }
  // The value of the first attribute Name, or a null string.
  QString Attribute(QStringView Name) const;
};

struct HelpPageTree {
  std::vector<HelpNode> Nodes;  // [0] is the root, without a tag
  bool TextEditMode = false;    // the page says it was written by Qt ("qrichtext")
  bool Complete = true;         // false when reading stopped at MaxNodes or MaxDepth
};

// How Qt's reader lays out an element: in the line, as a block, as part of a table, or not at all.
enum class HelpDisplay : std::uint8_t { Inline, Block, Table, None };

// The layout of the element named Tag (lower case), or nullopt for an element Qt's reader does not
// know.
std::optional<HelpDisplay> KnownHelpElement(QStringView Tag);

struct HelpElementRow {
  const char* Name;
  HelpDisplay Shown;
};

// Every element the reader knows, by name: the search for slow pages draws its pages from them.
std::vector<HelpElementRow> KnownHelpElements();

// Stops, with Complete false, once the page has more than MaxNodes nodes or an element lies
// deeper than MaxDepth. The time it takes grows with the page's length times MaxDepth at most.
HelpPageTree ReadHelpPage(QStringView Page, std::size_t MaxNodes, int MaxDepth);

}  // namespace tavrix
