// The writers bound to standard output, for the banner and the run's messages, and to
// standard error, for the lines that say which file failed and why.
#ifndef VORNEL_TEXTIO_CONSOLE_OUT_H_
#define VORNEL_TEXTIO_CONSOLE_OUT_H_

#include "textio/text_writer.h"

namespace vornel {

// The one writer for standard output. It is ready before any global object of a
// file that includes this header is constructed, and what it still holds is handed
// over after the last of them is destroyed. Standard output itself is never closed.
TextWriter& ConsoleOut();

// The one writer for standard error. Its user flushes every line, so nothing is left
// in it at exit. Standard error itself is never closed.
TextWriter& ConsoleErr();

namespace console_out_internal {

// One of these lives in every file that includes this header, ahead of that file's
// own globals: the first to be constructed sets the console writer up, the last to
// be destroyed hands over its remaining bytes.
class Lifetime {
 public:
  Lifetime();
  ~Lifetime();
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
};

static const Lifetime lifetime;

}  // namespace console_out_internal
}  // namespace vornel

#endif  // VORNEL_TEXTIO_CONSOLE_OUT_H_
