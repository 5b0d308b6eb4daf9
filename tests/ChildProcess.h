// Work done in a child process, its answer sent back as bytes: for cases that must run as another
// user (CI runs as root, whom file permissions do not bind) or that must not disturb this process.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tavrix::test {

inline void Send(int Descriptor, const std::string& Bytes) {
  for (std::size_t at = 0; at < Bytes.size();) {
    const ssize_t written = ::write(Descriptor, Bytes.data() + at, Bytes.size() - at);
    if (written <= 0 && errno != EINTR) return;
    if (written > 0) at += static_cast<std::size_t>(written);
  }
}

inline std::string ReceiveAll(int Descriptor) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(Descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

// Drops the process for good to user Uid of group Gid, with Group its one supplementary group;
// false with errno set where it cannot. The superuser can; a process dropped can never return.
inline bool DropToUser(uid_t Uid, gid_t Gid, gid_t Group) {
  const gid_t groups[] = {Group};
  return setgroups(1, groups) == 0 && setgid(Gid) == 0 && setuid(Uid) == 0;
}

// Runs Body in a child process and returns the bytes it sends, once the child has ended.
template <class Body>
std::string InChild(Body&& Run) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    Send(ends[1], Run());
    _exit(0);  // no test framework's or sanitizer's exit work in the child
  }
  close(ends[1]);
  std::string bytes = child > 0 ? ReceiveAll(ends[0]) : std::string();
  close(ends[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return bytes;
}

}  // namespace tavrix::test
