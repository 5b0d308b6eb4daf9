// The models' side of the 3D window's dispatch: which entry draws each model id, in which argument
// form and with which variant. The window takes this table at start-up; nothing in the engine
// includes a model unit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "models3d/BearingModel.h"

namespace tavrix {

// The two argument forms of a model entry.
using StandardModelEntry = void (*)(std::uint8_t& BuildState, int Mode, std::string& Caption, double Scale,
                                    double Time, double Swing);
using VariantModelEntry = void (*)(std::uint8_t& BuildState, int Mode, int Variant, double Scale, double Time,
                                   double Swing, std::string& Caption);

struct TModelDispatchDat {
  int ModelId;                  // FormOpenGL.Tag
  std::string_view Name;        // the entry's name
  StandardModelEntry Standard;  // set for an entry of the standard form
  VariantModelEntry Variant;    // set for an entry of the variant form
  int VariantNumber;            // what a variant entry is passed
};

inline constexpr int ModelDispatchCount = 2;
inline constexpr std::array<TModelDispatchDat, ModelDispatchCount> ModelDispatch{{
    {11, "DrawBearingModel", nullptr, DrawBearingModel, 1},
    {12, "DrawBearingModel", nullptr, DrawBearingModel, 2},
}};
static_assert(ModelDispatch.size() == ModelDispatchCount);

// Calls the entry of ModelId with the window's arguments; false when no entry draws that id.
bool CallModelEntry(int ModelId, std::uint8_t& BuildState, int Mode, double Scale, double Time, double Swing,
                    std::string& Caption);

}  // namespace tavrix
