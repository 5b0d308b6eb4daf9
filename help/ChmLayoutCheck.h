// A check of a compiled help file's structure before chmlib sees it. chmlib 0.40 trusts the file:
// a damaged directory entry or control record makes it divide by zero, call into a decompressor it
// failed to create, read compressed blocks into a buffer too small for them, or walk an index that
// loops. This check accepts only files in which everything chmlib will follow lies inside the file
// and inside its own limits.
#pragma once

#include "help/ChmContextMap.h"

namespace tavrix {

// True when File (the whole file) is safe to open with chmlib: headers, every directory chunk and
// entry, the index links (in range, no cycle), and the decompression records (control data, reset
// table with every block's bounds) check out; compressed entries lie inside the decompressed data.
bool ChmLayoutIsSound(ChmBytes File);

}  // namespace tavrix
