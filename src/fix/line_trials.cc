#include "fix/line_trials.h"

#include "fix/fix_wrap.h"
#include "news/display_tokens.h"
#include "textio/byte_runs.h"
#include "textio/text_format.h"

namespace vornel {

void LineTrials::SetAmbiguousIsUtf8(bool utf8) {
  ambiguous_is_utf8_ = utf8;
  for (Trial* trial : trials_) {
    trial->fixer.SetAmbiguousIsUtf8(utf8);
    // Whether a next run takes a piece for UTF-8 is judged as if the rest of the file
    // made ambiguous lines UTF-8: converting this text shifts that vote towards PC
    // text, and a line left for the stricter verdict stays left on the next run.
    trial->check.SetAmbiguousIsUtf8(true);
  }
}

void LineTrials::Start(bool text_start, bool item_open, bool body) {
  text_start_ = text_start;
  item_open_ = item_open;
  body_ = body;
  kept_ = true;
  high_bytes_ = false;
  unconverted_ready_ = false;
  looks_like_utf8_.reset();
  size_ = 0;
  for (bool& tried : tried_) tried = false;
}

void LineTrials::TakeAll(char byte) {
  if (kept_) {
    kept_ = false;
    // Too long to be tried again, the line is walked as it is read.
    for (Trial* trial : trials_) StartTrial(*trial, true);
    unconverted_.Restart(item_open_);
    for (Trial* trial : trials_) trial->fixer.TakeRun(KeptLine());
    unconverted_.TakeRun(KeptLine());
  }
  for (Trial* trial : trials_) trial->fixer.Take(static_cast<unsigned char>(byte));
  unconverted_.Take(byte);
}

void LineTrials::EndUnconverted() {
  if (line_feed_) {
    unconverted_.Take(kLineFeed);
  } else {
    unconverted_.End();
  }
  unconverted_ready_ = true;
}

void LineTrials::End(bool line_feed) {
  line_feed_ = line_feed;
  if (kept_) return;
  EndUnconverted();
  for (int i = 0; i < 3; ++i) {
    EndTrial(*trials_[i]);
    tried_[i] = true;
  }
}

void LineTrials::StartTrial(Trial& trial, bool walk) const {
  trial.check.SetPage(page_);
  trial.check.Start(text_start_, item_open_, walk);
  trial.fixer.StartLine(trial.convert, trial.wrap && body_, page_);
}

// Whether the page ends after the line matters only to a way that might hide text.
void LineTrials::EndTrial(Trial& trial) {
  trial.fixer.EndLine();
  trial.check.EndLine(line_feed_);
  trial.SettleHides(trial.MayHide() && ahead_.PageEndFollows());
}

bool LineTrials::LooksLikeUtf8() {
  if (!high_bytes_) return false;
  // In a text mostly of UTF-8 the converted way is most lines' way: it is tried at once.
  if (!kept_ || ambiguous_is_utf8_ || tried_[IndexOf(convert_wrap_)]) {
    return ConvertWrap().fixer.LooksLikeUtf8();
  }
  if (!looks_like_utf8_) {
    // The converted way's rule, which reads the line on the page the same way.
    rule_.SetPage(page_);
    rule_.SetAmbiguousIsUtf8(ambiguous_is_utf8_);
    rule_.Restart();
    rule_.TakeRun(KeptLine());
    rule_.End();
    looks_like_utf8_ = rule_.LooksLikeUtf8();
  }
  return *looks_like_utf8_;
}

const Trial* LineTrials::Written(bool convert, bool wrap) const {
  for (std::size_t i = 0; i < 3; ++i) {
    const Trial& trial = *trials_[i];
    if (tried_[i] && trial.convert == convert && trial.wrap == wrap && trial.check.Log().Complete())
      return &trial;
  }
  return nullptr;
}

// Converted and wrapped, a line that fitted a row whole, no space dropped, was handed
// on as it is: what the reader makes of it is the unwrapped way's, without trying it.
const StreamedPieces& LineTrials::ConvertedPieces() {
  if (!tried_[1]) {
    const Trial& both = ConvertWrap();
    if (both.fixer.Fits() && !both.fixer.WantsWrapping()) return PiecesOf(both);
  }
  return PiecesOf(Convert());
}

const StreamedPieces& LineTrials::PiecesOf(const Trial& trial) {
  Trial& tried = *trials_[IndexOf(trial)];
  if (!tried.check.Walked()) Try(tried, true);
  return tried.check.Pieces();
}

bool LineTrials::Plain() const {
  if (!kept_ || high_bytes_ || size_ > kFixedLineWidth) return false;
  const char* const end = line_ + size_;
  return FindAnyOf<kTab, kCarriageReturn, '\0', kTokenOpen>(line_, end) == end;
}

const StreamedPieces& LineTrials::UnconvertedPieces() {
  if (!unconverted_ready_) {
    unconverted_.Restart(item_open_);
    unconverted_.TakeRun(KeptLine());
    EndUnconverted();
  }
  return unconverted_;
}

void LineTrials::Try(Trial& trial, bool walk) {
  StartTrial(trial, walk);
  trial.fixer.TakeRun(KeptLine());
  EndTrial(trial);
  tried_[IndexOf(trial)] = true;
}

}  // namespace vornel
