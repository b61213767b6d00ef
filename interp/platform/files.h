// Files named by 8.3 names on lettered drives.
//
// Drive n (1 is A, 26 is Z; 0 stands for the current drive) is the directory
// named by the environment variable KAI_DRIVE_<letter> when that is set. The
// current drive, C, is otherwise the working directory; any other unmapped
// drive does not exist, and everything on it fails as a missing file does.
//
// A name is the 8 + 3 characters of a control block, padded with spaces: the
// file on disk is NAME.EXT, or NAME when the extension is blank; a blank name
// names no file. An existing file is found by that name compared without
// regard to case; a created file gets it as given (the file layer has folded
// letters to upper case). The characters a control block can hold never
// include '/', so no name leaves its directory.
#pragma once

#include <cstdint>

namespace kai::platform {

// The platform part of a file control block: drive, name and extension.
struct FileName {
  uint8_t drive;
  uint8_t name[8];
  uint8_t ext[3];
};
static_assert(sizeof(FileName) == 12);

constexpr uint8_t kCurrentDrive = 3;  // C
uint8_t current_drive();

// Opening returns a handle, or -1. An existing file opens for reading and
// writing, or for reading alone when writing is not allowed. Creating makes
// the file empty, whether it existed or not.
int open_file(const FileName& f);
int create_file(const FileName& f);
bool file_exists(const FileName& f);
bool delete_file(const FileName& f);
// Fails when `to` exists already.
bool rename_file(const FileName& from, const FileName& to);

// Byte transfers at an offset: reading returns the count read (short at the
// end of the file); writing succeeds only when every byte is stored.
uint32_t read_at(int handle, uint32_t offset, uint8_t* buf, uint32_t n);
bool write_at(int handle, uint32_t offset, const uint8_t* buf, uint32_t n);
uint32_t file_size(int handle);
bool set_file_size(int handle, uint32_t size);
void close_file(int handle);

}  // namespace kai::platform
