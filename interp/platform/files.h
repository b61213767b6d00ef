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
// Flushes the file's data to the disk.
bool sync_file(int handle);

// Why the last open, create, write or rename failed.
enum class FileFault : uint8_t { none, full, read_only_file, read_only_directory, other };
FileFault last_fault();

// A file written whole: it is made under a name of its own beside the file
// it replaces (a name no 8.3 name can reach), and only when it is complete
// is it flushed and renamed over the old one, so that a failure or a kill at
// any moment leaves either the old file or the new one, never a part.
int create_replacement(const FileName& f);
// Flushes, closes and renames the new file over f; false (the old file kept,
// the new one removed) when any step fails.
bool commit_replacement(int handle, const FileName& f);
// Closes and removes the new file; f stays as it was.
void abandon_replacement(int handle, const FileName& f);

// Writes n bytes at `offset` of an open file as one record, flushed to the
// disk. On failure the file is cut back to `old_size` and `restore` (the
// bytes that stood at `offset` before, up to old_size) is written back.
bool write_record_at(int handle, uint32_t offset, const uint8_t* buf, uint32_t n, uint32_t old_size,
                     const uint8_t* restore, uint32_t restore_n);

// One session per directory: the first call for a drive takes a lock on its
// directory that lasts as long as the program (the system drops it when the
// program ends, however it ends). False when another program holds it.
bool take_directory_lock(uint8_t drive);

}  // namespace kai::platform
