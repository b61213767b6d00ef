// The terminal: raw mode and its restoring, key decoding, the line editor,
// piped input, console output with its line-end rule, the printer file.
#include "interp/platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kai::platform {

namespace {

constexpr int kEscapeWaitMs = 30;  // an Esc followed this quickly is a key sequence
constexpr int kIgnoredKey = -2;    // a key sequence that means nothing here
// Asking the terminal is a system call; a poll asks it only when this much
// time has passed since it last did (a clock read costs no system call), so
// a key is still seen at once by human measure.
constexpr auto kTerminalPollSpacing = std::chrono::milliseconds(1);
constexpr size_t kHistoryMax = 200;
constexpr uint8_t kCR = 13, kLF = 10, kEsc = 27, kBackspace = 8, kDelete = 127;
constexpr uint8_t kCtrlA = 1, kCtrlB = 2, kCtrlD = 4, kCtrlE = 5, kCtrlF = 6, kCtrlN = 14,
                  kCtrlP = 16, kCtrlU = 21, kTab = 9;

// ---- standard input

struct Input {
  bool probed = false;
  bool tty = false;
  // Piped bytes read ahead of use.
  uint8_t buf[4096];
  size_t head = 0, tail = 0;
  bool ended = false;
  bool skip_lf = false;  // a CR ended the last line or key; an LF right after it belongs to it
  bool continues = false;  // the last line read was a piece of a longer one
  // Terminal bytes the key decoder read but did not use.
  uint8_t back[8];
  int nback = 0;
  // What is left of an edited line longer than a console line, handed out
  // piece by piece as a long piped line is.
  std::string rest;
};
Input g_in;

struct Output {
  bool probed = false;
  bool tty = false;
  bool held_cr = false;  // a CR waits to see whether LF follows
};
Output g_out;

FILE* g_printer = nullptr;
bool g_atexit = false;

void at_exit() { finish_console(); }

void ensure_atexit() {
  if (!g_atexit) {
    g_atexit = true;
    std::atexit(at_exit);
  }
}

bool output_is_tty() {
  if (!g_out.probed) {
    g_out.probed = true;
    g_out.tty = isatty(STDOUT_FILENO) == 1;
    ensure_atexit();
  }
  return g_out.tty;
}

bool input_is_tty() {
  if (!g_in.probed) {
    g_in.probed = true;
    g_in.tty = isatty(STDIN_FILENO) == 1;
  }
  return g_in.tty;
}

// ---- raw mode

struct termios g_saved;      // the terminal as the program found it
struct termios g_raw_attrs;  // the mode the console uses
bool g_saved_valid = false;
volatile sig_atomic_t g_raw = 0;

void restore_terminal() {
  if (g_raw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    g_raw = 0;
  }
}

void on_fatal_signal(int sig) {
  restore_terminal();
  signal(sig, SIG_DFL);
  raise(sig);
}

void install(int sig, void (*handler)(int));

// Stopped from the keyboard: give the terminal back, stop, take it again.
void on_stop_signal(int sig) {
  int was_raw = g_raw;
  restore_terminal();
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  // Continued.
  install(sig, on_stop_signal);
  if (was_raw) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_attrs);
    g_raw = 1;
  }
}

void install(int sig, void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}

// Handlers go only where nobody else has put one (or asked to ignore).
void install_if_default(int sig, void (*handler)(int)) {
  struct sigaction old;
  if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) install(sig, handler);
}

void enter_raw() {
  if (!input_is_tty() || g_raw) return;
  if (!g_saved_valid) {
    if (tcgetattr(STDIN_FILENO, &g_saved) != 0) return;
    g_saved_valid = true;
    ensure_atexit();
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
      install_if_default(sig, on_fatal_signal);
    install_if_default(SIGTSTP, on_stop_signal);
  }
  g_raw_attrs = g_saved;
  // Keys arrive one at a time, unechoed, Enter as CR; Ctrl-S and Ctrl-Q are
  // keys (the console's own pause), Ctrl-C still interrupts.
  g_raw_attrs.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
  g_raw_attrs.c_lflag &= ~(ICANON | ECHO | IEXTEN);
  g_raw_attrs.c_cc[VMIN] = 1;
  g_raw_attrs.c_cc[VTIME] = 0;
  if (tcsetattr(STDIN_FILENO, TCSANOW, &g_raw_attrs) == 0) g_raw = 1;
}

