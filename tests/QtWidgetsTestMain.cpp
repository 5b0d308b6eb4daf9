// Test entry for suites that open widgets: one QApplication for the whole run.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/TestHome.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const tavrix::test::TestHome home;
  // Without any display (a plain terminal, no xvfb-run) the run still works, off the screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
