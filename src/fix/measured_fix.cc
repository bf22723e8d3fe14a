#include "fix/measured_fix.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "fix/fix_trial.h"
#include "fix/line_fix.h"
#include "fix/line_lookahead.h"
#include "fix/line_source.h"
#include "fix/line_trials.h"
#include "fix/text_shape.h"
#include "news/display_tokens.h"
#include "news/page_rules.h"
#include "news/streamed_pieces.h"
#include "textio/function_ref.h"
#include "textio/text_format.h"

namespace vornel {
namespace {

// How a line will be written.
struct Decision {
  bool convert = false;
  bool wrap = false;
  bool body = false;
  LineChange change;
  LineEnd end = LineEnd::kNone;
  bool left = false;
  LeftReason reason = LeftReason::kStillUtf8;
  // The items that began after a "//" the cut made a separator and are part of the
  // wrapped line's item now; kNoJoin when the wrap joins none.
  static constexpr std::int64_t kNoJoin = -1;
  std::int64_t joined = kNoJoin;
  OpenBracket hidden;            // for kHidesText
  unsigned char background = 0;  // in effect where the line starts
  bool over = false;             // a body line written longer than a row
  bool plain = false;            // written as it stands, no way of fixing it tried
  // Where the next line starts in the file, or LineSource::kNoOffset.
  std::int64_t next_line = LineSource::kNoOffset;
};

// Whether a line is a title, a separator or a body line is what vornel makes of the
// new text: each line is decided where the pieces written before it leave the page,
// by its first bytes other than CRs, and every byte written goes through the same
// cut and placement as the reader's, so a title stays a title however the text
// before it is wrapped.
class NewsFix final : private PieceSink {
 public:
  NewsFix(host::Handle file, const TextShape& shape, FixListener& listener, CodePage page,
          bool unwrapped, const FixScreen& screen)
      : page_(page),
        unwrapped_(unwrapped),
        shape_(shape),
        screen_(screen),
        listener_(listener),
        ahead_(file, shape.ContentBegin(), shape.ContentEnd(), shape.encoding),
        behind_(file, shape.ContentBegin(), shape.ContentEnd(), shape.encoding),
        old_(file, 0, listener.OldLines() ? shape.ContentEnd() : 0, shape.encoding) {
    const bool ambiguous_is_utf8 = shape.utf8.AmbiguousIsUtf8();
    trials_.SetAmbiguousIsUtf8(ambiguous_is_utf8);
    writer_.SetAmbiguousIsUtf8(ambiguous_is_utf8);
    // The line the writer rewrites was read whole by ahead_ already.
    writer_.SetPageEndQuery(FunctionRef<bool()>::Member<&LineLookahead::PageEndFollows>(ahead_));
  }
  NewsFix(const NewsFix&) = delete;
  NewsFix& operator=(const NewsFix&) = delete;

  FixResult Run() {
    FixResult result;
    summary_.byte_order_mark = shape_.marks > 0;
    summary_.encoding = shape_.encoding;
    while (ahead_.Peek()) {
      const Decision decision = Decide();
      if (ahead_.Lines().Error() != 0) break;
      Write(decision);
    }
    const int error = ahead_.Lines().Error() != 0 ? ahead_.Lines().Error() : behind_.Error();
    if (error != 0) {
      result.status = FixStatus::kCannotRead;
      result.error = error;
    }
    if (error == 0 && old_line_ == 1 && shape_.marks > 0) MarksOnly();
    listener_.LinesEnd();
    if (shape_.ctrl_z) listener_.NewBytes(std::string_view(&kEndOfFileMark, 1));
    result.summary = summary_;
    return result;
  }

