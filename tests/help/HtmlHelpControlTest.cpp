#include "help/HtmlHelpControl.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(HtmlHelpControlTest, AnUnknownCommandShowsNothing) {
  EXPECT_EQ(HtmlHelp(nullptr, "/nowhere/Tavrix.chm", 99, 10), 0u);
}

}  // namespace
}  // namespace tavrix
