// The rules of the 3D view's picture export that need no window: the size limit of a picture and
// the file name the save dialog offers next.
#pragma once

#include <string>
#include <string_view>

namespace tavrix {

inline constexpr long long MaxGLPicturePixels = 11'520'000;
inline constexpr int GLJpegQuality = 98;  // the 3D view's JPEG files; the main window's use 95

// True when a view of Width × Height pixels is too large to read back.
bool PictureTooLarge(long long Width, long long Height);
// The name the dialog offers for DefaultExt ("bmp", "jpg"): Name without its extension when that
// extension, dot included, is not exactly "." + DefaultExt (case counts); Name as it is otherwise
// or when it has no extension.
std::string OfferedFileName(const std::string& Name, std::string_view DefaultExt);

}  // namespace tavrix
