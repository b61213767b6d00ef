// The file layer: names, records in the name segment, block buffers, new
// versions and BAK files, and the failures of writing.
#include <cstdlib>
#include <string>

#include "interp/io/files.h"
#include "interp/memory/collector.h"
#include "tests/unit/io_support.h"

namespace kai {
namespace {

using test::build;

// Runs the file primitives on real files in the test's directory, then checks both sides of each
// operation: the bytes on disk, and the open records and system-block words in the heap. A test
// usually selects a file with WRS or RDS, prints or reads through it, and ends with a bare WRS or
// RDS, which closes it. File contents are compared after that close, because closing is what
// settles the file's name and length. The drive helpers change environment variables of the whole
// process, so a test that maps a drive has to unmap it again.
class FilesTest : public test::IoTest {
 protected:
  // "drive:NAME    .EXT" for (name ext drive) in list notation, or "fails".
  std::string file_name(const char* args) {
    Root list(h(), build(h(), args));
    test::Args a = test::spread(h(), list);
    FileName f;
    // With fewer than three elements there is no rest to take a drive from, so NIL is passed. The
    // cases below expect drive 3 for it.
    Obj drive = h().is_list(a.rest) ? h().car(a.rest) : NIL;
    if (!build_file_name(h(), a.a1, a.a2, drive, &f)) return "fails";
    // Both fields have a fixed width and are padded with blanks, so they are copied by length, 8
    // and 3, and not up to a NUL.
    return std::to_string(f.drive) + ":" + std::string(reinterpret_cast<char*>(f.name), 8) + "." +
           std::string(reinterpret_cast<char*>(f.ext), 3);
  }
  void set_drive(char letter, const std::string& path) {
    std::string var = std::string("KAI_DRIVE_") + letter;
    setenv(var.c_str(), path.c_str(), 1);
  }
  void unset_drive(char letter) { unsetenv((std::string("KAI_DRIVE_") + letter).c_str()); }
};

// Dots, blanks and wildcards are dropped before the name is cut to length: MY.FILE.TXT becomes
// MYFILETXT, then MYFILETX. Only ASCII letters are raised, so byte E9 stays. A drive letter counts
// from A as 1, while a number counts from 0, so 0 gives 1 and 25 gives 26.
TEST_F(FilesTest, NamesAreBuiltFromPrintNames) {
  struct Case {
    const char* args;
    const char* want;
  } const cases[] = {
      {"(FOO)", "3:FOO     .FAL"},  // the missing extension is the name FALSE
      {"(\"MY.FILE.TXT\" X)", "3:MYFILETX.X  "},
      {"(abc def)", "3:ABC     .DEF"},
      {"(\"A*B?C D\" \"T.X*T\")", "3:ABCD    .TXT"},
      {"(\"!@#$%&'-\" \"_()\")", "3:!@#$%&'-._()"},
      {"(\"{}`~^\" \"\")", "3:{}`~^   .   "},
      {"(TOOLONGNAME TEXT)", "3:TOOLONGN.TEX"},
      {"(\"\xe9t\xe9\" X)", "3:\xe9T\xe9     .X  "},
      {"(X Y A)", "1:X       .Y  "},
      {"(X Y b)", "2:X       .Y  "},
      {"(X Y 0)", "1:X       .Y  "},
      {"(X Y 25)", "26:X       .Y  "},
      {"(X Y AB)", "fails"},
      {"(X Y TRUE)", "fails"},
      {"(X Y -1)", "fails"},
      {"(X Y 256)", "fails"},
      {"(X Y (A))", "fails"},
      {"(12 Y)", "fails"},
      {"((X) Y)", "fails"},
      {"(X 5)", "fails"},
  };
  for (const Case& c : cases) EXPECT_EQ(file_name(c.args), c.want) << c.args;
}

TEST_F(FilesTest, ExistingFilesAreFoundWithoutRegardToCase) {
  write_file("FOO.FAL", "HELLO");
  write_file("lower.txt", "THERE");
  EXPECT_EQ(run(sym::RDS, "(FOO)"), "FOO");
  EXPECT_EQ(run(sym::READ), "HELLO");
  // The value is the name as the caller typed it, not the spelling found on disk.
  EXPECT_EQ(run(sym::RDS, "(Lower TXT)"), "Lower");
  EXPECT_EQ(run(sym::READ), "THERE");
  // A created file gets the upper-case name.
  ASSERT_EQ(run(sym::WRS, "(new txt FALSE T)"), "new");
  run(sym::PRINT, "(X)");
  run(sym::WRS);
  EXPECT_EQ(read_file("NEW.TXT"), "X");
  // This can tell the two spellings apart only on a file system that respects case.
  EXPECT_FALSE(exists("new.txt"));
}

TEST_F(FilesTest, NewVersionsKeepTheOldFileAsBak) {
  write_file("OUT.TXT", "OLD");
  write_file("OUT.BAK", "STALE");
  ASSERT_EQ(run(sym::WRS, "(OUT TXT)"), "OUT");
  // The temporary name replaces the first character of the extension with a dollar sign, so TXT
  // becomes $XT. Output goes there until the close renames it.
  EXPECT_TRUE(exists("OUT.$XT"));
  EXPECT_FALSE(exists("OUT.BAK"));  // deleted when the temporary file is made
  run(sym::PRINT, "(NEW)");
  run(sym::WRS);
  EXPECT_EQ(read_file("OUT.TXT"), "NEW");
  EXPECT_EQ(read_file("OUT.BAK"), "OLD");
  EXPECT_FALSE(exists("OUT.$XT"));

  // Nothing written: no file under the name asked for, the old one is BAK.
  ASSERT_EQ(run(sym::WRS, "(OUT TXT)"), "OUT");
  run(sym::WRS);
  EXPECT_FALSE(exists("OUT.TXT"));
  EXPECT_FALSE(exists("OUT.$XT"));
  EXPECT_EQ(read_file("OUT.BAK"), "NEW");

  // A first version has no old file to keep.
  ASSERT_EQ(run(sym::WRS, "(FIRST TXT)"), "FIRST");
  run(sym::PRINT, "(ONE)");
  run(sym::WRS);
  EXPECT_EQ(read_file("FIRST.TXT"), "ONE");
  EXPECT_FALSE(exists("FIRST.BAK"));
}

TEST_F(FilesTest, WritePositionGapsAreFilledWithTwentySix) {
  ASSERT_EQ(run(sym::WRS, "(E TXT)"), "E");
  // Setting a position returns the one before it, here 0. Nothing is written yet; the gap from 0
  // to 9 shows up once X is put at 10.
  EXPECT_EQ(run(sym::WRITEPTR, "(10)"), "0");
  run(sym::PRINT, "(X)");
  EXPECT_EQ(run(sym::WRITEPTR), "11");
  EXPECT_EQ(run(sym::WRITEPTR, "(EOF)"), "11");
  run(sym::WRS);
  EXPECT_EQ(read_file("E.TXT"), std::string(10, '\x1a') + "X");
  EXPECT_EQ(run(sym::WRITEPTR), "FALSE");  // no output file
}

TEST_F(FilesTest, InPlaceWritingEndsTheFileAtTheWritePosition) {
  write_file("CUT.TXT", "ABCDEF");
  write_file("APP.TXT", "ABC");
  ASSERT_EQ(run(sym::WRS, "(CUT TXT FALSE T)"), "CUT");
  // Writing in place starts at 0, so XY replaces AB and leaves the position at 2. The close later
  // cuts the file there, and CDEF is lost.
  run(sym::PRINT, "(XY)");
  ASSERT_EQ(run(sym::WRS, "(APP TXT FALSE T)"), "APP");  // CUT stays open
  EXPECT_EQ(run(sym::WRITEPTR, "(3)"), "0");  // appending: move to the length
  run(sym::PRINT, "(D)");
  run(sym::WRS);
  EXPECT_EQ(read_file("APP.TXT"), "ABCD");
  ASSERT_EQ(run(sym::WRS, "(CUT TXT FALSE T)"), "CUT");  // resumed at its write position
  EXPECT_EQ(run(sym::WRITEPTR), "2");
  run(sym::WRS);
  EXPECT_EQ(read_file("CUT.TXT"), "XY");
  EXPECT_EQ(records(), 0);
}

TEST_F(FilesTest, ReadingAndWritingShareOneRecord) {
  write_file("DATA.TXT", "ABCDEF");
  ASSERT_EQ(run(sym::RDS, "(DATA TXT)"), "DATA");
  EXPECT_EQ(run(sym::READCHAR), "A");
  ASSERT_EQ(run(sym::WRS, "(DATA TXT FALSE T)"), "DATA");
  EXPECT_EQ(records(), 1);
  run(sym::PRINT, "(XY)");  // written at 0 and 1 through the one buffer
  // The read position is 1 after the A, and that byte has just been overwritten, so the unsaved Y
  // comes back instead of the B on disk.
  EXPECT_EQ(run(sym::READCHAR), "Y");
  EXPECT_EQ(run(sym::READPTR), "2");
  EXPECT_EQ(run(sym::WRITEPTR), "2");
  EXPECT_EQ(run(sym::READPTR, "(EOF)"), "6");  // one length
  run(sym::WRS);
  EXPECT_EQ(records(), 1);  // still open for reading
  EXPECT_EQ(read_file("DATA.TXT"), "XY");
  EXPECT_EQ(raw(sym::READCHAR), sym::EOF_);  // the file now ends at 2
  run(sym::RDS);
  EXPECT_EQ(records(), 0);
}

TEST_F(FilesTest, FilesSpanningManyBlocks) {
  set(sym::LINELENGTH, NIL);
  std::string first, second(600, 'S');
  for (int i = 0; i < 700; ++i) first += static_cast<char>('A' + i % 26);
  ASSERT_EQ(run(sym::WRS, "(BIG TXT)"), "BIG");
  // The 700 letters and the CR LF that PRINTLINE adds make 702 bytes, which is where the second
  // part has to start.
  run(sym::PRINTLINE, ("(" + first + ")").c_str());
  EXPECT_EQ(run(sym::WRITEPTR, "(300)"), "702");  // back into block 1, then on past the end
  run(sym::PRINT, "(-)");
  // The single dash moved the position from 300 to 301. Going back to 702 before printing keeps
  // the rest of the first part.
  EXPECT_EQ(run(sym::WRITEPTR, "(702)"), "301");
  run(sym::PRINT, ("(" + second + ")").c_str());
  run(sym::WRS);
  std::string want = first + "\r\n" + second;
  want[300] = '-';
  EXPECT_EQ(read_file("BIG.TXT"), want);
  ASSERT_EQ(run(sym::RDS, "(BIG TXT)"), "BIG");
  EXPECT_EQ(run(sym::READPTR, "(EOF)"), "1302");
  // The returned 0 shows that asking for EOF gave the length, 702 + 600 = 1302, without moving the
  // read position.
  EXPECT_EQ(run(sym::READPTR, "(702)"), "0");
  EXPECT_EQ(h().print_name(raw(sym::READ)), second);
}

TEST_F(FilesTest, RecordsSlideThePrintNamesAndTheirReferences) {
  Root kept(h(), h().intern("MADE-BEFORE-ANY-RECORD"));
  h().value(kept) = T;
  write_file("IN.TXT", "FIRST SECOND");
  Word area = h().sbw(sb::file_area);
  ASSERT_EQ(run(sym::WRS, "(OUT TXT)"), "OUT");
  ASSERT_EQ(run(sym::RDS, "(IN TXT)"), "IN");
  EXPECT_EQ(h().sbw(sb::output_record), area);
  EXPECT_EQ(h().sbw(sb::input_record), area + fr::size);
  EXPECT_EQ(h().name_area(), area + 2 * fr::size);
  EXPECT_EQ(run(sym::READ), "FIRST");
  run(sym::WRS);  // the record below the input record goes
  EXPECT_EQ(h().sbw(sb::input_record), area);
  EXPECT_EQ(run(sym::READ), "SECOND");
  EXPECT_EQ(h().print_name(kept), std::string("MADE-BEFORE-ANY-RECORD"));
  EXPECT_EQ(verify(h()), "");
  run(sym::RDS);
  EXPECT_EQ(h().name_area(), area);
  EXPECT_EQ(h().print_name(kept), std::string("MADE-BEFORE-ANY-RECORD"));
  EXPECT_EQ(verify(h()), "");
}

TEST_F(FilesTest, ClosingAllFilesFinishesTheWriters) {
  write_file("IN.TXT", "X");
  ASSERT_EQ(run(sym::WRS, "(A TXT)"), "A");
  run(sym::PRINT, "(AAA)");
  ASSERT_EQ(run(sym::WRS, "(B TXT)"), "B");
  run(sym::PRINT, "(BBB)");
  ASSERT_EQ(run(sym::RDS, "(IN TXT)"), "IN");
  // A is no longer the selected output but still has an open record, so closing must go through
  // all records and not just the current input and output.
  close_all_files(h());
  EXPECT_EQ(records(), 0);
  // The OR is zero only if both words are zero.
  EXPECT_EQ(h().sbw(sb::input_record) | h().sbw(sb::output_record), 0);
  EXPECT_EQ(h().value(sym::RDS), NIL);
  EXPECT_EQ(h().value(sym::WRS), NIL);
  EXPECT_EQ(read_file("A.TXT"), "AAA");
  EXPECT_EQ(read_file("B.TXT"), "BBB");
}

TEST_F(FilesTest, DiskFullClosesTheOutputFileFirst) {
  // On Linux this device can be opened, but each write to it fails for lack of space. Writing must
  // be in place, since a new version would go to a temporary file and not through the link.
  std::filesystem::create_symlink("/dev/full", dir + "/FULL.TXT");
  ASSERT_EQ(run(sym::WRS, "(FULL TXT FALSE T)"), "FULL");
  set(sym::LINELENGTH, NIL);
  // The text is long enough to overflow the block buffer, so the write fails inside PRINT and not
  // at a later close.
  EXPECT_EQ(run(sym::PRINT, ("(" + std::string(300, 'Z') + ")").c_str()), "FALSE");  // BREAK's value
  EXPECT_EQ(shown(kMsgDiskFull), 1);
  EXPECT_EQ(h().value(sym::WRS), NIL);
  EXPECT_EQ(records(), 0);
  // The message is still on the screen and would spoil the exact comparison below, which shows
  // that output is back on the console.
  con.screen.clear();
  run(sym::PRINT, "(AFTER)");
  EXPECT_EQ(con.screen, "AFTER");
}

TEST_F(FilesTest, DrivesAreDirectories) {
  std::filesystem::create_directory(dir + "/b");
  set_drive('B', dir + "/b");
  ASSERT_EQ(run(sym::WRS, "(ON B B T)"), "ON");
  run(sym::PRINT, "(DRIVE-B)");
  run(sym::WRS);
  EXPECT_EQ(read_file("b/ON.B"), "DRIVE-B");
  EXPECT_EQ(run(sym::RDS, "(ON B)"), "FALSE");  // not on the current drive
  EXPECT_EQ(run(sym::RDS, "(ON B 1)"), "ON");   // drive 1 is B
  EXPECT_EQ(run(sym::READ), "DRIVE-B");
  unset_drive('B');
  EXPECT_EQ(run(sym::RDS, "(ON B D)"), "FALSE");  // unmapped: like a missing file
  EXPECT_EQ(run(sym::WRS, "(ON B D)"), "FALSE");  // cannot be created
  // Of the failed opens only the WRS reports this; a failed RDS just returns FALSE.
  EXPECT_EQ(shown(kMsgDirectoryFull), 1);
  EXPECT_EQ(h().value(sym::WRS), NIL);
}

}  // namespace
}  // namespace kai
