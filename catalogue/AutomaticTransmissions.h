// Automatic transmissions: stepped planetary transmissions whose slider engages one step at a
// time. Variant 1 shows each from the front, variant 2 from the back.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 315 "4_Gang_Automatikgetriebe_ZF_HP_14": four steps and reverse on a Ravigneaux set.
void FourSpeedRavigneauxTransmission(BuildContext& ctx);

// Example 320 "6_Gang_Automatikgetriebe_W5A330/580": six steps and two reverse steps on three
// simple sets.
void SixSpeedThreeSetTransmission(BuildContext& ctx);

// Example 325 "3_Gang_Automatikgetriebe_Simpsonsatz": three steps and reverse on a Simpson set.
void ThreeSpeedSimpsonTransmission(BuildContext& ctx);

// Example 330 "6_Gang_Automatikgetriebe_Basis_ZF_HP_500": six steps and reverse on three simple
// sets.
void SixSpeedHP500Transmission(BuildContext& ctx);

// Example 340 "7_Gang_Automatikgetriebe_Lepelletier": seven steps and reverse, a simple set in
// front of a Ravigneaux set.
void SevenSpeedLepelletierTransmission(BuildContext& ctx);

// Example 345 "8_Gang_Automatikgetriebe_ZF_8_HP": eight steps and reverse on four simple sets.
void EightSpeedFourSetTransmission(BuildContext& ctx);

}  // namespace tavrix