 private:
  Decision Decide() {
    Decision decision;
    const LineStart start = ahead_.TakeStart();
    LineSource& line = ahead_.Lines();
    const bool title = written_.AwaitingTitle();
    decision.body = !unwrapped_ && !title && !start.Separator();
    // The settings written ahead of the line set their background first.
    if (!title && start.Separator()) background_ = Background(screen_.end_background);
    if (title) background_ = Background(screen_.page_background);
    if (decision.body) background_ = Background(screen_.row_background);
    decision.background = background_;
    trials_.SetScreen(screen_.before_row_draws, background_);
    trials_.Start(old_line_ == 1, !title, decision.body);
    const auto take = [this](char byte) { trials_.Take(byte); };
    start.Replay(take);
    if (!start.Ended()) line.ReadRest([this](std::string_view run) { trials_.TakeRun(run); });
    decision.end = line.End();
    decision.next_line = line.NextLineOffset();
    trials_.End(decision.end != LineEnd::kNone);
    if (unwrapped_) {
      Choose(decision, LeftReason::kNoCut);
    } else {
      Choose(decision);
    }
    if (decision.body && decision.wrap) SettleWrap(decision);
    return decision;
  }

  // The first way that a next run would leave as it is: converted and wrapped (unless
  // `unwrapped` gives the reason why not), converted, wrapped, or the line as it is.
  void Choose(Decision& decision, std::optional<LeftReason> unwrapped = std::nullopt) {
    const bool wrap = !unwrapped.has_value();
    decision.convert = false;
    decision.wrap = false;
    decision.change = LineChange();
    decision.left = false;
    decision.over = false;
    decision.plain = false;
    if (wrap && trials_.Plain()) {
      decision.wrap = true;
      decision.plain = true;
      decision.change.changed = old_line_ == 1 && shape_.marks > 0;
      return;
    }
    const bool utf8 = trials_.LooksLikeUtf8();
    const Trial* chosen = nullptr;
    if (utf8) {
      if (wrap && trials_.ConvertWrap().Acceptable()) {
        chosen = &trials_.ConvertWrap();
      } else if (trials_.Convert().Acceptable()) {
        chosen = &trials_.Convert();
      }
    } else if (wrap && trials_.Wrap().Acceptable()) {
      chosen = &trials_.Wrap();
    }
    if (chosen != nullptr) {
      decision.convert = chosen->convert;
      decision.wrap = chosen->wrap;
      decision.change.pieces = chosen->fixer.Pieces();
      decision.change.changed = chosen->fixer.Changed();
    }
    if (old_line_ == 1 && shape_.marks > 0) decision.change.changed = true;
    const Trial& wrapped = utf8 ? trials_.ConvertWrap() : trials_.Wrap();
    if (utf8 && chosen == nullptr) {
      decision.left = true;
      decision.reason = LeftReason::kStillUtf8;
    } else if (!unwrapped_ && chosen != &wrapped && wrapped.fixer.WantsWrapping()) {
      decision.left = true;
      decision.reason = !wrap ? *unwrapped : wrapped.WhyNotWrapped();
      if (wrapped.hides != nullptr) decision.hidden = *wrapped.hides;
    }
    if (decision.body && !decision.wrap) {
      const Trial& written = decision.convert ? trials_.ConvertWrap() : trials_.Wrap();
      decision.over = !written.fixer.Fits();
    }
  }

  // A wrapped body line must be body lines only: a piece left longer than a row (its
  // mark-up too long to cut) whose cut at 70 starts "//" would close the item. A body
  // line whose unwrapped pieces hold a separator joins the items after it to its own
  // once wrapped. When its last piece is the separator, the next line, if the reader
  // takes one, was a title and becomes a body line, unless it starts with "//": then it
  // would close the item and the line after it would be a title that was not one, so
  // the line stays unwrapped.
  void SettleWrap(Decision& decision) {
    // A plain line is one piece, and as vornel reads it no separator.
    if (decision.plain) return;
    const Trial& wrapped = decision.convert ? trials_.ConvertWrap() : trials_.Wrap();
    // A piece that is a separator starts with "//", which no cut makes of other bytes.
    if (!wrapped.fixer.HoldsDoubleSlash()) return;
    if (trials_.PiecesOf(wrapped).Separators() > 0) {
      Choose(decision, LeftReason::kNoCut);
      return;
    }
    const StreamedPieces& pieces =
        decision.convert ? trials_.ConvertedPieces() : trials_.UnconvertedPieces();
    if (pieces.Separators() == 0) return;
    std::int64_t items = pieces.Titles();
    if (pieces.AwaitingTitle() && ahead_.Peek()) {
      const LineStart& next = ahead_.NextStart();
      if (next.Separator()) {
        Choose(decision, LeftReason::kSeparatorFollows);
        return;
      }
      if (next.IsLine()) ++items;
    }
    decision.joined = items;
  }

