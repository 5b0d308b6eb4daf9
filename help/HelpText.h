// Text, path and file routines of the help integration. Texts are UTF-8; paths split at "/" only,
// since ":" is an ordinary character in a Linux file name. Positions count from 1, 0 meaning none.
// There is no Windows folder to answer for, so no routine asks for one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavrix {

// [SECTION] Files and folders

// Name is not empty and names an entry that is no folder (links followed).
bool FileExistsNotFolderW(const std::string& Name);
// Name, trailing "/" removed, is not empty and names a folder.
bool FolderExistsW(const std::string& Name);
// Whether a new file can be created in Folder: "$_Temp_$.$$$" with a suffix of this call's own,
// made only when no entry has that name, and removed again. Entries already there, of any name,
// are left as they are and do not decide the answer.
bool IsFolderWritable(std::string Folder);
// Attributes 0 (normal) gives the owner write access to a plain file of this user's with no other
// name; anything else (a link, a second name, another user's file) is left as it is. 0 or the errno.
int SetAttributes(const std::string& Name, int Attributes);

// [SECTION] System folders and the program

// The first of the dynamic linker's library folders that exists, trailing "/" removed.
std::string SystemFolder();
// The temporary folder, trailing "/" removed; "/tmp" when no folder of that name exists.
std::string TempFolder();
// A folder of this user's own under TempFolder, mode 0700: "tavrix-" and the user id, made with
// mkdir and used only when it is a real folder of ours that nobody else may enter; otherwise a
// fresh folder of an unpredictable name. Empty when neither can be made.
std::string PrivateTempFolder();
// The program file's full path.
std::string ModuleFileName();
// Text with each %NAME% of a set environment variable replaced by its value; other "%" stay.
// Empty when the result would exceed MaxExpandedLength characters.
inline constexpr std::size_t MaxExpandedLength = 4096;
std::string ExpandEnvironment(const std::string& Text);

// [SECTION] Command line

// The items after the program, counted up to the first empty one.
int WideParamCount();
// 0: the program file; n ≥ 1: item n; empty beyond the last.
std::string WideParamStr(int Index);

// [SECTION] Path parts

// The last position in Text holding any character of Delimiters; 0 when none does.
int LastDelimiterPosW(std::string_view Delimiters, std::string_view Text);
// Path up to and including its last "/"; empty without one.
std::string ExtractFolderPartW(const std::string& Path);
// Path after its last "/"; all of Path without one.
std::string ExtractNamePartW(const std::string& Path);

// [SECTION] Text

void StripLeadingW(std::string& Text, char Ch);   // every Ch at the start
void StripTrailingW(std::string& Text, char Ch);  // every Ch at the end
void StripBothW(std::string& Text, char Ch);      // leading, then trailing
// Removes Suffix from the end of Text when Text ends with it, ASCII letters in any case.
void RemoveSuffixNoCase(std::string& Text, std::string_view Suffix);
// The first position of Sub in Text; 0 when Sub is empty or absent.
int WidePos(std::string_view Sub, std::string_view Text);
// Replaces the first Find; its position, 0 when none.
int ReplaceFirstWide(std::string& Text, std::string_view Find, std::string_view Replacement);
// ReplaceFirstWide until Find is gone; the number of replacements. A Replacement that holds Find
// would never end that way: each Find of the text as given is then replaced once.
int ReplaceAllWide(std::string& Text, std::string_view Find, std::string_view Replacement);
void SlashesForBackslashes(std::string& Text);  // every "\" becomes "/"
std::string YesNoText(bool Flag);               // "YES" or "NO"

// [SECTION] Message box

inline constexpr int MB_OK = 0;
inline constexpr int MB_ICONEXCLAMATION = 48;
inline constexpr int IDOK = 1;

// A warning box with no owner window, the application's title, Text and one OK button; returns
// the button that closed it. HelpMessageBoxHook, when set, is asked instead (tests record boxes).
int HelpMessageBox(const std::string& Text, int Style);
extern std::function<int(const std::string& Text, int Style)> HelpMessageBoxHook;

}  // namespace tavrix
