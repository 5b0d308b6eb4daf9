// model_dump: builds one example into the shared model and prints the whole model as JSON, to
// inspect and compare examples.
//
//   model_dump ID VARIANT [--slider P] [--ticks N] [--rebuild] [--lang de|en]
//
// The build runs with Reset on and a window-less main form whose slider stands at P. An example
// whose slider reaches beyond the 0..20 that a fresh build starts from then gets P the way a user
// gets it: the slider moves and the example is rebuilt in place. --ticks advances the animation N
// timer ticks (without drawing: the coupling switch is set as a drawing pass would set it, and no
// traced curve grows); --rebuild then rebuilds in place with Reset off.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "model/Animation.h"
#include "catalogue/BuildGearbox.h"
#include "catalogue/CatalogueStartup.h"
#include "tools/ModelJson.h"
#include "model/MainFormPort.h"
#include "model/plv_var.h"
#include "tools/ToolSupport.h"

namespace {

using namespace tavrix;

constexpr int UsageExit = 2;

struct Options {
  int Id = 0;
  int Variant = 1;
  std::optional<int> Slider;
  int Ticks = 0;
  bool Rebuild = false;
  std::string Lang = "de";
};

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--rebuild") {
      options.Rebuild = true;
    } else if (arg == "--slider" && hasValue) {
      options.Slider = ParseInt(argv[++i]);
      if (!options.Slider) return std::nullopt;
    } else if (arg == "--ticks" && hasValue) {
      const auto ticks = ParseInt(argv[++i]);
      if (!ticks || *ticks < 0) return std::nullopt;
      options.Ticks = *ticks;
    } else if (arg == "--lang" && hasValue) {
      options.Lang = argv[++i];
      if (options.Lang != "de" && options.Lang != "en") return std::nullopt;
    } else if (positional < 2 && !arg.starts_with("--")) {
      const auto number = ParseInt(arg);
      if (!number) return std::nullopt;
      (positional++ == 0 ? options.Id : options.Variant) = *number;
    } else {
      return std::nullopt;
    }
  }
  if (positional != 2) return std::nullopt;
  return options;
}

void Build(const Options& options, PlainMainForm& form) {
  BuildAtSlider(options.Id, options.Variant, options.Slider, form);
  for (int tick = 0; tick < options.Ticks; ++tick) {
    CouplingActive = AnyCouplingDriver();
    AdvanceAnimation(AnimationStep());
  }
  if (options.Rebuild) BuildGearbox(options.Id, options.Variant, false);
}

std::string Dump(const Options& options) {
  JsonWriter json;
  json.BeginObject();
  json.Key("Request");
  json.BeginObject();
  json.Field("Id", options.Id);
  json.Field("Variant", options.Variant);
  json.Key("Slider");
  if (options.Slider) json.Value(*options.Slider); else json.Null();
  json.Field("Ticks", options.Ticks);
  json.Field("Rebuild", options.Rebuild);
  json.Field("HasDefinition", FindGearboxEntry(options.Id) != nullptr);
  json.EndObject();
  WriteModel(json);
  json.EndObject();
  return json.Text() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseArguments(argc, argv);
  if (!options) {
    std::cerr << "usage: model_dump ID VARIANT [--slider P] [--ticks N] [--rebuild] [--lang de|en]\n";
    return UsageExit;
  }
  PlainMainForm form;
  MainForm = &form;
  SetStartupDefaults();
  Language = options->Lang;
  CurrentMode.Key = "Standard";
  Build(*options, form);
  std::cout << Dump(*options);
  MainForm = nullptr;
  return 0;
}