void (*g_wait_hook)() = nullptr;
unsigned g_wait_interruptions = 0;  // how often the hook has run

// Waits until standard input has something (or has ended). A signal that
// interrupts the wait runs the hook first.
void wait_input() {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  for (;;) {
    int r = poll(&p, 1, -1);
    if (r >= 0 || errno != EINTR) return;
    ++g_wait_interruptions;
    if (g_wait_hook) g_wait_hook();
  }
}

bool fd_ready(int ms) {
  struct pollfd p = {STDIN_FILENO, POLLIN, 0};
  int r;
  do r = poll(&p, 1, ms);
  while (r < 0 && errno == EINTR);
  return r > 0;
}

// ---- terminal keys

bool tty_ready(int ms) { return g_in.nback > 0 || fd_ready(ms); }

int tty_byte() {
  if (g_in.nback > 0) return g_in.back[--g_in.nback];
  wait_input();
  uint8_t c;
  for (;;) {
    ssize_t r = read(STDIN_FILENO, &c, 1);
    if (r == 1) return c;
    if (r < 0 && errno == EINTR) continue;
    return kEndOfInput;
  }
}

void tty_unread(int c) {
  if (c >= 0 && g_in.nback < static_cast<int>(sizeof g_in.back)) g_in.back[g_in.nback++] = static_cast<uint8_t>(c);
}

// The second code of an escape sequence's key, or kIgnoredKey.
int sequence_key(int intro, const std::string& params, int final) {
  std::string p = params.substr(0, params.find(';'));  // modifiers do not matter
  if (intro == 'O' && final >= 'P' && final <= 'S') return kExtendedKey | (59 + final - 'P');
  switch (final) {
    case 'A': return kExtendedKey | 72;
    case 'B': return kExtendedKey | 80;
    case 'C': return kExtendedKey | 77;
    case 'D': return kExtendedKey | 75;
    case 'H': return kExtendedKey | 71;
    case 'F': return kExtendedKey | 79;
    case '~': break;
    default: return kIgnoredKey;
  }
  static const struct {
    const char* param;
    int code;
  } tilde[] = {{"1", 71},  {"7", 71},  {"4", 79},  {"8", 79},  {"2", 82},  {"3", 83},  {"5", 73},
               {"6", 81},  {"11", 59}, {"12", 60}, {"13", 61}, {"14", 62}, {"15", 63}, {"17", 64},
               {"18", 65}, {"19", 66}, {"20", 67}, {"21", 68}};
  for (const auto& t : tilde)
    if (p == t.param) return kExtendedKey | t.code;
  return kIgnoredKey;
}

// One key from the terminal (raw mode): a byte, an extended key, Esc alone,
// kIgnoredKey or kEndOfInput. With wait false, kNoKey when nothing is typed.
int tty_key(bool wait) {
  if (!wait && !tty_ready(0)) return kNoKey;
  int c = tty_byte();
  if (c != kEsc) return c;
  if (!tty_ready(kEscapeWaitMs)) return kEsc;
  int intro = tty_byte();
  if (intro != '[' && intro != 'O') {
    tty_unread(intro);
    return kEsc;
  }
  std::string params;
  for (;;) {
    if (!tty_ready(kEscapeWaitMs)) return kIgnoredKey;
    int f = tty_byte();
    if (f < 0) return kEndOfInput;
    if (f >= 0x40 && f <= 0x7E) return sequence_key(intro, params, f);
    params += static_cast<char>(f);
    if (params.size() > 8) return kIgnoredKey;
  }
}

int tty_key_waiting() {
  for (;;) {
    int k = tty_key(true);
    if (k != kIgnoredKey) return k;
  }
}

// ---- piped input

int pipe_peek() {
  if (g_in.head == g_in.tail) {
    if (g_in.ended) return kEndOfInput;
    wait_input();
    ssize_t r;
    do r = read(STDIN_FILENO, g_in.buf, sizeof g_in.buf);
    while (r < 0 && errno == EINTR);
    if (r <= 0) {
      g_in.ended = true;
      return kEndOfInput;
    }
    g_in.head = 0;
    g_in.tail = static_cast<size_t>(r);
  }
  return g_in.buf[g_in.head];
}

