// The bare window the start is set against: a QMainWindow whose client area is the program's
// picture at its start-up size, and nothing else.
#pragma once

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

namespace tavrix {

inline constexpr int kBareClientSize = 700;  // the program's picture at its start-up size, pixels

// Makes the application, shows the bare window and runs until the process ends. With MenuText the
// window has a menu bar of one menu, so that the first frame shows text and pays for the fonts.
inline int RunBareWindow(int argc, char** argv, bool MenuText = false) {
  QApplication app(argc, argv);
  QMainWindow window;
  if (MenuText) window.menuBar()->addMenu(QStringLiteral("&Datei"));
  auto* picture = new QWidget(&window);
  picture->setFixedSize(kBareClientSize, kBareClientSize);
  window.setCentralWidget(picture);
  window.show();
  return QApplication::exec();
}

}  // namespace tavrix
