// The application's style with the toolbar extension icons read only when first drawn. Every
// menu bar row makes such a button, which the rows never show since they wrap instead; reading
// its icon at once made Qt load every image format plugin before the first frame.
#pragma once

#include <QProxyStyle>

namespace tavrix {

class TDeferredIconStyle final : public QProxyStyle {
 public:
  QIcon standardIcon(StandardPixmap Icon, const QStyleOption* Option, const QWidget* Widget) const override;
};

}  // namespace tavrix