  void Write(const Decision& decision) {
    writing_ = &decision;
    written_pieces_ = 0;
    LineChange change = decision.change;
    change.old_line = old_line_;
    change.new_line = new_line_;
    listener_.Line(change);
    if (listener_.OldLines()) PassOldLine(change.changed);
    if (decision.left) {
      if (decision.reason == LeftReason::kHidesText) {
        const OpenBracket& hidden = decision.hidden;
        listener_.Hides(new_line_, {hidden.at, hidden.Quote(), hidden.closed, hidden.refusal});
      } else {
        listener_.Left(new_line_, decision.reason);
      }
      ++summary_.lines_left;
    }
    if (decision.over) ++summary_.body_lines_over;
    if (decision.joined != Decision::kNoJoin) {
      listener_.Joined(new_line_, written_.Title(), decision.joined);
    }
    const Trial* const tried =
        decision.plain ? nullptr : trials_.Written(decision.convert, decision.wrap);
    // A line known to hold no "[" can change no colour.
    may_set_colours_ = !decision.plain && (tried == nullptr || tried->fixer.HoldsTokenOpen());
    if (decision.plain) {
      StepOver(decision);
      Emit(trials_.KeptLine());
      PieceEnd();
    } else if (tried != nullptr) {
      StepOver(decision);
      tried->check.Log().Replay(*this);
      summary_.converted += tried->fixer.Converted();
    } else {
      writer_.SetScreen(screen_.before_row_draws, decision.background);
      writer_.StartLine(decision.convert, decision.wrap && decision.body, page_);
      behind_.ReadRest([this](std::string_view run) {
        for (const char byte : run) writer_.Take(static_cast<unsigned char>(byte));
      });
      writer_.EndLine();
      summary_.converted += writer_.Converted();
    }
    may_set_colours_ = true;
    if (!decision.plain) TellPadded((tried != nullptr ? tried->fixer : writer_).Wrapper());
    if (change.pieces > 1) {
      ++summary_.lines_wrapped;
      summary_.pieces_added += change.pieces - 1;
    }
    if (change.changed) ++summary_.lines_changed;
    new_line_ += change.pieces;
    ++old_line_;
    writing_ = nullptr;
  }

  // Names the pieces of the line just written that end with blanks to 69 characters.
  void TellPadded(const LineWrapper& wrapper) {
    const std::size_t told = std::min(wrapper.PaddedCount(), LineWrapper::kPaddedRoom);
    for (std::size_t i = 0; i < told; ++i) {
      const PaddedPiece& padded = wrapper.Padded(i);
      listener_.Padded(new_line_ + padded.piece, padded.bracket.at, padded.bracket.Quote());
    }
  }

  // The background once the settings' `colour` is written: what it sets, else what
  // the text before left.
  unsigned char Background(int colour) const {
    return colour == FixScreen::kNoColour ? background_ : static_cast<unsigned char>(colour);
  }

  // Steps `behind_` over a line whose bytes are kept or logged already: they need not
  // be read again where the file's offsets are known.
  void StepOver(const Decision& decision) {
    if (decision.next_line != LineSource::kNoOffset) {
      behind_.SkipLine(decision.next_line, decision.end);
    } else {
      behind_.ReadRest([](std::string_view) {});
    }
  }

  // A text of byte-order marks and nothing else: its one line, the marks, goes, and
  // the new text has no line but the final Ctrl-Z, if there is one.
  void MarksOnly() {
    const std::int64_t left = shape_.ctrl_z ? 1 : 0;
    const LineChange gone{.old_line = 1, .new_line = left, .pieces = left, .changed = true};
    listener_.Line(gone);
    if (listener_.OldLines()) PassOldLine(true);
    ++summary_.lines_changed;
  }

