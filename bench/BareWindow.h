// The bare window the start is set against: a QMainWindow whose client area is the program's
// picture at its start-up size, and nothing else.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace tavrix {

inline constexpr int kBareClientSize = 700;  // the program's picture at its start-up size, pixels

// Makes the application, shows the bare window and runs until the process ends.
inline int RunBareWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  auto* picture = new QWidget(&window);
  picture->setFixedSize(kBareClientSize, kBareClientSize);
  window.setCentralWidget(picture);
  window.show();
  return QApplication::exec();
}

}  // namespace tavrix
