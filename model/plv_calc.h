// Gear geometry on the shared model: centres through the parent chain, the mesh search, partner
// links, tooth phases, and the rotor-flank and housing tables of the rotary-piston mechanism.
//
// Two angle conventions meet here. The model's polar one: a direction a is (sin a, cos a) with y
// growing downwards, and VectorAngle(A, B) takes that sine side A first (it is not atan2). The
// mathematical one, a → (cos a, sin a), only inside CurveFunctionA, which therefore asks
// VectorAngleSigned(Y, X).
#pragma once

#include "model/plv_var.h"

namespace tavrix {

// Pitch radius R = Module·ToothCount/2 + Module·ProfileShift; the mesh search compares it with
// BodyRadius to tell an external gear (R > BodyRadius) from an internal one.
double PitchRadius(const GearDat& Gear);
// Plain pitch radius R0 = Module·ToothCount/2; the tooth-phase alignment tells internal gears
// (R0 < BodyRadius) by it.
double PlainPitchRadius(const GearDat& Gear);

// Centre of gear Index, model units: its parent's centre plus Distance·(sin θ, cos θ) with
// θ = PositionAngle + OrbitAngle. (0, 0) for Index < 1. A Parent outside 1..70 ends the chain like
// 0 does, and so does a parent already met on the way up (a loop).
void GetGearCentre(int Index, double& X, double& Y);

// Gears 1..GearCount with IsCarrierGear set.
int CountCarrierGears();
// Gears 1..GearCount whose SecondColor differs from their NumberColor (they can show a number).
int CountNumberedGears();

// MeshCount 0 and every field of all 140 meshes 0.
void ClearMeshes();
// Appends a mesh with Geometry's side values, side 1 for GearA and side 2 for GearB (the Gear
// fields of Geometry are not read). Nothing happens once 140 meshes are recorded.
void AddMesh(int GearA, int GearB, const MeshDat& Geometry);
// Rebuilds the mesh list from the current gear positions.
void FindMeshes();
// For every gear k naming a partner p, Partner(p) := k; a later gear overwrites an earlier link.
void LinkPartnerGears();
// Turns the gears of each mesh so that a tooth of one stands opposite a gap of the other, adding
// the offsets to SpinAngle and taking them off the CrankAngle of the arms on the same gear.
void AlignToothPhases();
// Turns every crank back by the tooth phase its gear was given (ToothPhaseOffsets): what the
// alignment does, and what a rebuild in place, which keeps the aligned spins, needs again.
void KeepCranksInPlace();
// FindMeshes, LinkPartnerGears, AlignToothPhases.
void AnalyseMeshes();

// The rotor flank at parameter T from CurveTables' eccentricity, generating radius, housing
// offset and gap, as polar radius (model units) and angle (rad).
void CurveFunctionA(double T, double& Radius, double& Angle);
// The housing contour at parameter T, likewise.
void CurveFunctionB(double T, double& Radius, double& Angle);
// Fills CurveTables from its CurveGearPair; an unusable pair is cleared to (0, 0) and nothing is
// built.
void BuildCurveTables();
// (X, Y) := the point of the tabulated rotor flank (Housing false) or housing (true) in direction
// Angle, as an offset from the curve's centre, the table turned by Reference (rad).
void CurveTableRadius(bool Housing, double& X, double& Y, double Angle, double Reference);

}  // namespace tavrix
