// Drives as directories, 8.3 names looked up without regard to case, and
// byte transfers at offsets.
#include "interp/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace kai::platform {

namespace {

// The directory of a drive, or false when the drive does not exist.
bool drive_directory(uint8_t drive, std::string* dir) {
  if (drive == 0) drive = current_drive();
  if (drive > 26) return false;
  char var[] = "KAI_DRIVE_?";
  // The array's size counts the terminating NUL, so size minus 2 is the '?'. Drive 3 gives 'A' + 3
  // - 1, or KAI_DRIVE_C.
  var[sizeof var - 2] = static_cast<char>('A' + drive - 1);
  const char* mapped = std::getenv(var);
  if (mapped && *mapped) {
    *dir = mapped;
    return true;
  }
  if (drive != current_drive()) return false;
  *dir = ".";
  return true;
}

std::string field_text(const uint8_t* field, size_t width) {
  // The field has no terminator, so its width bounds the copy. Only trailing spaces go: "AB C    "
  // becomes "AB C".
  std::string s(reinterpret_cast<const char*>(field), width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// NAME.EXT (NAME for a blank extension); empty for a blank name.
std::string disk_name(const FileName& f) {
  std::string name = field_text(f.name, 8);
  if (name.empty()) return name;
  std::string ext = field_text(f.ext, 3);
  if (!ext.empty()) name += "." + ext;
  assert(name.find('/') == std::string::npos && name.find('\0') == std::string::npos);
  // With NDEBUG the assert is compiled out; this test then yields the empty name, which
  // find_existing and new_path refuse.
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return std::string();
  return name;
}

// Follows symbolic links, so a dangling link fails, while whatever else is not a directory passes.
bool usable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The path of the existing file, its name compared without regard to case.
bool find_existing(const FileName& f, std::string* path) {
  std::string dir, name = disk_name(f);
  if (name.empty() || !drive_directory(f.drive, &dir)) return false;
  std::string exact = dir + "/" + name;
  // The exact spelling wins over one that differs in case, and saves scanning the directory.
  if (usable(exact)) {
    *path = exact;
    return true;
  }
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  bool found = false;
  while (struct dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, name.c_str()) != 0) continue;
    std::string candidate = dir + "/" + e->d_name;
    // A matching directory does not end the search. Among several usable matches the first that
    // readdir returns is taken, and that order is unspecified.
    if (usable(candidate)) {
      *path = candidate;
      found = true;
      break;
    }
  }
  closedir(d);
  return found;
}

// Where a new file of that name goes.
bool new_path(const FileName& f, std::string* path) {
  std::string dir, name = disk_name(f);
  if (name.empty() || !drive_directory(f.drive, &dir)) return false;
  *path = dir + "/" + name;
  return true;
}

int open_path(const std::string& path, int flags) {
  int fd;
  // Close-on-exec keeps the handle out of programs started by run_child. The mode 0666, less the
  // umask, matters only with O_CREAT.
  do fd = open(path.c_str(), flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

uint8_t current_drive() { return kCurrentDrive; }

int open_file(const FileName& f) {
  std::string path;
  if (!find_existing(f, &path)) return -1;
  int fd = open_path(path, O_RDWR);
  // Only a refusal of write access is retried read-only; other errors leave -1.
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd = open_path(path, O_RDONLY);
  return fd;
}

int create_file(const FileName& f) {
  std::string path;
  // Reuses the spelling on disk, so creating FOO.TXT where foo.txt exists empties that file
  // instead of adding a second one.
  if (find_existing(f, &path)) return open_path(path, O_RDWR | O_TRUNC);
  if (!new_path(f, &path)) return -1;
  return open_path(path, O_RDWR | O_CREAT | O_TRUNC);
}

bool file_exists(const FileName& f) {
  std::string path;
  return find_existing(f, &path);
}

bool delete_file(const FileName& f) {
  std::string path;
  return find_existing(f, &path) && unlink(path.c_str()) == 0;
}

bool rename_file(const FileName& from, const FileName& to) {
  std::string src, dst;
  // rename() would silently replace an existing target, so the check for one, in whatever case,
  // must come first.
  if (!find_existing(from, &src) || file_exists(to) || !new_path(to, &dst)) return false;
  return rename(src.c_str(), dst.c_str()) == 0;
}

uint32_t read_at(int handle, uint32_t offset, uint8_t* buf, uint32_t n) {
  uint32_t done = 0;
  while (done < n) {
    // pread leaves the handle's file position alone. The offset is converted before the addition,
    // so with a 64-bit off_t the sum does not wrap at 4 GiB.
    ssize_t r = pread(handle, buf + done, n - done, static_cast<off_t>(offset) + done);
    if (r < 0 && errno == EINTR) continue;
    // End of file and an error both stop here; the caller sees just the shorter count.
    if (r <= 0) break;
    done += static_cast<uint32_t>(r);
  }
  return done;
}

bool write_at(int handle, uint32_t offset, const uint8_t* buf, uint32_t n) {
  uint32_t done = 0;
  while (done < n) {
    ssize_t r = pwrite(handle, buf + done, n - done, static_cast<off_t>(offset) + done);
    if (r < 0 && errno == EINTR) continue;
    // Bytes stored by earlier rounds stay in the file when this fails.
    if (r <= 0) return false;
    done += static_cast<uint32_t>(r);
  }
  return true;
}

uint32_t file_size(int handle) {
  struct stat st;
  // A failed query gives 0, the same answer as an empty file.
  if (fstat(handle, &st) != 0 || st.st_size < 0) return 0;
  return st.st_size > 0xFFFFFFFF ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
}

// Growing a file this way fills the new part with zero bytes.
bool set_file_size(int handle, uint32_t size) { return ftruncate(handle, static_cast<off_t>(size)) == 0; }

void close_file(int handle) {
  // Accepts the -1 of a failed open and does nothing.
  if (handle >= 0) close(handle);
}

}  // namespace kai::platform
