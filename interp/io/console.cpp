// Console services over the platform terminal (or a device a test installs).
#include "interp/io/console.h"

#include "interp/platform/terminal.h"
#include "interp/prims/table.h"

namespace kai {

namespace {

constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;
constexpr uint8_t kCtrlS = 19;
constexpr uint8_t kExtendedLead = 255;  // an extended key's first code
constexpr uint16_t kLineIndex = sb::console_line;
constexpr uint16_t kLineCount = sb::console_line + 1;
constexpr uint16_t kLineText = sb::console_line + 2;
constexpr uint8_t kLineMax = 255;

// Character translation: the first pair whose first byte is the character
// gives its replacement. Shipped untranslating.
struct Translation {
  uint8_t from, to;
};
Translation g_input_translation[8] = {{255, 255}, {255, 255}, {255, 255}, {255, 255},
                                      {255, 255}, {255, 255}, {255, 255}, {255, 255}};
Translation g_output_translation[8] = {{255, 255}, {255, 255}, {255, 255}, {255, 255},
                                       {255, 255}, {255, 255}, {255, 255}, {255, 255}};
uint8_t g_bell_char = kBellChar;

uint8_t translate(const Translation* table, uint8_t c) {
  for (int i = 0; i < 8; ++i)
    if (table[i].from == c) return table[i].to;
  return c;
}

class Terminal final : public ConsoleDevice {
 public:
  int read_line(char* buf, size_t max) override { return platform::read_line(buf, max); }
  bool line_continues() override { return platform::line_continues(); }
  int read_key() override { return platform::read_key(); }
  int poll_key() override { return platform::poll_key(); }
  bool input_waiting() override { return platform::input_waiting(); }
  void write(uint8_t c) override { platform::write_console(c); }
  void print(uint8_t c) override { platform::write_printer(c); }
};

Terminal g_terminal;
ConsoleDevice* g_device = &g_terminal;

void (*g_break_answer)(Heap&) = nullptr;
Heap* g_waiting = nullptr;  // the heap whose console waits for input

void answer_break() {
  if (g_break_answer && g_waiting) g_break_answer(*g_waiting);
}

// Marks the heap as waiting for console input while a device read runs.
class Waiting {
 public:
  explicit Waiting(Heap& h) : outer_(g_waiting) { g_waiting = &h; }
  ~Waiting() { g_waiting = outer_; }