int pipe_byte() {
  int c = pipe_peek();
  if (c >= 0) ++g_in.head;
  return c;
}

// Drops the LF of a CR LF pair whose CR ended the previous line or key.
void pipe_skip_lf() {
  if (g_in.skip_lf) {
    g_in.skip_lf = false;
    if (pipe_peek() == kLF) ++g_in.head;
  }
}

int pipe_line(char* buf, size_t max) {
  pipe_skip_lf();
  g_in.continues = false;
  size_t n = 0;
  for (;;) {
    int c = pipe_byte();
    if (c < 0) {
      if (n == 0) return kEndOfInput;
      break;
    }
    if (c == kCR) {
      g_in.skip_lf = true;
      break;
    }
    if (c == kLF) break;
    buf[n++] = static_cast<char>(c);
    if (n == max) {  // full: a line end right here belongs to this line
      int e = pipe_peek();
      if (e == kCR) {
        ++g_in.head;
        g_in.skip_lf = true;
      } else if (e == kLF) {
        ++g_in.head;
      } else if (e >= 0) {
        g_in.continues = true;
      }
      break;
    }
  }
  for (size_t i = 0; i < n; ++i) write_console(static_cast<uint8_t>(buf[i]));
  if (!g_in.continues) write_console(kCR);
  return static_cast<int>(n);
}

int pipe_key() {
  pipe_skip_lf();
  int c = pipe_byte();
  if (c == kCR) g_in.skip_lf = true;
  if (c == kLF) return kCR;
  return c;
}

// ---- the line editor

std::vector<std::string> g_history;

void put_text(const std::string& s) {
  for (char c : s) write_console(static_cast<uint8_t>(c));
}

void cursor_left(size_t n) {
  if (n > 0) put_text("\x1b[" + std::to_string(n) + "D");
}

// Redraws the line with the cursor at `pos`; the cursor stands at `from`.
void redraw(const std::string& line, size_t from, size_t pos) {
  cursor_left(from);
  put_text(line);
  put_text("\x1b[K");
  cursor_left(line.size() - pos);
}

// The next piece of a long edited line.
int line_rest(char* buf, size_t max) {
  size_t n = std::min(max, g_in.rest.size());
  std::memcpy(buf, g_in.rest.data(), n);
  g_in.rest.erase(0, n);
  g_in.continues = !g_in.rest.empty();
  return static_cast<int>(n);
}

// A line of any length: what does not fit into `max` is kept for the reads
// that follow (line_continues() says so), so no typed character is lost.
int edit_line(char* buf, size_t max) {
  g_in.continues = false;
  std::string line, stash;
  size_t pos = 0;
  size_t hist = g_history.size();
  for (;;) {
    flush_console();
    unsigned interruptions = g_wait_interruptions;
    int k = tty_key_waiting();
    size_t from = pos;
    if (interruptions != g_wait_interruptions && output_is_tty()) {
      put_text(line);  // what the hook wrote has moved the cursor: show the line again
      cursor_left(line.size() - pos);
    }
    if (k == kEndOfInput || (k == kCtrlD && line.empty())) {
      if (line.empty()) return kEndOfInput;
      k = kCR;
    }
    if (k == kCR || k == kLF) {
      put_text(output_is_tty() ? line.substr(pos) : line);  // elsewhere only the line is shown
      write_console(kCR);
      if (!line.empty() && (g_history.empty() || g_history.back() != line)) {
        g_history.push_back(line);
        if (g_history.size() > kHistoryMax) g_history.erase(g_history.begin());
      }
      if (line.size() > max) {
        g_in.rest = line.substr(max);
        line.resize(max);
        g_in.continues = true;
      }
      std::memcpy(buf, line.data(), line.size());
      return static_cast<int>(line.size());
    }
    switch (k) {
      case kBackspace:
      case kDelete:
        if (pos == 0) continue;
        line.erase(--pos, 1);
        if (pos == line.size() && output_is_tty()) {  // at the end: no redraw needed
          put_text("\b \b");
          continue;
        }
        break;
      case kExtendedKey | 83:
      case kCtrlD:
        if (pos == line.size()) continue;
        line.erase(pos, 1);
        break;
      case kExtendedKey | 75:
      case kCtrlB:
        if (pos > 0) --pos;
        break;
      case kExtendedKey | 77:
      case kCtrlF:
        if (pos < line.size()) ++pos;
        break;
      case kExtendedKey | 71:
      case kCtrlA:
        pos = 0;
        break;
      case kExtendedKey | 79:
      case kCtrlE:
        pos = line.size();
        break;
      case kExtendedKey | 72:
      case kCtrlP:
        if (hist == 0) continue;
        if (hist == g_history.size()) stash = line;
        line = g_history[--hist];
        pos = line.size();
        break;
      case kExtendedKey | 80:
      case kCtrlN:
        if (hist == g_history.size()) continue;
        ++hist;
        line = hist == g_history.size() ? stash : g_history[hist];
        pos = line.size();
        break;
      case kEsc:
      case kCtrlU:
        line.clear();
        pos = 0;
        break;
      default:
        if (k == kTab) k = ' ';  // shown and kept as one column
        if (k < 32 || k > 255) continue;
        line.insert(pos++, 1, static_cast<char>(k));
        if (pos == line.size() && output_is_tty()) {  // typed at the end: echo it alone
          write_console(static_cast<uint8_t>(k));
          continue;
        }
        break;
    }
    if (output_is_tty()) redraw(line, from, pos);
  }
}

}  // namespace

