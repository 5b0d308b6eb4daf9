/*
 * Lays a table's rows out as a grid of cells with clamped spans, and counts how deeply tables nest
 * below a node. The constructor counts first, since Grid reads the counts to decide whether cells
 * may span rows. CountAgain replaces them, so a later Grid call may give other row spans.
 */
#include "help/HelpPageTables.h"

#include <algorithm>

#include "help/HelpPageStructure.h"

namespace tavrix {
namespace {

bool Is(const HelpNode& Node, const char* Tag) { return Node.Tag == QLatin1String(Tag); }
bool IsCell(const HelpNode& Node) { return Is(Node, "td") || Is(Node, "th"); }

int SpanOf(const HelpNode& Cell, QStringView Name, int Most) {
  bool ok = false;
  const int span = Cell.Attribute(Name).toInt(&ok);
  // Missing, unreadable or int-overflowing values give 1, as do zero and negative ones.
  return ok ? std::clamp(span, 1, std::max(1, Most)) : 1;
}

}  // namespace

HelpPageTables::HelpPageTables(const HelpPageTree& Tree) : Tree(Tree), TablesWithin(Tree.Nodes.size()) {
  CountTablesWithin(0);
}

// With one table around and one within, 1 + 1 + 1 = 3 still allows row spans.
HelpTableGrid HelpPageTables::Grid(int Node, int Around, int MaxColumns) const {
  const HelpNode& table = At(Node);
  std::vector<int> rows;
  for (int child : table.Children) {
    if (Is(At(child), "tr")) rows.push_back(child);
    if (Is(At(child), "thead") || Is(At(child), "tbody") || Is(At(child), "tfoot"))
      for (int row : At(child).Children)
        if (Is(At(row), "tr")) rows.push_back(row);
  }
  // Inside more tables around and within, Qt's layout of cells spanning rows grows past any budget.
  const bool spansRows = Around + 1 + TablesWithin[std::size_t(Node)] <= kMaxHelpRowSpanTableDepth;
  HelpTableGrid grid;
  grid.Rows = rows.size();
  std::vector<int> spannedUntil;  // by column, the first row no longer spanned
  int& columns = grid.Columns;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    int column = 0;
    for (int cell : At(rows[r]).Children) {
      if (!IsCell(At(cell))) continue;
      const int colSpan = SpanOf(At(cell), u"colspan", MaxColumns);
      // Cut at the last row: rowspan 10 in the second of five rows gives 4.
      const int rowSpan = SpanOf(At(cell), u"rowspan", spansRows ? int(rows.size() - r) : 1);
      grid.Cells.push_back({cell, rowSpan, colSpan});
      while (column < int(spannedUntil.size()) && spannedUntil[std::size_t(column)] > int(r)) ++column;
      if (column + colSpan > MaxColumns) {
        // Marks the table as too wide; the grid stops here, incomplete.
        columns = MaxColumns + 1;
        break;
      }
      if (int(spannedUntil.size()) < column + colSpan) spannedUntil.resize(std::size_t(column + colSpan), 0);
      // A rowspan of 2 in row 0 stores 2, so row 1 skips the column and row 2 may use it.
      for (int k = column; k < column + colSpan; ++k) spannedUntil[std::size_t(k)] = int(r) + rowSpan;
      column += colSpan;
      columns = std::max(columns, column);
    }
    if (columns > MaxColumns) break;
  }
  return grid;
}

void HelpPageTables::CountAgain(const std::vector<bool>& Boxes) {
  this->Boxes = Boxes;
  CountTablesWithin(0);
}

int HelpPageTables::CountTablesWithin(int Node) {
  const HelpNode& node = At(Node);
  int deepest = 0;
  // As the measuring walk, into no script or style element.
  if ((Node == 0 || !node.IsText()) && !Is(node, "script") && !Is(node, "style"))
    for (int child : node.Children) {
      // Boxes is empty until CountAgain, hence the size check.
      const bool table = Is(At(child), "table") || (std::size_t(child) < Boxes.size() && Boxes[std::size_t(child)]);
      deepest = std::max(deepest, CountTablesWithin(child) + (table ? 1 : 0));
    }
  // Leaves out Node itself, which Grid adds as 1.
  TablesWithin[std::size_t(Node)] = deepest;
  return deepest;
}

}  // namespace tavrix