 private:
  Heap* outer_;
};
int g_extended_second = -1;  // the second code of an extended key not yet delivered
bool g_line_continues = false;  // the buffer holds a piece of a longer line
bool g_end_as_eof = false;
bool g_input_ended = false;

// A device key as the console delivers it: an extended key becomes 255,
// its second code waits for the next poll or read.
int deliver(int key) {
  if (key < 0) return -1;
  if (key & platform::kExtendedKey) {
    g_extended_second = key & 0xFF;
    return kExtendedLead;
  }
  return key & 0xFF;
}

void write_translated(Heap& h, uint8_t c) {
  h.sbw(sb::console_column) = next_column(h.sbw(sb::console_column), c);
  // Display output and direct console output are the same write here.
  g_device->write(translate(g_output_translation, c));
}

// Console output steps 2 to 5.
void console_write(Heap& h, uint8_t c) {
  if (h.sbb(sb::pending_key) == kCtrlS) {
    h.sbb(sb::pending_key) = 0;
    keystroke(h);
  }
  write_translated(h, c);
}

}  // namespace

void set_console_end_as_eof(bool on) { g_end_as_eof = on; }

bool console_input_ended() { return g_input_ended; }

void set_console_device(ConsoleDevice* device) { g_device = device ? device : &g_terminal; }

void reset_console() {
  g_extended_second = -1;
  g_line_continues = false;
  g_input_ended = false;
}

void set_break_answer(void (*answer)(Heap& h)) {
  g_break_answer = answer;
  platform::set_wait_interrupted_hook(answer ? answer_break : nullptr);
}

uint16_t next_column(uint16_t col, uint8_t c) {
  if (c == kCR) return 0;
  if (c == 8) return col == 0 ? 0 : col - 1;
  if (c == 12) return col + 1;
  if (c < 32 || c == 127) return col;
  return col + 1;
}

int keyboard_poll(Heap&) {
  if (g_extended_second >= 0) {
    int k = g_extended_second;
    g_extended_second = -1;
    return k;
  }
  return deliver(g_device->poll_key());
}

int keystroke(Heap& h) {
  uint8_t held = h.sbb(sb::pending_key);
  if (held != 0) {
    h.sbb(sb::pending_key) = 0;
    return held;
  }
  if (g_extended_second >= 0) return keyboard_poll(h);
  Waiting waiting(h);
  int k = g_device->read_key();
  if (k < 0) throw LeaveProgram{};
  return deliver(k);
}

bool console_status(Heap& h) {
  if (h.sbb(sb::pending_key) != 0) return true;
  int k = keyboard_poll(h);
  if (k > 0) {
    h.sbb(sb::pending_key) = static_cast<uint8_t>(k);
    return true;
  }
  return g_device->input_waiting();
}

namespace {

// A NUL cannot be read (it is the code of the end of input): it is read as
// a space, with a message, and a batch run fails.
void nul_to_space(Heap& h, char* text, int n) {
  bool found = false;
  for (int i = 0; i < n; ++i)
    if (text[i] == 0) {
      text[i] = ' ';
      found = true;
    }
  if (!found) return;
  console_message(h, "\r\nA NUL character in the input was read as a space\r\n");
  if (g_end_as_eof) h.exit_code = 1;
}

}  // namespace

uint8_t console_line_char(Heap& h) {
  uint8_t& index = h.sbb(kLineIndex);
  uint8_t& count = h.sbb(kLineCount);
  if (index > count || (index == count && g_line_continues)) {
    char* text = reinterpret_cast<char*>(&h.sbb(kLineText));
    int n;
    {
      Waiting waiting(h);
      n = g_device->read_line(text, kLineMax);
    }
    if (n < 0) {
      if (!g_end_as_eof || g_input_ended) throw LeaveProgram{};
      g_input_ended = true;
      count = 0;
      index = 1;  // used up: the read after this one leaves
      return 0;
    }
    g_line_continues = g_device->line_continues();
    count = static_cast<uint8_t>(n);
    nul_to_space(h, text, n);
    text[n] = static_cast<char>(kCR);
    if (!g_line_continues) {  // the whole line is in: its echo ended with a CR
      g_device->write(kLF);
      h.sbw(sb::console_column) = 0;
    }
    index = 0;
  }
  uint8_t old = index;
  uint8_t c;
  if (old < count) {
    c = h.sbb(kLineText + old);
    index = old + 1;
  } else {
    c = kCR;  // in place of the typed one
    if (count == kLineMax) {
      count = 0;  // the index byte cannot go beyond a full line: mark it used up
      index = 1;
    } else {
      index = old + 1;
    }
  }
  return translate(g_input_translation, c & kInputMask);
}

void discard_console_line(Heap& h) {
  g_line_continues = false;  // the rest of a long line comes as a line of its own
  uint8_t& count = h.sbb(kLineCount);
  if (count == kLineMax) count = 0;
  h.sbb(kLineIndex) = count + 1;
}

void console_char(Heap& h, uint8_t c) {
  if (h.value(sym::READCHAR) != NIL && h.sbb(sb::poll_enabled) != 0) {
    int k = keyboard_poll(h);
    if (k >= 0) h.sbb(sb::pending_key) = static_cast<uint8_t>(k);
  }
  console_write(h, c);
}

void console_message(Heap& h, const char* text) {
  for (const char* p = text; *p; ++p) console_write(h, static_cast<uint8_t>(*p));
}

void printer_char(Heap& h, uint8_t c) {
  h.sbw(sb::printer_column) = next_column(h.sbw(sb::printer_column), c);
  g_device->print(c);
}

void console_bell(Heap& h) {
  if (g_bell_char != 0) console_char(h, g_bell_char);
}

}  // namespace kai
