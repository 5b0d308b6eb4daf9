/*
 * For the two toolbar extension pixmaps this hands out a QIcon whose engine holds just a style,
 * the pixmap's number and a layout direction. Whichever drawing or measuring call comes first goes
 * through Real(), which asks that style for the icon and keeps it; later calls are forwarded to
 * the kept icon. Other pixmaps go straight to QProxyStyle.
 */
#include "platform/DeferredIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyleOption>

#include <optional>

namespace tavrix {
namespace {

// An icon that asks the style for itself the first time it is drawn or measured.
class DeferredIconEngine final : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* Style, QStyle::StandardPixmap Icon, Qt::LayoutDirection Direction)
      : Style(Style), Icon(Icon), Direction(Direction) {}

  void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
    Real().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
  }
  QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override { return Real().pixmap(Size, Mode, State); }
  QPixmap scaledPixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override {
    return Real().pixmap(Size, Scale, Mode, State);
  }
  QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override { return Real().actualSize(Size, Mode, State); }
  QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override { return Real().availableSizes(Mode, State); }
  QString key() const override { return QStringLiteral("tavrix-deferred"); }
  // The copy takes Loaded along: cloned before the first use, it asks the style by itself later.
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Real() {
    if (!Loaded) {
      QStyleOption option;
      option.direction = Direction;
      Loaded = Style->standardIcon(Icon, &option);
    }
    return *Loaded;
  }

  // Not owned; it must still exist when the icon is first used.
  const QStyle* Style;
  QStyle::StandardPixmap Icon;
  Qt::LayoutDirection Direction;
  std::optional<QIcon> Loaded;
};

}  // namespace

QIcon TDeferredIconStyle::standardIcon(StandardPixmap Icon, const QStyleOption* Option, const QWidget* Widget) const {
  if (Icon != SP_ToolBarHorizontalExtensionButton && Icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(Icon, Option, Widget);
  const Qt::LayoutDirection direction =
      Option ? Option->direction : Widget ? Widget->layoutDirection() : QGuiApplication::layoutDirection();
  // The engine gets the base style, not this one: asked again, this one would answer with another
  // deferred icon, without end.
  return QIcon(new DeferredIconEngine(baseStyle(), Icon, direction));
}

}  // namespace tavrix
