// Compound planetary sets, wind-turbine and mining gearboxes: two stages coupled for a facing
// slide, two stages on one carrier, a three-stage wind-turbine gearbox and its power-split
// relatives, a power-split drive for bucket-wheel excavators, and a load split over two trains.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 285 "Koppelplanetengetriebe_Planschieber": two coupled planetary stages of a facing
// slide. The slider (0..1) chooses the drive case: 0 holds the first carrier and the second ring
// (i = -5), 1 holds the first ring and the second sun (i = 5).
void FacingSlideCoupledSet(BuildContext& ctx);

// Example 300 "Einstegplanetengetriebe": two stages sharing one carrier, the ring of the first
// stage held; variant 1 with the first stage's planets half a pitch on, variant 2 without.
void SingleCarrierTwoStageSet(BuildContext& ctx);

// Example 310, by variant: three plain stages of a wind-turbine gearbox (1,
// "Winergy_Windkraftgetriebe"), the same stages with an inner power split (2,
// "BoschRexroth_Windkraftgetriebe_GVP_D") and as a wheel-hub drive with the three rings coupled
// (3, "BoschRexroth_Radnabenantrieb_GFT").
void WindTurbineGearbox(BuildContext& ctx);

// Example 390 "MAN_TAKRAF_Tagebaugetriebe": a planetary stage whose carrier and ring are driven
// through a spur train, in bucket-wheel drives (1; 2 with a second drive train) and in adjusting
// drives (3).
void BucketWheelPowerSplitGearbox(BuildContext& ctx);

// Example 395 "Lastaufteilung_auf_2_Antriebsstraenge": a planetary set splits the drive's load
// between two spur trains whose pinions drive one output ring.
void LoadSplitOverTwoTrains(BuildContext& ctx);

}  // namespace tavrix
