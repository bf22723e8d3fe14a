#include "textio/console_out.h"

#include <new>

namespace vornel {
namespace {

// Plain static storage, zero before any constructor runs, so the set-up does not
// depend on the order in which files are initialised. The writer in it is never
// destroyed: its destructor would close standard output.
int lifetime_count = 0;
alignas(TextWriter) unsigned char console_storage[sizeof(TextWriter)];
TextWriter* console = nullptr;
alignas(TextWriter) unsigned char error_console_storage[sizeof(TextWriter)];
TextWriter* error_console = nullptr;

}  // namespace

TextWriter& ConsoleOut() {
  if (console == nullptr) {
    // Before the first byte: a vanished reader or a size limit must fail a write,
    // not end the process.
    host::IgnoreWriteSignals();
    console = new (console_storage) TextWriter(host::kStandardOutput);
  }
  return *console;
}

TextWriter& ConsoleErr() {
  if (error_console == nullptr) {
    host::IgnoreWriteSignals();
    error_console = new (error_console_storage) TextWriter(host::kStandardError);
  }
  return *error_console;
}

namespace console_out_internal {

Lifetime::Lifetime() {
  ++lifetime_count;
  ConsoleOut();
}

Lifetime::~Lifetime() {
  if (--lifetime_count == 0) console->Flush();
}

}  // namespace console_out_internal
}  // namespace vornel
