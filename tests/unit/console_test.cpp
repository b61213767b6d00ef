// The console services over a scripted device, and the platform terminal
// itself over pipes (in a child process, whose standard input and output
// can be replaced freely).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "interp/io/console.h"
#include "interp/io/reader.h"
#include "interp/platform/terminal.h"
#include "tests/unit/io_support.h"

namespace kai {
namespace {

class ConsoleTest : public test::IoTest {
 protected:
  std::string line_chars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(console_line_char(h()));
    return s;
  }
};

TEST_F(ConsoleTest, ColumnRule) {
  struct Case {
    uint16_t col;
    uint8_t c;
    uint16_t want;
  } const cases[] = {
      {7, 13, 0}, {7, 8, 6},  {0, 8, 0},   {7, 12, 8},  {7, 10, 7},  {7, 9, 7},
      {7, 127, 7}, {7, 1, 7}, {7, 'A', 8}, {7, 200, 8}, {7, ' ', 8},
  };
  for (const Case& c : cases) EXPECT_EQ(next_column(c.col, c.c), c.want) << int(c.c);
}

TEST_F(ConsoleTest, LineBufferDeliversTheLineThenItsCarriageReturn) {
  con.lines = {"AB", "", std::string(255, 'x'), "\xc1" "Z"};
  h().sbw(sb::console_column) = 12;
  EXPECT_EQ(line_chars(3), "AB\r");
  EXPECT_EQ(con.screen, "\n");  // a line feed after the line
  EXPECT_EQ(h().sbw(sb::console_column), 0);
  EXPECT_EQ(line_chars(1), "\r");  // an empty line is its CR alone
  EXPECT_EQ(line_chars(256), std::string(255, 'x') + "\r");  // a full line
  EXPECT_EQ(con.line_reads, 3);
  EXPECT_EQ(line_chars(2), "AZ");  // seven bits
  EXPECT_EQ(con.line_reads, 4);
  // A longer (piped) line comes in pieces with no CR between them.
  con.lines = {std::string(300, 'w'), "V"};
  con.screen.clear();
  EXPECT_EQ(line_chars(302), "\r" + std::string(300, 'w') + "\r");
  EXPECT_EQ(con.line_reads, 6);
  EXPECT_EQ(con.screen, "\n");  // one line feed, after the whole line
  EXPECT_EQ(line_chars(1), "V");
}

TEST_F(ConsoleTest, DiscardingTheLineReadsANewOne) {
  for (const std::string& first : {std::string("ABC"), std::string(255, 'y')}) {
    con.lines = {first, "NEXT"};
    discard_console_line(h());
    EXPECT_EQ(line_chars(1), first.substr(0, 1));
    discard_console_line(h());
    EXPECT_EQ(line_chars(4), "NEXT");
  }
}

TEST_F(ConsoleTest, EndOfStandardInputLeavesTheProgram) {
  EXPECT_THROW(console_line_char(h()), LeaveProgram);
  EXPECT_THROW(keystroke(h()), LeaveProgram);
  set(sym::READCHAR, NIL);
  EXPECT_THROW(read_char(h(), false), LeaveProgram);
}

TEST_F(ConsoleTest, KeysComeFromTheLookaheadFirst) {
  h().sbb(sb::pending_key) = 'p';
  con.keys = {'k', platform::kExtendedKey | 72};
  EXPECT_EQ(keystroke(h()), 'p');
  EXPECT_EQ(h().sbb(sb::pending_key), 0);
  EXPECT_EQ(keystroke(h()), 'k');
  EXPECT_EQ(keystroke(h()), 255);  // an extended key, then its second code
  EXPECT_EQ(keystroke(h()), 72);
  con.typed = {platform::kExtendedKey | 80, 'q'};
  EXPECT_EQ(keyboard_poll(h()), 255);
  EXPECT_EQ(keyboard_poll(h()), 80);
  EXPECT_EQ(keyboard_poll(h()), 'q');
  EXPECT_EQ(keyboard_poll(h()), -1);
}

TEST_F(ConsoleTest, OutputPollsAndPausesOnCtrlS) {
  con.typed = {19};
  con.keys = {'x', 'y'};
  console_char(h(), 'A');
  EXPECT_EQ(con.screen, "A");
  EXPECT_EQ(con.keys.size(), 1u);  // the key that ended the pause is gone
  EXPECT_EQ(h().sbb(sb::pending_key), 0);
  EXPECT_EQ(keystroke(h()), 'y');
  con.typed = {'t'};
  console_char(h(), 'B');
  EXPECT_EQ(h().sbb(sb::pending_key), 't');  // any other key is kept
  // No poll while console input is keystrokes, nor without interrupt characters.
  int polls = con.polls;
  set(sym::READCHAR, NIL);
  console_char(h(), 'C');
  set(sym::READCHAR, T);
  h().sbb(sb::poll_enabled) = 0;
  console_char(h(), 'D');
  EXPECT_EQ(con.polls, polls);
  EXPECT_EQ(con.screen, "ABCD");
  EXPECT_EQ(h().sbw(sb::console_column), 4);
}

TEST_F(ConsoleTest, MessagesBellAndPrinter) {
  con.typed = {'k'};
  console_message(h(), "\r\nHello");
  console_bell(h());
  EXPECT_EQ(con.screen, "\r\nHello\a");
  EXPECT_EQ(con.typed.size(), 0u);  // the bell goes through console output and polls
  printer_char(h(), 'P');
  printer_char(h(), 'Q');
  EXPECT_EQ(con.printer, "PQ");
  EXPECT_EQ(h().sbw(sb::printer_column), 2);
  EXPECT_EQ(h().sbw(sb::console_column), 5);
}

TEST_F(ConsoleTest, StatusProbeKeepsTheKeyItFinds) {
  EXPECT_FALSE(console_status(h()));
  con.typed = {'z'};
  EXPECT_TRUE(console_status(h()));
  EXPECT_TRUE(console_status(h()));  // held, not taken again
  EXPECT_EQ(keystroke(h()), 'z');
  con.waiting = true;  // piped input waiting: seen, not taken
  EXPECT_TRUE(console_status(h()));
  EXPECT_EQ(h().sbb(sb::pending_key), 0);
}

// ---- the platform terminal over pipes

struct ChildRun {
  std::string out;
  int status = -1;
};

// Runs fn in a child whose standard input holds `input` and whose standard
// output is collected; the console is the platform terminal there.
ChildRun run_child(const std::string& input, const std::function<void()>& fn) {
  int in[2], out[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  // All of the input is in the pipe before the child starts (it is small).
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    set_console_device(nullptr);
    platform::reopen_console();
    int code = 0;
    try {
      fn();
    } catch (const LeaveProgram&) {
      code = 42;
    }
    platform::finish_console();
    _exit(code);
  }
  close(in[0]);
  close(in[1]);
  close(out[1]);
  ChildRun r;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, n);
  close(out[0]);
  waitpid(pid, &r.status, 0);
  return r;
}

