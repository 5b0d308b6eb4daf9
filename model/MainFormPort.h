// What the builder, the catalogue start-up and the renderer use of the main window, as one narrow
// interface, and PlainMainForm, the window-less implementation for tests and tools.
#pragma once

#include <string>
#include <vector>

namespace tavrix {

// The menu items whose Tag the model side reads or writes.
enum class MenuItem {
  SummaryItem,    // 1 while the summary grid shows
  TypeItem,       // current catalogue entry
  VariantItem,    // current variant
  CarrierItem,    // carrier display switch, on when above 0
  NumberItem,     // tooth-number display switch, on when above 0
  GearNamesItem,  // names display switch, on when above 0
};
inline constexpr int MenuItemCount = 6;

// The slider's integer state with the track bar's rules: a range write moves Position into the
// range. A Min written above Max raises Max to it, and a Max written below Min lowers Min to it,
// so the range is never inverted and the last write always holds (0..3, then Min 5 and Max 10,
// gives 5..10).
struct TrackBarState {
  int Min = 0;       // lowest position
  int Max = 10;      // highest position
  int Position = 0;  // slider value, always within Min..Max
  int Tag = 0;       // the program's own value: the position of the last build with Reset

  void SetMin(int Value);
  void SetMax(int Value);
  void SetPosition(int Value);  // clamped into Min..Max
};

class MainFormPort {
 public:
  virtual ~MainFormPort() = default;

  // MainForm.TrackBar. Writes from the program never run the slider's change handler, so a build
  // can never start another build.
  virtual int TrackBarMin() const = 0;
  virtual int TrackBarMax() const = 0;
  virtual int TrackBarPosition() const = 0;
  virtual int TrackBarTag() const = 0;
  virtual void SetTrackBarMin(int Value) = 0;
  virtual void SetTrackBarMax(int Value) = 0;
  virtual void SetTrackBarPosition(int Value) = 0;
  virtual void SetTrackBarTag(int Value) = 0;

  // MainForm.HelpContext: the main window's help topic.
  virtual int HelpContext() const = 0;
  virtual void SetHelpContext(int Value) = 0;

  // MainForm.<Item>.Tag
  virtual int ItemTag(MenuItem Item) const = 0;
  virtual void SetItemTag(MenuItem Item, int Value) = 0;

  // Repaint the main window's picture control (MainImage) from its picture.
  virtual void RefreshMainImage() = 0;

  // Whether the main window's animation timer (DrawTimer) runs.
  virtual bool DrawTimerEnabled() const = 0;
  virtual void SetDrawTimerEnabled(bool Value) = 0;

  // Whether MainHelpSystem exists.
  virtual bool HasMainHelpSystem() const = 0;
  // Show topic Context of the help file.
  virtual void ApplicationHelpContext(int Context) = 0;
  // The help file's path; empty: none.
  virtual std::string ApplicationHelpFile() const = 0;
  virtual void SetApplicationHelpFile(const std::string& Value) = 0;
};

// Keeps everything in plain members and records the calls that have an effect outside.
class PlainMainForm final : public MainFormPort {
 public:
  TrackBarState TrackBar;
  int Help = 0;                        // HelpContext
  int Tags[MenuItemCount] = {};        // by MenuItem
  int RefreshCount = 0;                // calls of RefreshMainImage
  bool TimerEnabled = false;           // the animation timer runs
  bool HelpSystemPresent = false;      // whether MainHelpSystem exists
  std::vector<int> ShownHelpTopics;    // arguments of ApplicationHelpContext, in call order
  std::string HelpFile;                // the help file's path

  int TrackBarMin() const override { return TrackBar.Min; }
  int TrackBarMax() const override { return TrackBar.Max; }
  int TrackBarPosition() const override { return TrackBar.Position; }
  int TrackBarTag() const override { return TrackBar.Tag; }
  void SetTrackBarMin(int Value) override { TrackBar.SetMin(Value); }
  void SetTrackBarMax(int Value) override { TrackBar.SetMax(Value); }
  void SetTrackBarPosition(int Value) override { TrackBar.SetPosition(Value); }
  void SetTrackBarTag(int Value) override { TrackBar.Tag = Value; }

  int HelpContext() const override { return Help; }
  void SetHelpContext(int Value) override { Help = Value; }

  int ItemTag(MenuItem Item) const override { return Tags[static_cast<int>(Item)]; }
  void SetItemTag(MenuItem Item, int Value) override { Tags[static_cast<int>(Item)] = Value; }

  void RefreshMainImage() override { ++RefreshCount; }

  bool DrawTimerEnabled() const override { return TimerEnabled; }
  void SetDrawTimerEnabled(bool Value) override { TimerEnabled = Value; }

  bool HasMainHelpSystem() const override { return HelpSystemPresent; }
  void ApplicationHelpContext(int Context) override { ShownHelpTopics.push_back(Context); }
  std::string ApplicationHelpFile() const override { return HelpFile; }
  void SetApplicationHelpFile(const std::string& Value) override { HelpFile = Value; }
};

}  // namespace tavrix
