// Drives as directories, 8.3 names looked up without regard to case, and
// byte transfers at offsets.
#include "interp/platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace kai::platform {

namespace {

FileFault g_fault = FileFault::none;

bool writable_directory(const std::string& dir) { return access(dir.c_str(), W_OK) == 0; }

// Records why a call on `path` (in `dir`) failed, from errno.
void note_fault(const std::string& dir, const std::string& path) {
  int e = errno;
  struct stat st;
  if (e == ENOSPC || e == EDQUOT || e == EFBIG)
    g_fault = FileFault::full;
  else if (e == EBADF)  // a write on a file that opened for reading only
    g_fault = FileFault::read_only_file;
  else if (e == EROFS)
    g_fault = FileFault::read_only_directory;
  else if (e == EACCES || e == EPERM)
    g_fault = !path.empty() && stat(path.c_str(), &st) == 0 && access(path.c_str(), W_OK) != 0
                  ? FileFault::read_only_file
                  : !writable_directory(dir) ? FileFault::read_only_directory : FileFault::other;
  else
    g_fault = FileFault::other;
  errno = e;
}

std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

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
  g_fault = FileFault::other;
  if (!find_existing(f, &path) && !new_path(f, &path)) return -1;
  int fd = open_path(path, O_RDWR | O_CREAT | O_TRUNC);
  if (fd < 0) note_fault(directory_of(path), path);
  return fd;
}

bool sync_file(int handle) {
  int r;
  do r = fsync(handle);
  while (r != 0 && errno == EINTR);
  return r == 0 || errno == EINVAL;  // a file that cannot be synced (a pipe) has nothing to flush
}

FileFault last_fault() { return g_fault; }

namespace {

// Where a file's replacement is made: beside it, under a name with a second
// dot and the process number, which no 8.3 name reaches and no other
// session shares.
bool replacement_paths(const FileName& f, std::string* target, std::string* temp) {
  if (!find_existing(f, target) && !new_path(f, target)) return false;
  *temp = *target + ".kai-new." + std::to_string(getpid());
  return true;
}

void sync_directory(const std::string& dir) {
  int fd = open_path(dir, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

int create_replacement(const FileName& f) {
  std::string target, temp;
  g_fault = FileFault::other;
  if (!replacement_paths(f, &target, &temp)) return -1;
  int fd = open_path(temp, O_RDWR | O_CREAT | O_TRUNC);
  if (fd < 0) {
    note_fault(directory_of(target), std::string());
    return -1;
  }
  // An existing file that may not be written is not replaced either.
  if (access(target.c_str(), F_OK) == 0 && access(target.c_str(), W_OK) != 0) {
    close(fd);
    unlink(temp.c_str());
    g_fault = FileFault::read_only_file;
    return -1;
  }
  return fd;
}

bool commit_replacement(int handle, const FileName& f) {
  std::string target, temp;
  if (!replacement_paths(f, &target, &temp)) {
    close_file(handle);
    g_fault = FileFault::other;
    return false;
  }
  bool ok = sync_file(handle);
  if (!ok) note_fault(directory_of(target), std::string());
  close_file(handle);
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    note_fault(directory_of(target), target);
    ok = false;
  }
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  sync_directory(directory_of(target));
  return true;
}

void abandon_replacement(int handle, const FileName& f) {
  close_file(handle);
  std::string target, temp;
  if (replacement_paths(f, &target, &temp)) unlink(temp.c_str());
}

bool write_record_at(int handle, uint32_t offset, const uint8_t* buf, uint32_t n, uint32_t old_size,
                     const uint8_t* restore, uint32_t restore_n) {
  if (write_at(handle, offset, buf, n) && sync_file(handle)) return true;
  note_fault(".", std::string());
  FileFault fault = g_fault;
  if (restore_n) write_at(handle, offset, restore, restore_n);
  if (ftruncate(handle, static_cast<off_t>(old_size)) == 0) sync_file(handle);
  g_fault = fault;
  return false;
}

namespace {

// New files that a program ended before it could finish (a kill, a power
// cut) are removed by the next session there; a file of a program still
// running is left alone.
void remove_abandoned_replacements(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (struct dirent* e = readdir(d)) {
    const char* mark = std::strstr(e->d_name, ".kai-new.");
    if (!mark) continue;
    char* end = nullptr;
    long pid = std::strtol(mark + 9, &end, 10);
    if (pid <= 0 || *end != 0 || pid == getpid()) continue;
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) unlink((dir + "/" + e->d_name).c_str());
  }
  closedir(d);
}

}  // namespace

bool take_directory_lock(uint8_t drive) {
  static std::map<std::string, int> held;  // directory -> the open lock file
  std::string dir;
  if (!drive_directory(drive, &dir)) return true;  // no directory, no scratch files to share
  char resolved[4096];
  std::string key = realpath(dir.c_str(), resolved) ? std::string(resolved) : dir;
  if (held.count(key)) return true;
  int fd = open_path(key + "/.kai-session.lock", O_RDWR | O_CREAT);
  if (fd < 0) return true;  // a directory that takes no lock file takes no scratch files either
  int r;
  do r = flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    close(fd);
    return false;
  }
  held[key] = fd;
  remove_abandoned_replacements(key);
  return true;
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
    if (r == 0) errno = ENOSPC;
    if (r <= 0) {
      note_fault(".", std::string());
      return false;
    }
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
