// Wolfrom sets and eccentric gear mechanisms: a step planet between two rings of nearly the same
// size, as a reducer, a cover drive, eccentric drives and a mould-closing unit, and a Wolfrom set
// with a planetary train inside each step planet.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 120, by variant: "Wolfromsatz" (1 the Wolfrom set; 2 the Minuteman cover drive, the
// first ring held; 5, 7 eccentric mechanisms; 6 an eccentric with a roller bearing; 8 the
// mould-closing unit of an injection moulding machine) and
// "Wolfromsatz_mit_PLG_im_Stufenplanet" (3, 4: a planetary train inside each step planet).
void WolfromSet(BuildContext& ctx);

}  // namespace tavrix
