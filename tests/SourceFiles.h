// The source tree as a failure message reads it, to name the file a contributor changes rather than
// a pattern of one. Test programs that use it define TAVRIX_SOURCE_DIR.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::test {

// The text of the source file Path (from the tree's top); empty when it cannot be read.
inline std::string SourceText(std::string_view Path) {
  std::ifstream in(std::filesystem::path(TAVRIX_SOURCE_DIR) / Path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first submatch of Pattern in the source file Path; empty without a match.
inline std::string SourceMatch(std::string_view Path, const std::regex& Pattern) {
  const std::string text = SourceText(Path);
  std::smatch match;
  return std::regex_search(text, match, Pattern) && match.size() > 1 ? match[1].str() : std::string();
}

// The .cpp file of Folder (from the tree's top, as "Folder/Name.cpp") whose text matches Pattern,
// the first by name; Otherwise when none does.
inline std::string SourceFileMatching(std::string_view Folder, const std::regex& Pattern, std::string Otherwise) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TAVRIX_SOURCE_DIR) / Folder, error))
    if (entry.path().extension() == ".cpp") names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  for (const std::string& name : names) {
    const std::string path = std::string(Folder) + "/" + name;
    if (std::regex_search(SourceText(path), Pattern)) return path;
  }
  return Otherwise;
}

// The file that defines the function Name: "void Name(" followed by a body, not a declaration.
inline std::string FileDefining(std::string_view Folder, const std::string& Name, std::string Otherwise) {
  if (Name.empty()) return Otherwise;
  return SourceFileMatching(Folder, std::regex("void\\s+" + Name + "\\s*\\([^;{]*\\)\\s*\\{"), std::move(Otherwise));
}

}  // namespace tavrix::test
