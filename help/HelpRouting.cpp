// Context requests on their way to the help hook, and the help integration's start and end.
#include "help/HelpRouting.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "help/HelpEnvironment.h"
#include "help/HtmlHelpBinding.h"

namespace tavrix {

// Turns a request for a help context into calls of the installed OnHelp handler: the popup
// position first, if a widget carries a context, then the context number. The starting widget
// comes from ActiveControl, and the walk up its parents reads the property that
// SetWidgetHelpContext writes. THelpIntegration brackets this, ending the help environment before
// it unloads the control.
TApplicationHelp ApplicationHelp;

namespace {

QWidget* FocusOrActiveWindow() {
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return QApplication::activeWindow();
}

// The first widget from Start up to its window that carries a help context.
QWidget* HelpCarrier(QWidget* Start) {
  // The window itself is still tested, but the walk ends there, so a dialog never takes the
  // context of its parent window.
  for (QWidget* widget = Start; widget != nullptr; widget = widget->isWindow() ? nullptr : widget->parentWidget())
    if (WidgetHelpContext(*widget) != 0) return widget;
  return nullptr;
}

}  // namespace

std::function<QWidget*()> ActiveControl = FocusOrActiveWindow;

bool TApplicationHelp::HelpCommand(std::uint16_t Command, std::int32_t Data) {
  bool callHelp = true;
  return OnHelp ? OnHelp(Command, Data, callHelp) : false;
}

void SetWidgetHelpContext(QWidget& Widget, int Context) { Widget.setProperty(HelpContextProperty, Context); }

// An unset property reads as an invalid QVariant, whose toInt gives 0.
int WidgetHelpContext(const QWidget& Widget) { return Widget.property(HelpContextProperty).toInt(); }

std::int32_t PackPopupPoint(QPoint Point) {
  const auto x = static_cast<std::uint16_t>(static_cast<std::int16_t>(Point.x()));
  const auto y = static_cast<std::uint16_t>(static_cast<std::int16_t>(Point.y()));
  // Going through unsigned 16 bits keeps a negative x from spilling its sign into y: (-1, 2) packs
  // to 0x0002FFFF.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) | (static_cast<std::uint32_t>(y) << 16));
}

QPoint ClientOrigin(const QWidget& Widget) {
  // A main window's client area is what lies below its menu bar.
  if (const auto* main = qobject_cast<const QMainWindow*>(&Widget); main != nullptr && main->centralWidget() != nullptr)
    return main->centralWidget()->mapToGlobal(QPoint(0, 0));
  return Widget.mapToGlobal(QPoint(0, 0));
}

void SetPopupPosition() {
  const QWidget* carrier = HelpCarrier(ActiveControl ? ActiveControl() : nullptr);
  if (carrier != nullptr) ApplicationHelp.HelpCommand(HELP_SETPOPUP_POS, PackPopupPoint(ClientOrigin(*carrier)));
}

void RequestContextHelp(int Context) {
  SetPopupPosition();
  ApplicationHelp.HelpCommand(HELP_CONTEXT, Context);
}

void DeferContextHelp(int Context, QObject* Guard) {
  // Only the number is captured; the active control is looked up when the timer fires, so focus
  // may have moved by then.
  QTimer::singleShot(0, Guard != nullptr ? Guard : QCoreApplication::instance(), [Context] { RequestContextHelp(Context); });
}

THelpIntegration::THelpIntegration() {
  if (HtmlHelpAutoLoad) LoadHtmlHelpControl();
  StartHelpEnvironment();
}

THelpIntegration::~THelpIntegration() {
  EndHelpEnvironment();
  UnloadHtmlHelpControl();
}

}  // namespace tavrix
