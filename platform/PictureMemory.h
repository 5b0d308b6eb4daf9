// Memory for large pictures that are drawn whole at once: the main window's picture is about
// 2 MB, and touching it page by page costs a fault per 4 KB, which on virtual machines weighs
// several milliseconds at start. The buffer is aligned to and advised as huge pages, so the
// kernel maps it in a few faults where it can; elsewhere it is plain anonymous memory.
#pragma once

#include <QImage>

namespace tavrix {

// A Width × Height picture of Format in such memory, its pixels undefined. Pictures under 1 MB,
// which would waste most of a huge page, and pictures the memory cannot be had for are ordinary
// QImages. The memory goes back to the system with the image's last copy.
QImage NewLargePicture(int Width, int Height, QImage::Format Format);

}  // namespace tavrix
