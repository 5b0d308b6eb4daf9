// The application style that reads the toolbar extension icons only when they are drawn: menu
// bar rows, which never show theirs, read no picture and so load no image format plugin, and the
// icons look as the style's own.
#include "platform/DeferredIcons.h"

#include <gtest/gtest.h>
#include <link.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <string_view>

namespace tavrix::test::DeferredIconsTestFile {
namespace {

int LoadedImagePlugins() {
  int count = 0;
  dl_iterate_phdr(
      [](dl_phdr_info* Info, std::size_t, void* Count) {
        if (Info->dlpi_name != nullptr && std::string_view(Info->dlpi_name).find("/imageformats/") != std::string_view::npos)
          ++*static_cast<int*>(Count);
        return 0;
      },
      &count);
  return count;
}

// The application's style for one test, the previous one back after it.
class DeferredIconStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Previous = QApplication::style()->name();
    QApplication::setStyle(new TDeferredIconStyle);
  }
  void TearDown() override { QApplication::setStyle(QStyleFactory::create(Previous)); }
  QString Previous;
};

TEST_F(DeferredIconStyleTest, AMenuBarIsMadeWithoutLoadingAnImageFormatPlugin) {
  // ctest runs every test in a process of its own; run together, an earlier test may have loaded them.
  if (LoadedImagePlugins() > 0) GTEST_SKIP() << "an earlier test in this process loaded the image format plugins";
  {
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&Datei"));
    bar.adjustSize();
  }
  EXPECT_EQ(LoadedImagePlugins(), 0);
}

TEST_F(DeferredIconStyleTest, TheExtensionIconsLookAsTheStylesOwnInEitherDirection) {
  const QStyle* style = QApplication::style();
  const QStyle* own = static_cast<const TDeferredIconStyle*>(style)->baseStyle();
  for (const QStyle::StandardPixmap icon : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton})
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      QStyleOption option;
      option.direction = direction;
      const QIcon deferred = style->standardIcon(icon, &option);
      const QIcon expected = own->standardIcon(icon, &option);
      ASSERT_FALSE(deferred.isNull());
      EXPECT_EQ(deferred.actualSize(QSize(16, 16)), expected.actualSize(QSize(16, 16)));
      for (const int side : {16, 32})
        EXPECT_EQ(deferred.pixmap(side, side).toImage(), expected.pixmap(side, side).toImage())
            << int(icon) << " " << int(direction) << " " << side;
    }
  // Any other icon is the style's own.
  EXPECT_EQ(style->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage(),
            own->standardIcon(QStyle::SP_DialogOkButton).pixmap(16, 16).toImage());
}

}  // namespace
}  // namespace tavrix::test::DeferredIconsTestFile
