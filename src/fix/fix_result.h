// How a run of the fix ended: what it changed, or why it stopped before writing.
#ifndef VORNEL_FIX_FIX_RESULT_H_
#define VORNEL_FIX_FIX_RESULT_H_

#include <cstdint>

#include "codepage/letter_census.h"
#include "codepage/text_encoding.h"

namespace vornel {

struct FixSummary {
  std::int64_t lines_wrapped = 0;    // body lines cut into more than one piece
  std::int64_t pieces_added = 0;     // lines the text gained by that
  std::int64_t converted = 0;        // UTF-8 characters converted
  std::int64_t lost = 0;             // of them, written as "?"
  std::int64_t lines_left = 0;       // lines left as they are or not wrapped
  std::int64_t body_lines_over = 0;  // body lines written longer than a row
  std::int64_t lines_changed = 0;
  bool byte_order_mark = false;  // one was removed
  // The text as saved: UTF-16 is decoded, and its characters converted as UTF-8's are.
  TextEncoding encoding = TextEncoding::kBytes;

  bool Changes() const {
    return lines_changed > 0 || byte_order_mark || encoding != TextEncoding::kBytes;
  }
};

enum class FixStatus {
  kDone,
  kCannotOpen,
  kCannotRead,
  // Only lone CRs, which vornel does not take for line ends: the text is one line.
  kOnlyLoneCarriageReturns,
  // U+FFFD in a line taken for UTF-8: the characters it replaced are lost already, and
  // converting it would make the loss final by taking the place of the backup.
  kReplacementCharacter,
  // The sysop named no page, and the default one lacks letters of the text: which page
  // the callers' terminals show is the sysop's to say before any letter becomes "?".
  kLettersLacking,
  // UTF-16 of an odd length: its last unit is cut.
  kOddLength,
  // UTF-16 holding a surrogate without its other half: no character to convert.
  kUnpairedSurrogate,
  // UTF-32, which the fix does not decode.
  kUtf32,
};

struct FixResult {
  FixStatus status = FixStatus::kDone;
  int error = 0;  // the host's error for kCannotOpen and kCannotRead
  FixSummary summary;
  // The first line holding U+FFFD, for kReplacementCharacter, or an unpaired surrogate,
  // for kUnpairedSurrogate.
  std::int64_t line = 0;
  LetterCount letters;  // the letters of the lines converted, for kLettersLacking
  TextEncoding encoding = TextEncoding::kBytes;  // as the text was saved
};

}  // namespace vornel

#endif  // VORNEL_FIX_FIX_RESULT_H_
