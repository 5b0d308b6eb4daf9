// Which view of a laid-out page the layout checker draws: the one dearest to draw by an estimate
// of what each of its lines costs, found without drawing any. Drawing every view of a long page
// would cost the check dozens of views; the estimate chooses, the drawing measures.
#pragma once

#include <vector>

class QTextDocument;

namespace tavrix {

// What a view of the page draws, one piece at a time: a line of text, a picture.
struct HelpDrawnPiece {
  double Top = 0;     // px from the top of the page
  double Height = 0;  // px
  double Cost = 0;    // an estimate of its drawing, in any unit shared by the pieces
};

// The top of the view ViewHeight high, at most MaxTop, whose pieces cost the most together; a
// piece counts in a view that shows any of it, as the window draws a line it shows a pixel of.
// The topmost of equally dear views; 0 for a page without pieces.
double CostliestViewTop(std::vector<HelpDrawnPiece> Pieces, double ViewHeight, double MaxTop);

// The lines and pictures of Document, laid out, in its own coordinates, each with what drawing it
// costs in microseconds at a quiet desktop's speed: the estimate CostliestViewTop chooses by.
std::vector<HelpDrawnPiece> DrawnPieces(const QTextDocument& Document);

}  // namespace tavrix
