// Hoist winch and planetary transmissions with transfer gears: a rope hoist whose ratio follows a
// change gear and the member driven, and hoist transmissions whose planetary set gets a second
// drive through transfer gears. In both the slider picks the drive case.
#pragma once

namespace tavrix {

struct BuildContext;

// Example 397 "Seilwinde_Patent_1818": a multi-ratio rope hoist (one variant). The slider's six
// positions combine three change gears with two inputs: the first stage's carrier (0-2) or its
// sun (3-5). The range 0..5 is written on every build.
void MultiRatioHoist(BuildContext& ctx);

// Example 400: a planetary set with transfer gears (1, "Planetengetriebe_mit_Vorgelegen"), the
// MAN hoist gearbox (2, "Hubwerksgetriebe_MAN_Nuernberg") and a twin-drum hoist gearbox (3,
// "Hubwerksgetriebe"). The slider picks which of the two inputs turn; the second title line
// gives the ratio. Any other variant builds nothing.
void TransferGearTransmissions(BuildContext& ctx);

}  // namespace tavrix
