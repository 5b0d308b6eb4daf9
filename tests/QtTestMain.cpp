// Test entry for suites that touch Qt Gui: one QGuiApplication for the fonts and the clipboard.
// These suites need no display, so they run on the offscreen platform unless told otherwise.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "tests/TestHome.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const tavrix::test::TestHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
