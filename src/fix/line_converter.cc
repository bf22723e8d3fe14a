#include "fix/line_converter.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "codepage/utf8_to_cp437.h"
#include "textio/byte_runs.h"

namespace vornel {

void LineConverter::StartLine(bool convert, CodePage page) {
  line_ = Line();
  line_.convert = convert;
  line_.page = page;
  if (page != kept_page_) {
    kept_page_ = page;
    std::fill(std::begin(kept_), std::end(kept_), 0);
  }
  utf8_.SetPage(page);
  utf8_.Restart();
}

void LineConverter::Take(unsigned char byte) {
  if (!line_.convert) {
    out_.Put(static_cast<char>(byte));
    return;
  }
  // ASCII outside a sequence is a character of its own at once.
  if (byte < 0x80 && line_.pending_count == 0 && utf8_.Idle()) {
    utf8_.Take(byte);
    Character(byte);
    return;
  }
  // Bytes of an open sequence are held back; never more than the buffer.
  if (line_.pending_count == kPendingSize) PutPending(1);
  line_.pending[line_.pending_count++] = static_cast<char>(byte);
  utf8_.Take(byte);
  const auto open = static_cast<int>(std::min<std::size_t>(utf8_.OpenBytes(), kPendingSize));
  PutPending(line_.pending_count - std::min(open, line_.pending_count));
}

void LineConverter::TakeRun(std::string_view run) {
  if (!line_.convert) {
    out_.PutRun(run);
    return;
  }
  std::size_t next = 0;
  while (next < run.size()) {
    if (line_.pending_count != 0 || !utf8_.Idle()) {
      Take(static_cast<unsigned char>(run[next++]));
      continue;
    }
    const auto ascii = static_cast<std::size_t>(
        SkipAscii(run.data() + next, run.data() + run.size()) - run.data());
    if (ascii != next) {
      // ASCII outside a sequence: characters that compose with nothing before them,
      // the last held for a mark that may follow it. A lead byte of a pair below the
      // first mark, which goes on before anything else does, leaves nothing to hold.
      const int after = ascii < run.size() ? static_cast<unsigned char>(run[ascii]) : -1;
      const bool last_goes_on = after >= kUtf8PairLeadLow && after < kFirstMarkLead;
      const std::size_t count = ascii - next;
      utf8_.TakeAscii(run.substr(next, count), after);
      FlushHeld();
      StageRun(run.substr(next, last_goes_on ? count : count - 1));
      if (!last_goes_on) {
        line_.held = static_cast<unsigned char>(run[ascii - 1]);
        line_.holding = true;
      }
      next = ascii;
      if (next == run.size()) break;
    }
    // A pair is a character at once, as Sequence would make it.
    const char32_t pair = run.size() - next >= 2 ? utf8_.TakePair(run[next], run[next + 1]) : 0;
    if (pair != 0) {
      next += 2;
      Character(pair);
    } else {
      Take(static_cast<unsigned char>(run[next++]));
    }
  }
}

void LineConverter::EndLine() {
  if (line_.convert) utf8_.End();
  PutPending(line_.pending_count);
  FlushHeld();
  Unstage();
}

// A complete sequence is all the pending bytes: those before it have gone on.
void LineConverter::Sequence(std::size_t, std::size_t length, char32_t code_point) {
  const int count = std::min(static_cast<int>(length), line_.pending_count);
  line_.pending_count -= count;
  if (line_.pending_count > 0) {
    std::memmove(line_.pending, line_.pending + count,
                 static_cast<std::size_t>(line_.pending_count));
  }
  Character(code_point);
}

void LineConverter::PutPending(int count) {
  if (count == 0) return;
  for (int i = 0; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(line_.pending[i]);
    if (byte < 0x80) {
      Character(byte);
    } else {
      FlushHeld();
      Stage(static_cast<char>(byte));
    }
  }
  std::memmove(line_.pending, line_.pending + count,
               static_cast<std::size_t>(line_.pending_count - count));
  line_.pending_count -= count;
}

bool LineConverter::ComposeHeld(char32_t mark) {
  const std::optional<char32_t> composed = Compose(line_.held, mark);
  if (composed) line_.held = *composed;
  return composed.has_value();
}

void LineConverter::FlushHeld() {
  if (line_.holding) Convert(line_.held);
  line_.holding = false;
}

void LineConverter::LookUp(char32_t code_point) {
  const Cp437Text text = ToCodePage(line_.page, code_point);
  if (code_point < kKeptBelow) {
    kept_[code_point] =
        text.kept && text.length == 1 ? static_cast<unsigned char>(text.bytes[0]) : kNotOneByte;
  }
  if (!text.kept) {
    // The wrapper places a lost character by the bytes it has taken.
    Unstage();
    out_.Lost(code_point);
  }
  for (const char byte : text.View()) Stage(byte);
}

void LineConverter::StageLongRun(std::string_view run) {
  Unstage();
  if (run.size() > kStageSize) {
    out_.PutRun(run);
    return;
  }
  run.copy(stage_, run.size());
  line_.staged = run.size();
}

void LineConverter::Unstage() {
  if (line_.staged == 0) return;
  out_.PutRun(std::string_view(stage_, line_.staged));
  line_.staged = 0;
}

}  // namespace vornel
