// Catalogue tests start where every model test starts (see ModelTestBase.h).
#pragma once

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "catalogue/BuildGearbox.h"
#include "catalogue/BuilderRoutines.h"
#include "model/plv_calc.h"
#include "tests/ModelTestBase.h"
#include "tests/SourceFiles.h"

namespace tavrix::test {

// A point of the picture plane, model units.
struct Point {
  double X = 0, Y = 0;
  Point operator+(Point B) const { return {X + B.X, Y + B.Y}; }
  Point operator-(Point B) const { return {X - B.X, Y - B.Y}; }
  double Length() const { return std::hypot(X, Y); }
};

// Where the model places the centre of gear Gear now.
inline Point CentreOf(int Gear) {
  Point p;
  GetGearCentre(Gear, p.X, p.Y);
  return p;
}

inline double Gap(Point A, Point B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// An id a collection lists builds nothing without its row in the builder's table: the failure
// says where the row goes.
inline testing::AssertionResult HasATableRow(int ExampleId) {
  if (FindGearboxEntry(ExampleId) != nullptr) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "example " << ExampleId
                                     << " has cells and no row in kGearboxTable (catalogue/BuildGearbox.cpp): add {"
                                     << ExampleId << ", \"Key\", Definition, Variants} there, the key as variant 1 writes it and "
                                        "Variants the number of variants the definition has";
}

// The file that holds example ExampleId's definition, the one its row in kGearboxTable names;
// "catalogue/<Theme>.cpp" where the source tells none.
inline std::string DefinitionFileOf(int ExampleId) {
  const std::regex row("\\{\\s*" + std::to_string(ExampleId) + "\\s*,\\s*\"[^\"]*\"\\s*,\\s*(\\w+)");
  return FileDefining("catalogue", SourceMatch("catalogue/BuildGearbox.cpp", row), "catalogue/<Theme>.cpp");
}

// An example with its row and no cell in "Summary" is swept, keyed and opened in 3D by nothing that
// reads that list: the failure says where its cells go.
inline std::string MissingSummaryCellNote(int ExampleId) {
  const std::string id = std::to_string(ExampleId);
  return "example " + id + " has its row in kGearboxTable (catalogue/BuildGearbox.cpp) and no cell in \"Summary\", "
         "the list of kCatalogues (model/plv_var.cpp) that holds every example: add its cells there (\"" + id +
         ":1\" for variant 1, \"" + id + ":1-2\" for variants 1 and 2 in one cell) and raise that list's count, "
         "or correct the id of a cell that was meant for it";
}

class CatalogueTest : public ModelTestBase {
 protected:
  // BuildGearbox with the slider at Position of the range 0..20, where a new choice finds it.
  void Build(int Id, int Variant, int Position = 0, bool Reset = true) {
    Form.TrackBar = {0, 20, Position, 0};
    BuildGearbox(Id, Variant, Reset);
  }

  // The lines of the hint text: id, key, title lines 0 and 1, variant.
  static std::vector<std::string> HintLines() {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (auto end = HintText.find('\r'); end != std::string::npos;
         start = end + 1, end = HintText.find('\r', start))
      lines.push_back(HintText.substr(start, end - start));
    lines.push_back(HintText.substr(start));
    return lines;
  }

  // Distance between the centres of gears A and B as the model places them.
  static double CentreDistance(int A, int B) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    GetGearCentre(A, ax, ay);
    GetGearCentre(B, bx, by);
    return std::hypot(ax - bx, ay - by);
  }
};

}  // namespace tavrix::test
