// A help page's tables as Qt's importer lays them out: how deeply they nest, and each one's rows,
// columns and the spans of its cells.
#pragma once

#include <cstddef>
#include <vector>

#include "help/HelpPageReader.h"

namespace tavrix {

struct HelpTableCell {
  int Node;
  int RowSpan, ColSpan;
};

struct HelpTableGrid {
  std::size_t Rows = 0;
  int Columns = 0;                   // past the most allowed, one more than that
  std::vector<HelpTableCell> Cells;  // laid out, in order
};

class HelpPageTables {
 public:
  explicit HelpPageTables(const HelpPageTree& Tree);

  // The table Node inside Around tables, of at most MaxColumns columns: a cell takes the first
  // column that no cell above still spans.
  HelpTableGrid Grid(int Node, int Around, int MaxColumns) const;
  // Counts how deeply tables nest again, the elements Boxes marks written as tables of one cell.
  void CountAgain(const std::vector<bool>& Boxes);

 private:
  const HelpNode& At(int Node) const { return Tree.Nodes[std::size_t(Node)]; }
  // How deeply tables nest inside each element.
  int CountTablesWithin(int Node);

  const HelpPageTree& Tree;
  std::vector<int> TablesWithin;  // by node
  std::vector<bool> Boxes;        // by node: written as a table of one cell
};

}  // namespace tavrix
