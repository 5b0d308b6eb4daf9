// Belts, pocketed hole circles, spoked hubs, cranks with rods, slotted yokes and point rows. The
// pass calls them at their fixed points already; they draw nothing yet.
#include "model/plv_gph.h"

namespace tavrix {

void DrawBelt(Canvas& C, int Belt) {}

void DrawHoleCircle(Canvas& C, int Index, double X, double Y, double Reach, double Body,
                    double Angle) {}

void DrawRollerRing(Canvas& C, int Index, double X, double Y, double R, double BodyRadius,
                    double Angle) {}

void DrawArm(Canvas& C, int Arm, int Layer, bool Thick) {}

void DrawWrap(Canvas& C, int Yoke, int Layer, bool Thick) {}

void DrawPointRows(Canvas& C, int Block, int Layer) {}

}  // namespace tavrix
