// Belt-variator power-split transmissions: a continuously variable belt variator combined with
// planetary sets. The slider sets the variator; each position rebuilds the picture with its own
// pulley sizes and the speeds that follow from them.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 410 "Stellkoppelgetriebe": a variator and a fixed gear pair drive sun and ring of a
// planetary set whose carrier is the output; the carrier stands still at the middle setting
// (variant 1) or at one end of the slider (variant 2 and beyond).
void VariatorCoupledSet(BuildContext& ctx);

// Example 420 "Zweibereichsantrieb_CVT": a two-range drive with a power-split and a direct range
// (variant 1), and the DualDrive CVT, a planetary set with two variable inputs and one constant
// input (every other variant).
void TwoRangeVariatorDrive(BuildContext& ctx);

}  // namespace tavrix
