/*
 * Writes to the console from a global's constructor and destructor.
 */
#include "textio/console_out.h"

namespace {

struct There {
  There() { vornel::ConsoleOut().WriteText("there+ "); }
  ~There() { vornel::ConsoleOut().WriteText("there- "); }
};

There there;

}  // namespace
