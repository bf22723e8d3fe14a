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

}  // namespace

TextWriter& ConsoleOut() {
  if (console == nullptr) {
    host::PrepareStandardOutput();
    console = new (console_storage) TextWriter(host::kStandardOutput);
  }
  return *console;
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
