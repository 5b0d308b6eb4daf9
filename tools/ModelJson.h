// The whole shared model as JSON text, for inspecting and comparing examples: a small JSON writer
// and the model writer on top of it. Numbers are written without the locale; a NaN or an
// infinity becomes null.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrix {

// Builds indented JSON text. Objects and arrays nest; an inline array keeps its scalars on one
// line. Commas and indentation follow from the nesting.
class JsonWriter {
 public:
  void BeginObject();
  void EndObject();
  void BeginArray(bool Inline = false);
  void EndArray();
  void Key(std::string_view Name);

  void Value(double X);
  void Value(int X);
  void Value(unsigned X);
  void Value(bool X);
  void Value(std::string_view Text);
  void Value(const char* Text) { Value(std::string_view(Text)); }
  void Null();

  template <typename T>
  void Field(std::string_view Name, const T& X) {
    Key(Name);
    Value(X);
  }

  const std::string& Text() const { return text_; }

 private:
  struct Level {
    bool Inline = false;   // elements on one line
    bool Empty = true;     // nothing written in it yet
  };

  void BeforeValue();
  void NewLine();

  std::string text_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// The JSON text of a number: shortest round-trip form with "." whatever the locale; "null" for
// NaN and infinities.
std::string JsonNumber(double X);
// Text as a JSON string literal with quotes, escaping quotes, backslashes and control characters.
std::string JsonString(std::string_view Text);

// Writes the model's members into the open object: program settings, counts, per-example
// settings, title lines, hint text, model slots, the main window's slider and help topic, the
// role tables, and every field of every record in use (gears 1..GearCount, carriers
// 1..CarrierCount and so on; all curves and style rows; the curve tables only when a curve gear
// pair is named).
void WriteModel(JsonWriter& Json);

// The model as one JSON object.
std::string ModelJson();

}  // namespace tavrix
