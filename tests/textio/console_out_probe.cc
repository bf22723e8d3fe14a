// Writes to the console from a global of this file and from one of another file, in
// their constructors and destructors, and never flushes.
#include "textio/console_out.h"

namespace {

struct Here {
  Here() { vornel::ConsoleOut().WriteText("here+ "); }
  ~Here() { vornel::ConsoleOut().WriteText("here- "); }
};

Here here;

}  // namespace

int main() {
  vornel::ConsoleOut().WriteText("main\n");
  return 0;
}
