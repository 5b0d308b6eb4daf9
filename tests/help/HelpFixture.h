// The compiled help fixture (tests/help/fixture, compiled with chmcmd at build time) as bytes, and
// where its parts lie, for tests that damage it on purpose.
#pragma once

#include <string>

#include "helpfiles/ChmBytes.h"

namespace tavrix::test {

inline constexpr const char* kFixturePath = TAVRIX_HELP_FIXTURE;

inline Bytes FixtureBytes() { return ReadFileBytes(kFixturePath); }

}  // namespace tavrix::test
