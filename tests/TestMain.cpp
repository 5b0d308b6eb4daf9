// Test entry for suites that make their own application object, in a home of their own.
#include <gtest/gtest.h>

#include "tests/TestHome.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const tavrix::test::TestHome home;
  return RUN_ALL_TESTS();
}
