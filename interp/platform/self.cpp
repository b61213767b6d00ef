/*
 * Reads the running executable through Linux's /proc/self/exe, whole or by range, with no handle
 * kept between calls, and adds run permission to files named as on the drives.
 */
#include "interp/platform/self.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kai::platform {

std::vector<uint8_t> read_self() {
  std::vector<uint8_t> bytes;
  int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  uint8_t buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fd);
  return bytes;
}

uint64_t self_size() {
  struct stat st;
  if (::stat("/proc/self/exe", &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

bool read_self_at(uint64_t offset, size_t n, std::vector<uint8_t>& out) {
  // Sized before the open, so the buffer holds n bytes even when the result is false.
  out.resize(n);
  int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(offset + got));
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  return got == n;
}

bool make_runnable(const FileName& f) {
  int h = open_file(f);
  if (h < 0) return false;
  struct stat st;
  bool ok = ::fstat(h, &st) == 0;
  if (ok) {
    // The umask can be read only by setting it, so it is put back at once. With mask 022, mode
    // 0666 becomes 0755.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ok = ::fchmod(h, (st.st_mode | 0111) & ~mask) == 0;
  }
  close_file(h);
  return ok;
}

}  // namespace kai::platform