  // Hands the old line's bytes to the listener when `changed`, else steps over them.
  // The bytes go in chunks of a fixed size, wherever the blocks read end.
  void PassOldLine(bool changed) {
    char chunk[kOldChunk];
    std::size_t count = 0;
    old_.ReadRest([&](std::string_view run) {
      while (changed && !run.empty()) {
        const std::size_t taken = run.copy(chunk + count, sizeof chunk - count);
        count += taken;
        run.remove_prefix(taken);
        if (count == sizeof chunk) {
          listener_.OldBytes(std::string_view(chunk, count));
          count = 0;
        }
      }
    });
    if (!changed) return;
    if (count > 0) listener_.OldBytes(std::string_view(chunk, count));
    if (old_.End() != LineEnd::kNone) {
      listener_.OldBytes(LineEndBytes(old_.End()));
    } else if (shape_.ctrl_z) {
      listener_.OldBytes(std::string_view(&kEndOfFileMark, 1));
    }
  }

  // Hands bytes of the new text on, and walks them as the reader will.
  void Emit(std::string_view bytes) {
    if (bytes.empty()) return;
    last_emitted_ = bytes.back();
    listener_.NewBytes(bytes);
    written_.TakeRun(bytes);
    // Only the colours matter here, and only a "[" can change them.
    if (!colours_.InText() ||
        (may_set_colours_ && bytes.find(kTokenOpen) != std::string_view::npos)) {
      BackgroundWatch<unsigned char> watch{background_};
      colours_.Read(bytes, watch);
    }
  }

  void PieceBytes(std::string_view bytes) override { Emit(bytes); }

  // Each piece but the last ends as its line did, or with the text's most common line
  // end when the line had none; the last one ends as its line did. But a text's last
  // line that the wrap leaves ending in a Ctrl-Z, its blanks after it dropped, gets a
  // line end: vornel would take that Ctrl-Z, now the file's last byte, for the end of
  // the file, and callers would no longer see it.
  void PieceEnd() override {
    LineEnd end = writing_->end;
    const bool last = ++written_pieces_ == writing_->change.pieces;
    const bool ends_file_early = last_emitted_ == kEndOfFileMark && !shape_.ctrl_z;
    if (end == LineEnd::kNone && (!last || ends_file_early)) end = shape_.MostCommonEnd();
    Emit(LineEndBytes(end));
  }

  void Lost(std::int64_t piece, char32_t code_point) override {
    ++summary_.lost;
    listener_.Lost(new_line_ + piece, code_point);
  }

  static constexpr std::size_t kOldChunk = 256;

  const CodePage page_;
  const bool unwrapped_;
  const TextShape& shape_;
  const FixScreen& screen_;
  FixListener& listener_;
  // Three readers of the one file, each at its own place in it. ahead_ reads each line
  // to decide it, and the next line's start when the decision depends on it. behind_
  // follows a line behind, stepping over it, or reading it again to write it when no
  // trial holds what it wrote (the line as it stands is never tried, and a long line
  // outgrows the log): by then ahead_ may stand in the next line. old_ reads the old text
  // from its first byte, byte-order marks included, for a listener that is shown the
  // old lines beside the new; it reads nothing for any other.
  LineLookahead ahead_;
  LineSource behind_;
  LineSource old_;
  LineTrials trials_{page_, ahead_};
  // The reader's pieces of the new text.
  StreamedPieces written_;
  LineFixer writer_{*this};
  FixSummary summary_;
  const Decision* writing_ = nullptr;
  std::int64_t written_pieces_ = 0;
  char last_emitted_ = '\0';
  // False while the bytes emitted are a line's that holds no "[".
  bool may_set_colours_ = true;
  // The colours of the new text as the display reads it, and the background in effect
  // after it.
  DisplayTokens colours_;
  unsigned char background_ = kStartBackground;
  std::int64_t old_line_ = 1;
  std::int64_t new_line_ = 1;
};

}  // namespace

FixResult FixMeasuredText(host::Handle file, const TextShape& shape, FixListener& listener,
                          CodePage page, bool unwrapped, const FixScreen& screen) {
  NewsFix fix(file, shape, listener, page, unwrapped, screen);
  FixResult result = fix.Run();
  result.encoding = shape.encoding;
  return result;
}

}  // namespace vornel
