// The rights and attributes a picture keeps: a new file put in its place gets its owner before its
// bytes and the rest after the last one; a picture written into gets back what the writing took
// (set-id bits, file capabilities), and a saver who could not give that back is refused first.
#include "foundation/PictureSteps.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace tavrix::picture {

namespace {

constexpr const char* kCapability = "security.capability";  // a file's capabilities, as setcap gives them

// What writing into a file, cutting it or reserving room in it takes from it, the kernel's rule:
// the set-uid bit, the set-gid bit where the group may run it, and (not in the mode) its file
// capabilities.
mode_t TakenByWrite(mode_t Mode) { return (Mode & S_ISUID) | ((Mode & S_IXGRP) != 0 ? Mode & S_ISGID : 0); }

// The calling thread holds Capability in its effective set.
bool Capable(int Capability) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  return syscall(SYS_capget, &header, data) == 0 &&
         (data[CAP_TO_INDEX(Capability)].effective & CAP_TO_MASK(Capability)) != 0;
}

// The user is in the group Group, the one files are made with or a supplementary one.
bool InGroup(gid_t Group) {
  if (getegid() == Group) return true;
  const int count = getgroups(0, nullptr);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  return count > 0 && getgroups(count, groups.data()) == count &&
         std::find(groups.begin(), groups.end(), Group) != groups.end();
}

// Reads the file capabilities of Descriptor into Capability, none where it has none; 0 or the errno.
int ReadCapability(int Descriptor, std::optional<std::string>& Capability) {
  char value[64];  // more than the longest capability set the system knows (24 bytes)
  const ssize_t size = fgetxattr(Descriptor, kCapability, value, sizeof value);
  Capability.reset();
  if (size >= 0) Capability.emplace(value, static_cast<std::size_t>(size));
  return size >= 0 || errno == ENODATA || errno == ENOTSUP ? 0 : errno;
}

// Descriptor has the rights and capabilities Had.
bool Holds(int Descriptor, const Privileges& Had) {
  struct stat now {};
  std::optional<std::string> capability;
  return fstat(Descriptor, &now) == 0 && (now.st_mode & 07777) == Had.Mode &&
         ReadCapability(Descriptor, capability) == 0 && capability == Had.Capability;
}

}  // namespace

int ReadAttributes(int Descriptor, Attributes& Out) {
  // A list or value that grows between asking its size and reading it fails with ERANGE.
  for (int attempt = 0; attempt < 8; ++attempt) {
    Out.clear();
    if (const int error = Injected("flistxattr"); error != 0) return error;
    ssize_t length = flistxattr(Descriptor, nullptr, 0);
    if (length < 0) return errno == ENOTSUP ? 0 : errno;
    std::string names(static_cast<std::size_t>(length), '\0');
    if (length > 0 && (length = flistxattr(Descriptor, names.data(), names.size())) < 0) {
      if (errno == ERANGE) continue;
      return errno;
    }
    names.resize(static_cast<std::size_t>(length));
    bool grown = false;
    for (std::size_t at = 0; at < names.size() && !grown; at = names.find('\0', at) + 1) {
      const char* name = names.c_str() + at;
      ssize_t size = fgetxattr(Descriptor, name, nullptr, 0);
      std::string value(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
      if (size > 0) size = fgetxattr(Descriptor, name, value.data(), value.size());
      if (size < 0 && errno == ENODATA) continue;  // removed meanwhile
      if (size < 0 && errno == ERANGE) grown = true;
      if (size < 0 && !grown) return errno;
      value.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
      Out.emplace(name, std::move(value));
    }
    if (!grown) return 0;
  }
  return ERANGE;
}

// Takes from the new file every extended attribute the old picture has not, so that it is never
// open to other users than the old picture. Only the superuser may hand a file to another owner;
// the user may give the group only to a group the user is in.
bool TakeOwner(int Descriptor, const struct stat& Old, const Attributes& Wanted) {
  if (fchown(Descriptor, Old.st_uid, Old.st_gid) != 0) return false;
  Attributes has;
  if (ReadAttributes(Descriptor, has) != 0) return false;
  // What the folder's default ACL or the security module gave it.
  for (const auto& [name, value] : has)
    if (!Wanted.contains(name) && fremovexattr(Descriptor, name.c_str()) != 0) return false;
  return true;
}

// The attributes first, then the rights, set-id bits included, then the file capabilities; only
// the read-back tells whether each took, as the system strips some without an error. The user may
// set security.* attributes only as the system's security module allows, file capabilities only
// with CAP_SETFCAP.
bool TakeRights(int Descriptor, const struct stat& Old, const Attributes& Wanted) {
  Attributes has;
  if (ReadAttributes(Descriptor, has) != 0) return false;
  const auto give = [Descriptor](const std::string& Name, const std::string& Value) {
    if (Injected("fsetxattr") == 0) fsetxattr(Descriptor, Name.c_str(), Value.data(), Value.size(), 0);
  };
  for (const auto& [name, value] : Wanted) {
    const auto there = has.find(name);
    if (name != kCapability && (there == has.end() || there->second != value)) give(name, value);
  }
  // After the ACL, which sets the group's bits.
  if (Injected("fchmod") == 0) fchmod(Descriptor, Old.st_mode & 07777);
  if (const auto capability = Wanted.find(kCapability); capability != Wanted.end()) give(kCapability, capability->second);
  struct stat now {};
  Attributes back;
  return fstat(Descriptor, &now) == 0 && now.st_uid == Old.st_uid && now.st_gid == Old.st_gid &&
         (now.st_mode & 07777) == (Old.st_mode & 07777) && ReadAttributes(Descriptor, back) == 0 && back == Wanted;
}

// Rights are the owner's (or CAP_FOWNER's) to give, and a set-gid bit given by one outside the
// group and without CAP_FSETID is stripped without an error, so it is not tried; file capabilities
// take CAP_SETFCAP. Giving them again as they are tells whether the user may.
int MayGiveBack(int Descriptor, const struct stat& Old, Privileges& Had) {
  Had.Mode = Old.st_mode & 07777;
  if (const int error = ReadCapability(Descriptor, Had.Capability); error != 0) return error;
  if (TakenByWrite(Old.st_mode) != 0) {
    if ((Old.st_mode & S_ISGID) != 0 && !InGroup(Old.st_gid) && !Capable(CAP_FSETID)) return EPERM;
    if (fchmod(Descriptor, Had.Mode) != 0) return errno;
  }
  const std::optional<std::string>& capability = Had.Capability;
  if (capability && fsetxattr(Descriptor, kCapability, capability->data(), capability->size(), XATTR_REPLACE) != 0)
    return errno;
  return 0;
}

int GiveBack(int Descriptor, const Privileges& Had) {
  if (Holds(Descriptor, Had)) return 0;
  // The read-back tells whether they took.
  if (Injected("fchmod") == 0) fchmod(Descriptor, Had.Mode);
  const std::optional<std::string>& capability = Had.Capability;
  if (capability) fsetxattr(Descriptor, kCapability, capability->data(), capability->size(), 0);
  return Holds(Descriptor, Had) ? Sync(Descriptor) : EPERM;
}

}  // namespace tavrix::picture
