#include "platform/PictureMemory.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace tavrix {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;  // x86-64 and arm64 with 4 KB pages
// Below this a huge page would waste more than the faults it saves.
constexpr std::size_t kLeastLength = kHugePage / 2;

std::size_t RoundUp(std::size_t Value, std::size_t Step) { return (Value + Step - 1) / Step * Step; }

struct Mapping {
  void* Start;
  std::size_t Length;
};

// Maps Length bytes (a multiple of kHugePage) at a kHugePage boundary: maps one huge page more
// and gives back the ends, since mmap promises only page alignment.
void* MapAligned(std::size_t Length) {
  const std::size_t over = Length + kHugePage;
  void* raw = mmap(nullptr, over, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = RoundUp(base, kHugePage);
  if (aligned > base) munmap(raw, aligned - base);
  munmap(reinterpret_cast<void*>(aligned + Length), base + over - (aligned + Length));  // never empty
  return reinterpret_cast<void*>(aligned);
}

void Unmap(void* Info) {
  auto* mapping = static_cast<Mapping*>(Info);
  munmap(mapping->Start, mapping->Length);
  delete mapping;
}

}  // namespace

QImage NewLargePicture(int Width, int Height, QImage::Format Format) {
  if (Width <= 0 || Height <= 0 || Format == QImage::Format_Invalid) return QImage(Width, Height, Format);
  // Lines padded to 32 bits, as QImage keeps its own.
  const auto bytesPerLine =
      static_cast<std::size_t>((qsizetype{Width} * QImage::toPixelFormat(Format).bitsPerPixel() + 31) / 32 * 4);
  if (bytesPerLine > (SIZE_MAX - kHugePage) / static_cast<std::size_t>(Height)) return QImage();  // no memory holds it
  const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(Height);
  if (bytes < kLeastLength) return QImage(Width, Height, Format);
  const std::size_t length = RoundUp(bytes, kHugePage);
  void* start = MapAligned(length);
  if (start == nullptr) return QImage(Width, Height, Format);
#ifdef MADV_HUGEPAGE
  madvise(start, length, MADV_HUGEPAGE);  // only a wish: without it the pages come one by one
#endif
  auto* mapping = new Mapping{start, length};
  QImage picture(static_cast<uchar*>(start), Width, Height, static_cast<qsizetype>(bytesPerLine), Format, Unmap,
                 mapping);
  if (picture.isNull()) Unmap(mapping);  // Qt refused the size and keeps nothing to free
  return picture;
}

}  // namespace tavrix
