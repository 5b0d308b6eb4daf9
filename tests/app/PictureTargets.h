// What the window tests put in a picture's place: a named pipe that takes a picture without
// waiting, and an old picture with a second name.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace tavrix::test {

// A named pipe read by no one yet held open for reading: a picture written to it goes in without
// waiting, so a save that takes the pipe for a file ends, and the test sees what reached the pipe.
class HeldPipe {
 public:
  explicit HeldPipe(const QString& Path) {
    const QByteArray name = Path.toLocal8Bit();
    if (mkfifo(name.constData(), 0644) != 0) return;
    Reader = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Room for a whole picture; the default 64 KiB would hold a writer up again.
    if (Reader >= 0 && fcntl(Reader, F_SETPIPE_SZ, kRoom) < kRoom) {
      close(Reader);
      Reader = -1;
    }
  }
  ~HeldPipe() {
    if (Reader >= 0) close(Reader);
  }
  HeldPipe(const HeldPipe&) = delete;
  HeldPipe& operator=(const HeldPipe&) = delete;

  bool Ready() const { return Reader >= 0; }
  // Whether any byte was written to the pipe.
  bool Received() const {
    char byte = 0;
    return ::read(Reader, &byte, 1) > 0;
  }

 private:
  static constexpr int kRoom = 1 << 20;  // bytes: any pipe may grow this far
  int Reader = -1;                       // the read end, held open
};

// Writes a small old picture to Path and gives it the second name Other; false on a failure.
inline bool OldPictureWithSecondName(const QString& Path, const QString& Other) {
  QFile old(Path);
  if (!old.open(QIODevice::WriteOnly) || old.write("old picture") < 0) return false;
  old.close();
  return link(QFile::encodeName(Path).constData(), QFile::encodeName(Other).constData()) == 0;
}

}  // namespace tavrix::test
