#include "check/markup_findings.h"

#include <algorithm>
#include <cstring>

#include "check/phrase.h"
#include "check/setting_places.h"
#include "news/page_format.h"

namespace vornel {
namespace {

constexpr int kFirstPromptSetting = 4;
constexpr int kLastWrittenSetting = 5;

// What callers lose on every page when the display reads a "[" a setting leaves open
// on into the mark-up after it.
constexpr const char* kLost[] = {
    "",
    "the bar at the top",
    "each title's place on row 1, the title drawn where the bar left the cursor",
    "each body line's place, the body running on after the title",
    "the Y/N prompt, no page asking for Y or N",
    "the Y/N prompt, no page asking for Y or N"};
constexpr char kCloseIt[] = "close it with \"]\", or remove the \"[\"";
constexpr char kLeaveOut[] = "leave the brackets out of text";

std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char byte : bytes) {
    hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
  }
  return hash;
}

// Reads a setting through the display's model: hands its closed tokens on, and tells
// what becomes of a token it leaves open once the mark-up after it is read.
struct SettingReader {
  enum class Fate { kOpen, kClosed, kGivenUp };

  TokenFindings& tokens;
  CheckReport& report;
  std::int64_t line;
  bool reporting = false;  // while the setting itself is read
  bool deciding = false;   // once it is read
  int closed = 0;          // tokens the setting itself closes
  Fate fate = Fate::kOpen;

  void Text(std::string_view) { Decide(Fate::kGivenUp); }
  void Tab() { Decide(Fate::kGivenUp); }
  void LineFeed() { Decide(Fate::kGivenUp); }
  void Token(std::string_view token, const TokenMeaning& meaning) {
    if (reporting) {
      ++closed;
      tokens.Take(token, meaning, line, report);
    }
    Decide(Fate::kClosed);
  }
  void Decide(Fate decided) {
    if (deciding && fate == Fate::kOpen) fate = decided;
  }
};

}  // namespace

void TokenFindings::Take(std::string_view token, const TokenMeaning& meaning, std::int64_t line,
                         CheckReport& report) {
  if (meaning.action != TokenAction::kUnknown) return;
  Phrase written;
  written.QuoteToken(token, kQuoted);
  char likely_room[kLikelyTokenRoom];
  const std::string_view likely = LikelyToken(token, likely_room);
  if (!likely.empty()) {
    Phrase meant;
    meant.QuoteToken(likely);
    report.Finding(Kind("slip"), line,
                   "%s means nothing to the display: callers see nothing of it, and it does "
                   "nothing (did you mean %s?)",
                   written.Text(), meant.Text());
    return;
  }
  const bool room_before = count_ < kRoom;
  if (Seen(token)) return;
  if (room_before) {
    report.Finding(Kind("unknown-token"), line,
                   "%s is mark-up to the display: callers see nothing of it, as everything "
                   "from \"[\" to the next \"]\" is read as a command; noted once for the file "
                   "(%s)",
                   written.Text(), kLeaveOut);
  } else if (!past_room_) {
    past_room_ = true;
    report.Finding(Kind("unknown-token"), line,
                   "%s and the tokens first written after it are mark-up to the display too, "
                   "not named one by one past %lld different ones: callers see nothing of "
                   "them (%s)",
                   written.Text(), PrintfCount(kRoom), kLeaveOut);
  }
}

bool TokenFindings::Seen(std::string_view token) {
  const std::uint64_t hash = Hash(token);
  const std::size_t kept = std::min(token.size(), kKept);
  for (std::size_t i = 0; i < count_; ++i) {
    const Kept& seen = seen_[i];
    if (seen.hash == hash && seen.length == token.size() &&
        std::memcmp(seen.bytes, token.data(), kept) == 0) {
      return true;
    }
  }
  if (count_ == kRoom) return false;
  Kept& keep = seen_[count_++];
  keep.hash = hash;
  keep.length = token.size();
  token.copy(keep.bytes, kept);
  return false;
}

void ReportSettingMarkUp(const DisplaySettings& settings, int number, std::int64_t line,
                         TokenFindings& tokens, CheckReport& report) {
  using Fate = SettingReader::Fate;
  DisplayTokens model;
  SettingReader reader{.tokens = tokens, .report = report, .line = line};
  // Setting 5 is written right after setting 4, which may leave a token open into it.
  if (number == kLastWrittenSetting) model.Read(settings.Setting(kFirstPromptSetting), reader);
  const bool open_before = model.TokenOpen();
  const std::string_view text = settings.Setting(number);
  reader.reporting = true;
  model.Read(text, reader);
  reader.reporting = false;
  // A token open since setting 4 is setting 4's to report.
  if (!model.TokenOpen() || (open_before && reader.closed == 0)) return;
  const std::string_view open =
      text.substr(text.size() - std::min(model.OpenLength(), text.size()));

  reader.deciding = true;
  if (number == kFirstPromptSetting) {
    model.Read(settings.Setting(kLastWrittenSetting), reader);
    // Closed in setting 5: its tokens are that setting's to report.
    if (reader.fate == Fate::kClosed) return;
  }
  // What the display writes right after each setting, up to a "]" or a line end; the
  // row and column numbers stand for any.
  switch (number) {
    case 1:
      model.Read(kBar, reader);
      break;
    case 2:
      model.Read(kTitlePosition, reader);
      model.Read("1", reader);
      model.Read(kTitlePositionEnd, reader);
      break;
    case 3:
      model.Read(kBodyPosition, reader);
      model.Read("3", reader);
      model.Read(kBodyPositionEnd, reader);
      break;
    default:
      model.Read(kPrompt, reader);
      break;
  }
  Phrase quote;
  quote.Quote(open, TokenFindings::kQuoted);
  if (reader.fate == Fate::kClosed) {
    report.Finding(Kind("setting-swallows"), line,
                   "setting %d leaves %s open: on every page callers lose %s, as the display "
                   "reads on to the \"]\" of the mark-up written after the setting (%s)",
                   number, quote.Text(), kLost[number], kCloseIt);
  } else if (reader.fate == Fate::kGivenUp) {
    report.Finding(Kind("setting-bracket-shown"), line,
                   "setting %d leaves %s open: callers see it drawn as text %s, as the display "
                   "draws a \"[\" as text when a line end comes before its \"]\" (%s)",
                   number, quote.Text(), kSettingPlace[number], kCloseIt);
  }
}

}  // namespace vornel
