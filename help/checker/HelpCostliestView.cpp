#include "help/checker/HelpCostliestView.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace tavrix {
namespace {

// What drawing costs, in microseconds, as Qt's raster painter draws a view of a page, measured with
// Qt 6.4 on a desktop's CPU: a glyph up to 64 px is blended from Qt's cache of glyphs, 0.4 us at
// 8 px to 6.9 at 63; a larger one is filled as an outline, from 215 us a glyph at 65 px to 860
// where glyphs overlap, and 2,600 to 4,600 at 300 px. A picture is blended pixel by pixel. Only
// the ratios matter: they choose the view, whose drawing is then measured.
constexpr double kLargestCachedGlyphPx = 64;
constexpr double kCachedGlyphUs = 0.4;            // and per px squared, below
constexpr double kCachedGlyphUsPerPx2 = 0.0016;
constexpr double kOutlineGlyphUsPerPx = 10;       // measured 3 to 15
constexpr double kPictureUsPerPixel = 0.002;      // measured 0.0018
constexpr double kLineUs = 0.5;                   // a line's own: its place and its format

double GlyphUs(double Px) {
  return Px > kLargestCachedGlyphPx ? kOutlineGlyphUsPerPx * Px : kCachedGlyphUs + kCachedGlyphUsPerPx2 * Px * Px;
}

// The size a picture is drawn at: as its format gives it, the rest from the picture itself.
QSizeF PictureSize(const QTextDocument& Document, const QTextImageFormat& Format) {
  const QVariant picture = Document.resource(QTextDocument::ImageResource, QUrl(Format.name()));
  QSizeF natural = picture.canConvert<QImage>() ? QSizeF(picture.value<QImage>().size()) : QSizeF(picture.value<QPixmap>().size());
  const double width = Format.width(), height = Format.height();
  if (width > 0 && height > 0) return {width, height};
  if (natural.isEmpty()) return {std::max(width, 0.0), std::max(height, 0.0)};
  if (width > 0) return {width, width * natural.height() / natural.width()};
  if (height > 0) return {height * natural.width() / natural.height(), height};
  return natural;
}

// The pictures of Block, each on the line it stands on.
void AddPictures(const QTextDocument& Document, const QTextBlock& Block, double Origin, std::vector<HelpDrawnPiece>& Pieces) {
  for (auto fragment = Block.begin(); !fragment.atEnd(); ++fragment) {
    const QTextCharFormat format = fragment.fragment().charFormat();
    if (!format.isImageFormat()) continue;
    const QTextLine line = Block.layout()->lineForTextPosition(fragment.fragment().position() - Block.position());
    if (!line.isValid()) continue;
    const QSizeF size = PictureSize(Document, format.toImageFormat());
    const double area = size.width() * size.height();
    Pieces.push_back({Origin + line.y(), std::max(line.height(), size.height()),
                      std::isfinite(area) ? kPictureUsPerPixel * area * fragment.fragment().length() : 0});
  }
}

// Edges of the pieces, ascending, each with the cost of the pieces up to and including it.
struct Edges {
  std::vector<double> At;
  std::vector<double> CostUpTo;

  Edges(std::vector<std::pair<double, double>> Pieces) {
    std::sort(Pieces.begin(), Pieces.end());
    double sum = 0;
    for (const auto& [at, cost] : Pieces) {
      At.push_back(at);
      CostUpTo.push_back(sum += cost);
    }
  }
  // The cost of the pieces whose edge is below Y, or at most Y where Including.
  double Below(double Y, bool Including) const {
    const auto end = Including ? std::upper_bound(At.begin(), At.end(), Y) : std::lower_bound(At.begin(), At.end(), Y);
    return end == At.begin() ? 0 : CostUpTo[std::size_t(end - At.begin()) - 1];
  }
};

}  // namespace

double CostliestViewTop(std::vector<HelpDrawnPiece> Pieces, double ViewHeight, double MaxTop) {
  const double last = std::max(0.0, std::floor(MaxTop));
  std::vector<std::pair<double, double>> tops, bottoms;
  // Scroll positions are whole pixels: the dearest view has a piece just come into it at its
  // foot or just about to leave it at its head, or lies at either end.
  std::vector<double> candidates = {0, last};
  for (const HelpDrawnPiece& piece : Pieces) {
    const double bottom = piece.Top + std::max(0.0, piece.Height);
    tops.emplace_back(piece.Top, piece.Cost);
    bottoms.emplace_back(bottom, piece.Cost);
    for (const double top : {std::floor(piece.Top - ViewHeight) + 1, std::ceil(bottom) - 1})
      if (std::isfinite(top)) candidates.push_back(std::clamp(top, 0.0, last));
  }
  const Edges heads(std::move(tops)), feet(std::move(bottoms));
  std::sort(candidates.begin(), candidates.end());
  double best = 0, dearest = -1;
  for (const double top : candidates) {
    // Shown: begun above the view's foot, less those ended at or above its head.
    const double cost = heads.Below(top + ViewHeight, false) - feet.Below(top, true);
    if (cost > dearest) {
      dearest = cost;
      best = top;
    }
  }
  return best;
}

std::vector<HelpDrawnPiece> DrawnPieces(const QTextDocument& Document) {
  QAbstractTextDocumentLayout& layout = *Document.documentLayout();
  std::vector<HelpDrawnPiece> pieces;
  // What a glyph of each format costs: its font as the layout resolves it, at the screen's dpi.
  std::unordered_map<int, double> glyphUs;
  const auto costOf = [&](const QTextFragment& Fragment) {
    const auto [known, added] = glyphUs.try_emplace(Fragment.charFormatIndex(), 0);
    if (added) known->second = GlyphUs(QFontInfo(Fragment.charFormat().font().resolve(Document.defaultFont())).pixelSize());
    return known->second;
  };
  // Every block, those of table cells and frames among them, placed on the page by the layout;
  // a character for a glyph, which letter spacing draws over one another however tight.
  for (QTextBlock block = Document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* lines = block.layout();
    if (!block.isVisible() || !lines) continue;
    const double origin = layout.blockBoundingRect(block).top() - lines->boundingRect().top();
    auto fragment = block.begin();
    for (int k = 0; k < lines->lineCount(); ++k) {
      const QTextLine line = lines->lineAt(k);
      const int from = block.position() + line.textStart(), to = from + line.textLength();
      double cost = kLineUs;
      for (; !fragment.atEnd(); ++fragment) {
        const QTextFragment piece = fragment.fragment();
        const int end = piece.position() + piece.length();
        cost += std::max(0, std::min(end, to) - std::max(piece.position(), from)) * costOf(piece);
        if (end > to) break;
      }
      pieces.push_back({origin + line.y(), line.height(), cost});
    }
    AddPictures(Document, block, origin, pieces);
  }
  return pieces;
}

}  // namespace tavrix
