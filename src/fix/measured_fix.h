// The second pass of the fix: the line-by-line fix of a text that the first pass
// measured and found nothing to refuse in.
#ifndef VORNEL_FIX_MEASURED_FIX_H_
#define VORNEL_FIX_MEASURED_FIX_H_

#include "codepage/code_page.h"
#include "fix/fix_listener.h"
#include "fix/fix_result.h"
#include "fix/fix_screen.h"
#include "fix/text_shape.h"
#include "textio/host_file.h"

namespace vornel {

// Fixes the text in `file`, whose first pass gave `shape`, line by line, on the screen
// that `screen` tells of. With `unwrapped`, no line is wrapped and none is taken for a
// title or a body line: the settings' lines are only converted.
FixResult FixMeasuredText(host::Handle file, const TextShape& shape, FixListener& listener,
                          CodePage page, bool unwrapped, const FixScreen& screen);

}  // namespace vornel

#endif  // VORNEL_FIX_MEASURED_FIX_H_
