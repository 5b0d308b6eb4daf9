// Catalogue tests start where every model test starts (see ModelTestBase.h).
#pragma once

#include "catalogue/BuilderRoutines.h"
#include "tests/ModelTestBase.h"

namespace tavrix::test {

class CatalogueTest : public ModelTestBase {};

}  // namespace tavrix::test