// ---- the interface

int read_line(char* buf, size_t max) {
  flush_console();
  if (!input_is_tty()) return pipe_line(buf, max);
  if (!g_in.rest.empty()) return line_rest(buf, max);
  enter_raw();
  return edit_line(buf, max);
}

bool line_continues() { return g_in.continues; }

int read_key() {
  flush_console();
  if (!input_is_tty()) return pipe_key();
  enter_raw();
  return tty_key_waiting();
}

int poll_key() {
  // Polls run through every computation: a partial line written to the
  // terminal shows up at the next one.
  if (output_is_tty()) flush_console();
  if (!input_is_tty()) return kNoKey;
  static std::chrono::steady_clock::time_point last_asked{};
  auto now = std::chrono::steady_clock::now();
  if (now - last_asked < kTerminalPollSpacing) return kNoKey;
  last_asked = now;
  enter_raw();
  int k = tty_key(false);
  return k == kIgnoredKey ? kNoKey : k;
}

bool input_waiting() {
  flush_console();
  if (!input_is_tty()) return g_in.head < g_in.tail || g_in.ended || fd_ready(0);
  enter_raw();
  return tty_ready(0);
}

void write_console(uint8_t c) {
  if (output_is_tty()) {
    std::fputc(c, stdout);
    return;
  }
  // Output to a file or a pipe goes out line by line, so that a run killed
  // in the middle of a long statement has shown everything up to its last line.
  if (g_out.held_cr) {
    g_out.held_cr = false;
    if (c == kLF) {
      std::fputc(kLF, stdout);
      std::fflush(stdout);
      return;
    }
    std::fputc(kCR, stdout);
  }
  if (c == kCR)
    g_out.held_cr = true;
  else
    std::fputc(c, stdout);
  if (c == kLF) std::fflush(stdout);
}

void flush_console() { std::fflush(stdout); }

void write_printer(uint8_t c) {
  if (!g_printer) {
    const char* path = std::getenv("KAI_PRINTER");
    if (!path || !*path) return;
    g_printer = std::fopen(path, "ab");
    if (!g_printer) return;
    ensure_atexit();
  }
  std::fputc(c, g_printer);
}

void set_wait_interrupted_hook(void (*hook)()) { g_wait_hook = hook; }

void leave_raw_mode() {
  flush_console();
  restore_terminal();
}

void finish_console() {
  if (g_out.held_cr) {
    g_out.held_cr = false;
    std::fputc(kCR, stdout);
  }
  std::fflush(stdout);
  if (g_printer) std::fflush(g_printer);
  restore_terminal();
}

bool use_input_file(const char* path) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  bool ok = fd == STDIN_FILENO || dup2(fd, STDIN_FILENO) == STDIN_FILENO;
  int err = errno;
  if (fd != STDIN_FILENO) close(fd);
  errno = err;
  g_in = Input{};
  return ok;
}

void reopen_console() {
  finish_console();
  g_in = Input{};
  g_out = Output{};
}

}  // namespace kai::platform