TEST_F(ConsoleTest, PipedLinesAreEchoedAndLongOnesStayWhole) {
  std::string longer(300, 'L');
  ChildRun r = run_child("ABC DEF\r\n" + longer + "\nLAST", [&] {
    std::string got;
    for (int i = 0; i < 4; ++i) {
      Obj o = read_object(h());
      got += std::to_string(std::strlen(h().print_name(o))) + " ";
    }
    console_message(h(), ("\r\n" + got + "\r\n").c_str());
    read_object(h());  // input has ended
  });
  EXPECT_TRUE(WIFEXITED(r.status));
  EXPECT_EQ(WEXITSTATUS(r.status), 42);
  // The echo of each line, CR LF written as LF; the long one arrived in two
  // pieces and reads as one name.
  EXPECT_EQ(r.out, "ABC DEF\n" + longer + "\nLAST\n\n3 3 300 4 \n");
}

TEST_F(ConsoleTest, PipedKeysAreNeverTakenByThePoll) {
  ChildRun r = run_child("K\nrest", [&] {
    std::string got;
    got += keyboard_poll(h()) == -1 ? "none " : "key ";
    got += console_status(h()) ? "waiting " : "idle ";
    got += static_cast<char>(keystroke(h()));
    got += keystroke(h()) == 13 ? " CR " : " ? ";
    got += static_cast<char>(keystroke(h()));
    console_message(h(), got.c_str());
    console_message(h(), "\rX\r\n");  // a lone CR stays
  });
  EXPECT_EQ(r.out, "none waiting K CR r\rX\n");
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
}

// A signal while the console waits for input runs the break answer, which
// may end the program (the top level's "Are you sure (Y/N)?" with Y).
TEST_F(ConsoleTest, BreakKeyIsAnsweredWhileWaitingForInput) {
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  struct sigaction sa = {}, old;
  sa.sa_handler = [](int) {};
  sigaction(SIGUSR1, &sa, &old);  // caught (not fatal) from the child's first moment
  std::fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    close(in[1]);
    set_console_device(nullptr);
    platform::reopen_console();
    set_break_answer([](Heap&) { throw LeaveProgram{}; });
    try {
      console_line_char(h());  // waits: the pipe stays open and empty
    } catch (const LeaveProgram&) {
      _exit(42);
    }
    _exit(1);
  }
  sigaction(SIGUSR1, &old, nullptr);
  close(in[0]);
  int status = 0;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    kill(pid, SIGUSR1);
    usleep(20000);
  }
  close(in[1]);
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42);
}

TEST_F(ConsoleTest, PrinterOutputGoesToTheFileNamedByKaiPrinter) {
  std::string path = dir + "/printer.out";
  ChildRun r = run_child("", [&] {
    setenv("KAI_PRINTER", path.c_str(), 1);
    printer_char(h(), 'A');
    printer_char(h(), '\r');
    printer_char(h(), '\n');
  });
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
  EXPECT_EQ(read_file("printer.out"), "A\r\n");
}

}  // namespace
}  // namespace kai
