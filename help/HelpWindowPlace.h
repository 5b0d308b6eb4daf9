// Where a help window opens: wholly on the screen of the program's main window, over that window.
// A window manager left to place it may put it partly off a small screen.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace tavrix {

// The frame's rectangle of a window that wants Wanted as its own size and has Frame around it:
// centred on Over (the main window's frame; empty: on Available), moved and then shrunk, down to
// Least, to lie within Available.
QRect HelpWindowFrame(const QRect& Available, const QRect& Over, QSize Wanted, QSize Least, const QMargins& Frame);

// Sizes and places Window, not yet shown, by HelpWindowFrame on the screen of the program's main
// window (the active one, else one that is shown: the program shows a single one; without either,
// the active window, a dialog say), with that window's frame as its own frame's guess; on the
// primary screen without one.
void PlaceOnMainScreen(QWidget& Window);

}  // namespace tavrix
