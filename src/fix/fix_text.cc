// The fix's first pass: what it refuses before it changes a line. The text it
// accepts goes on to the line-by-line fix.
#include "fix/fix_text.h"

#include "fix/measured_fix.h"
#include "fix/text_shape.h"
#include "textio/host_file.h"

namespace vornel {

// The first refusal that applies is the one returned, so the order of the tests matters; the
// listener is not called until all have passed.
FixResult FixNewsText(host::Handle file, FixListener& listener, CodePage page, bool page_chosen,
                      FixedText kind, const FixScreen& screen) {
  FixResult result;
  // The letters decide only a refusal for a page the sysop did not name.
  const TextShape shape = MeasureText(file, !page_chosen, page);
  // Set ahead of the tests, so that a refusal also carries the encoding.
  result.encoding = shape.encoding;
  // Comes first, as the other tests would judge a text that was not read through.
  if (shape.error != 0) {
    result.status = FixStatus::kCannotRead;
    result.error = shape.error;
    return result;
  }
  if (IsUtf32(shape.encoding)) {
    result.status = FixStatus::kUtf32;
    return result;
  }
  if (shape.odd_length) {
    result.status = FixStatus::kOddLength;
    return result;
  }
  if (shape.unpaired_line != 0) {
    result.status = FixStatus::kUnpairedSurrogate;
    result.line = shape.unpaired_line;
    return result;
  }
  // Refuses "a" CR "b", but not a text with a single LF somewhere, nor one with no line ends at
  // all.
  if (shape.line_feeds + shape.carriage_return_line_feeds == 0 && shape.carriage_returns) {
    result.status = FixStatus::kOnlyLoneCarriageReturns;
    return result;
  }
  if (shape.replacement_line != 0) {
    result.status = FixStatus::kReplacementCharacter;
    result.line = shape.replacement_line;
    return result;
  }
  // On a page the sysop named, lacking letters are no refusal.
  if (!page_chosen && shape.letters.Lacking(page) > 0) {
    result.status = FixStatus::kLettersLacking;
    result.letters = shape.letters;
    return result;
  }
  return FixMeasuredText(file, shape, listener, page, kind == FixedText::kSettings, screen);
}

FixResult FixNewsText(const char* path, FixListener& listener, CodePage page, bool page_chosen,
                      const FixScreen& screen) {
  const host::OpenedFile file = host::OpenForReading(path);
  if (file.handle == host::kNoHandle) {
    FixResult result;
    result.status = FixStatus::kCannotOpen;
    result.error = file.error;
    return result;
  }
  // This overload opened the handle, so it closes it, whether the fix was done or refused; the
  // overload it calls leaves the handle open.
  const FixResult result =
      FixNewsText(file.handle, listener, page, page_chosen, FixedText::kNews, screen);
  host::Close(file.handle);
  return result;
}

}  // namespace vornel
