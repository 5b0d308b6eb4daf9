// The Buchli drive of an electric locomotive, and two machines with an inner and an outer cam and
// rollers between them: a speed reducer and a hydraulic motor.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 142 "Buchli_Antrieb": the gear wheel on the sprung frame drives the axle through two
// toothed levers and links (1); two such drives side by side with idlers between them (2).
void BuchliDrive(BuildContext& ctx);

// Example 145 "Kurvengetriebe": rollers in a cage between an inner and an outer cam, nine lobe
// pairings; variants 1 to 4 let the slider add slippage.
void CamReducer(BuildContext& ctx);

// Example 146 "Hydromotor": the hydraulic motor of the same cam-and-roller kind (1, 2).
void HydraulicMotor(BuildContext& ctx);

}  // namespace tavrix
