// A line of the news text on its way to the PC code page: its UTF-8 composed (a letter
// and a combining mark after it become the one character some page holds) and
// converted, each character the page lacks written as "?" and told of as lost.
#ifndef VORNEL_FIX_LINE_CONVERTER_H_
#define VORNEL_FIX_LINE_CONVERTER_H_

#include <cstdint>
#include <string_view>

#include "codepage/code_page.h"
#include "codepage/utf8_rule.h"
#include "fix/line_wrapper.h"

namespace vornel {

class LineConverter final : private Utf8Sequences {
 public:
  // The page's bytes go to `out`, which also hears of each character lost.
  explicit LineConverter(LineWrapper& out) : out_(out) {}
  LineConverter(const LineConverter&) = delete;
  LineConverter& operator=(const LineConverter&) = delete;

  // What the UTF-8 rule takes an ambiguous line for, from the whole file.
  void SetAmbiguousIsUtf8(bool utf8) { utf8_.SetAmbiguousIsUtf8(utf8); }
  // Starts a line: its UTF-8 converted to `page` when `convert`, else its bytes passed
  // on as they are. Converted, every well-formed sequence is converted: the caller
  // keeps the result only for a line the rule takes for UTF-8.
  void StartLine(bool convert, CodePage page);
  // Takes the line's next byte, its line end left out.
  void Take(unsigned char byte);
  // Takes the line's next bytes, as Take would one by one.
  void TakeRun(std::string_view run);
  // Passes on what the line's end leaves held back: the bytes of a sequence it cut
  // short stand for themselves.
  void EndLine();

  // After EndLine, for a line read with `convert`: the rule's verdict on the old line.
  bool LooksLikeUtf8() const { return utf8_.LooksLikeUtf8(); }
  // The characters other than ASCII written to the page, lost ones included.
  std::int64_t Converted() const { return line_.converted; }

 private:
  // Room for the bytes of a sequence and the byte that breaks it.
  static constexpr int kPendingSize = 8;
  // The first lead byte whose pairs may be marks that compose with the character
  // before them.
  static constexpr int kFirstMarkLead = 0xC0 | static_cast<int>(kFirstComposingMark >> 6);
  // The converted bytes gathered before the wrapper takes them as one run: a call to
  // the wrapper per character cost more than converting it.
  static constexpr std::size_t kStageSize = 256;
  // The characters a pair spells, whose bytes on the page are kept once looked up:
  // the look-up cost some 60 instructions a character, the kept byte a few.
  static constexpr char32_t kKeptBelow = 0x800;
  // Kept for a character that is not one byte the page holds; 0 for one not looked
  // up yet. The page writes neither for a character.
  static constexpr unsigned char kNotOneByte = 1;

  // What one line has come to so far, cleared whole when the next starts.
  struct Line {
    bool convert = false;
    CodePage page = kDefaultCodePage;
    // The line's last bytes taken, not yet judged.
    char pending[kPendingSize] = {};
    int pending_count = 0;
    char32_t held = 0;
    bool holding = false;
    std::int64_t converted = 0;
    std::size_t staged = 0;  // bytes of stage_ not yet handed on
  };

  void Sequence(std::size_t start, std::size_t length, char32_t code_point) override;
  // Passes on the first `count` pending bytes: ASCII as characters, others as they are.
  void PutPending(int count);
  // A character of a converted line, held back until the next one is known not to be
  // a combining mark that composes with it.
  void Character(char32_t code_point) {
    if (line_.holding) {
      if (code_point >= kFirstComposingMark && ComposeHeld(code_point)) return;
      Convert(line_.held);
    }
    line_.held = code_point;
    line_.holding = true;
  }
  // True when the character held and `mark` compose; the character held is then
  // what they make.
  bool ComposeHeld(char32_t mark);
  void FlushHeld();
  // Writes a character of a converted line.
  void Convert(char32_t code_point) {
    if (code_point < 0x80) {
      Stage(static_cast<char>(code_point));
      return;
    }
    ++line_.converted;
    if (code_point < kKeptBelow && kept_[code_point] > kNotOneByte) {
      Stage(static_cast<char>(kept_[code_point]));
      return;
    }
    LookUp(code_point);
  }
  // Writes a character beyond ASCII that is not kept as one byte yet, and keeps it
  // when it is one.
  void LookUp(char32_t code_point);
  // Gathers bytes of a converted line for the wrapper, in order.
  void Stage(char byte) {
    if (line_.staged == kStageSize) Unstage();
    stage_[line_.staged++] = byte;
  }
  void StageRun(std::string_view run) {
    if (run.size() > kStageSize - line_.staged) {
      StageLongRun(run);
      return;
    }
    run.copy(stage_ + line_.staged, run.size());
    line_.staged += run.size();
  }
  // Gathers a run the stage has no room left for.
  void StageLongRun(std::string_view run);
  // Hands the gathered bytes on.
  void Unstage();

  LineWrapper& out_;
  Utf8Line utf8_{this};
  Line line_;
  char stage_[kStageSize] = {};
  // The page's byte for each character below kKeptBelow, for the page of kept_page_.
  CodePage kept_page_ = kDefaultCodePage;
  unsigned char kept_[kKeptBelow] = {};
};

}  // namespace vornel

#endif  // VORNEL_FIX_LINE_CONVERTER_H_
