// A small model of our own behind the model entry protocol, for the 3D window's tests, the picture
// tool and the benchmark, none of which then needs a model unit: a base plate with four posts, a
// faceted drum turning with the animation time and a lid lifted by the swing, about three thousand
// facets in three display lists, with a caption and a label in the window's language.
#pragma once

#include <cstdint>
#include <string>

#include "engine3d/GearboxDispatch.h"

namespace tavrix {

inline constexpr int TestSceneModelId = 9001;  // outside every id the catalogue names
inline constexpr int TestSceneModeCount = 2;   // 0: everything, 1: without the lid
inline constexpr int TestSceneDrumFacets = 96;
inline constexpr int TestSceneDrumRings = 30;

// The standard entry form.
void DrawTestScene(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale, double Time,
                   double Swing);
// Its dispatch row, which the tools and tests that show the scene add to the models' table.
GearboxModelDat TestSceneModel();
// Display lists the scene holds now (0 or 3).
int TestSceneListCount();

}  // namespace tavrix
