// What saving over a large picture with a second name costs: the saver's peak memory before and
// after the save, and its CPU time. The old picture has two names, so the save writes into its own
// file and keeps its old bytes beside it first.
// Usage: picture_save_memory [FOLDER [OLD_MEGABYTES [NEW_MEGABYTES]]] (defaults: a new folder in
// /var/tmp, 300, 1); FOLDER is to be empty, and is emptied again.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/PictureFile.h"

namespace {

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& T) { return static_cast<double>(T.tv_sec) + T.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Writes Megabytes of varied bytes to Name a megabyte at a time, never holding more.
bool WriteOld(const std::string& Name, long Megabytes) {
  std::vector<char> block(1 << 20);
  std::ofstream out(Name, std::ios::binary);
  for (long k = 0; k < Megabytes && out; ++k) {
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7 + k) % 251);
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string folder = argc > 1 ? argv[1] : "";
  if (folder.empty()) {
    char made[] = "/var/tmp/tavrix-save-memory-XXXXXX";
    if (mkdtemp(made) == nullptr) return 1;
    folder = made;
  }
  const long oldMegabytes = argc > 2 ? std::atol(argv[2]) : 300;
  const long newMegabytes = argc > 3 ? std::atol(argv[3]) : 1;
  const std::string picture = folder + "/p.bmp";
  if (!WriteOld(picture, oldMegabytes)) return 1;
  fs::create_hard_link(picture, folder + "/p2.bmp");
  const std::vector<std::uint8_t> fresh(static_cast<std::size_t>(newMegabytes) << 20, 'n');
  const long before = PeakKilobytes();
  const double cpu = CpuSeconds();
  const tavrix::HCopyResult result = tavrix::WritePictureFile(picture, fresh);
  const long after = PeakKilobytes();
  std::printf("old picture %ld MB with a second name, new %ld MB: %s\n", oldMegabytes, newMegabytes,
              result.Ok ? "saved" : result.Error.c_str());
  std::printf("peak memory before the save %ld KB, after %ld KB (+%ld KB); save CPU %.2f s\n", before, after,
              after - before, CpuSeconds() - cpu);
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  if (argc <= 1) fs::remove(folder);
  return result.Ok ? 0 : 1;
}
