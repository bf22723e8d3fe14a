/*
 * Writes the display's pages as ANSI files and runs the checks that feed them. WritePictures
 * prepares the report and the directory, then checks the control file, whose settings the news
 * text's check and the preview work from. The form keeps a pointer to the screen it was last
 * shown, and PageEnd draws and writes that screen. The names of a run share one digit count, so a
 * longer page number renames the earlier pictures, and Conclude clears out stale ones.
 */
#include "preview/preview_pictures.h"

#include <cstdio>
#include <cstring>

#include "check/check_status.h"
#include "check/control_check.h"
#include "check/news_check.h"
#include "codepage/terminal_text.h"
#include "textio/host_folder.h"

namespace vornel {
namespace {

constexpr char kPrefix[] = "page-";
constexpr char kSuffix[] = ".ans";
// Eighteen nines fit std::int64_t and nineteen do not, so LargestOf and NumberInName cannot
// overflow up to this width.
constexpr int kMaxWidth = 18;  // digits of the largest page number a name can carry

// The largest page number `width` digits can carry.
std::int64_t LargestOf(int width) {
  std::int64_t largest = 1;
  for (int i = 0; i < width; ++i) largest *= 10;
  return largest - 1;
}

// The words for the step of a whole file's writing that failed.
const char* StepWords(host::WholeFileStep step) {
  switch (step) {
    case host::WholeFileStep::kCreate:
      return "cannot be written: its temporary file cannot be made";
    case host::WholeFileStep::kWrite:
      return "cannot be written: writing it failed, and none of it is left";
    case host::WholeFileStep::kPutInPlace:
    case host::WholeFileStep::kNone:
      break;
  }
  return "cannot be written: it cannot be put in place, and none of it is left";
}

// The page number a picture's file name carries, with the count of its digits; 0 for
// a name of some other file.
std::int64_t NumberInName(const char* name, int& digits) {
  const std::size_t length = std::strlen(name);
  const std::size_t fixed = sizeof kPrefix - 1 + sizeof kSuffix - 1;
  // The digit count, not the result, tells other files apart: page-00.ans also gives 0, but with
  // two digits.
  digits = 0;
  // Names carry at least two digits, so page-7.ans is some other file. Testing the length first
  // also keeps the suffix pointer inside the name.
  if (length < fixed + 2 || std::strncmp(name, kPrefix, sizeof kPrefix - 1) != 0 ||
      std::strcmp(name + length - (sizeof kSuffix - 1), kSuffix) != 0) {
    return 0;
  }
  std::int64_t number = 0;
  for (const char* at = name + sizeof kPrefix - 1; at != name + length - (sizeof kSuffix - 1);
       ++at) {
    if (*at < '0' || *at > '9') {
      digits = 0;
      return 0;
    }
    // The count goes on past the limit while the number stops growing, so a long name cannot
    // overflow and still gives -1.
    if (++digits <= kMaxWidth) number = number * 10 + (*at - '0');
  }
  // A number too long for any name of ours is still one of its pictures, gone.
  return digits > kMaxWidth ? -1 : number;
}

}  // namespace

bool PicturesForm::PicturePath(std::int64_t number, int width, char (&out)[host::kMaxPath]) const {
  char name[sizeof kPrefix + kMaxWidth + sizeof kSuffix];
  char* at = name + (sizeof kPrefix - 1);
  std::memcpy(name, kPrefix, sizeof kPrefix - 1);
  // Filled from the right and padded with zeros: 7 at width 3 becomes 007. A number with more
  // digits than the width would lose its leading ones, so PageEnd widens first.
  for (int digit = width - 1; digit >= 0; --digit, number /= 10) {
    at[digit] = static_cast<char>('0' + number % 10);
  }
  std::memcpy(at + width, kSuffix, sizeof kSuffix);
  return host::JoinPath(directory_, name, out, sizeof out);
}

void PicturesForm::PageEnd(const PreviewPage& page, bool) {
  if (page.number == 0 || screen_ == nullptr) return;
  // Set before Widen, which renames the pages below it, and before the drawing, when Uncarried
  // names it. At page 100 the names 01 to 99 become 001 to 099, and only then is page-100.ans
  // written.
  pages_ = page.number;
  while (pages_ > LargestOf(width_) && width_ < kMaxWidth) Widen();
  if (!PicturePath(pages_, width_, path_)) {
    report_.DirectoryError(Kind("picture-failed"), directory_, "too long a name for the pictures",
                           0);
    return;
  }
  const AnsDetails details{page.title, page_, modified_};
  const std::string_view bytes = DrawAnsPicture(
      *screen_, details, picture_, OnUncarriedByte::Member<&PicturesForm::Uncarried>(*this));
  host::WholeFile file(path_);
  if (!file.Write(bytes.data(), bytes.size()) || !file.Commit()) {
    report_.DirectoryError(Kind("picture-failed"), path_, StepWords(file.FailedStep()),
                           file.Error());
  }
}

void PicturesForm::Uncarried(int row, int column, unsigned char byte) {
  char text[160];
  std::snprintf(text, sizeof text,
                "page %lld, row %d, column %d: byte %02X is drawn as a blank, as an ANSI file "
                "cannot carry it",
                static_cast<long long>(pages_), row, column, byte);
  report_.PathNote(Kind("picture-blank-byte"), path_, text);
}

void PicturesForm::Widen() {
  char from[host::kMaxPath];
  char to[host::kMaxPath];
  for (std::int64_t number = 1; number < pages_; ++number) {
    if (!PicturePath(number, width_, from) || !PicturePath(number, width_ + 1, to)) continue;
    if (!host::RenameFile(from, to)) {
      report_.DirectoryError(Kind("picture-failed"), from, "cannot be renamed to its wider name",
                             host::LastError());
    }
  }
  // Raised last, as the paths renamed from are built with the old width.
  ++width_;
}

void PicturesForm::RemoveStale() {
  host::DirectoryEntries entries(directory_);
  char path[host::kMaxPath];
  while (const char* name = entries.Next()) {
    int digits = 0;
    const std::int64_t number = NumberInName(name, digits);
    // Other files are kept, and so are pages 1 to pages_ at the present width. After a run of 120
    // pages, one of 40 removes page-007.ans for its three digits, though page 7 exists as
    // page-07.ans.
    if (digits == 0 || (digits == width_ && number >= 1 && number <= pages_)) continue;
    if (!host::JoinPath(directory_, name, path, sizeof path)) continue;
    if (!host::RemoveFile(path)) {
      report_.DirectoryError(Kind("picture-failed"), path,
                             "is the picture of a page that is gone, and cannot be removed",
                             host::LastError());
    }
  }
  if (entries.Error() != 0) {
    report_.DirectoryError(Kind("picture-failed"), directory_,
                           "cannot be listed, so pictures of pages gone may remain",
                           entries.Error());
  }
}

void PicturesForm::Conclude() {
  // Returns before RemoveStale, so the pictures of an earlier run stay; a display without pages
  // goes on and has them all removed.
  if (no_display_) {
    report_.PathNote(Kind("no-pictures"), directory_,
                     "no picture is written, as vornel writes no display");
    return;
  }
  if (pages_ == 0)
    report_.PathNote(Kind("no-pictures"), directory_,
                     "the display has no page, so no picture is written");
  RemoveStale();
}

int WritePictures(const char* control_path, const char* news_path, const char* board,
                  const char* pictures) {
  CheckReport report(stdout, stderr);
  // Asked before anything is made or written, as RemoveStale deletes files by name in this
  // directory.
  if (host::SameDirectory(pictures, board)) {
    report.DirectoryError(Kind("picture-failed"), pictures,
                          "is the board's own directory: give the pictures another", 0);
    report.Flush();
    return kCheckFailed;
  }
  // If this fails the check still runs for its findings, but the preview is told so and Conclude
  // is left out.
  const bool made = host::MakeDirectory(pictures);
  if (!made)
    report.DirectoryError(Kind("picture-failed"), pictures, "cannot be made for the pictures",
                          host::LastError());
  // A time the host cannot tell leaves the record's date at 1970-01-01.
  std::int64_t modified = 0;
  host::ModifiedSeconds(news_path, modified);

  PicturesForm form(pictures, CallersCodePage(), modified, report);
  DisplaySettings settings;
  SettingsOnScreen screen;
  // Goes before the news text, whose check and preview use the screen and settings filled here.
  const bool settings_read = CheckControlFile(control_path, report, screen, &settings);
  DisplayPreview preview(settings, settings_read && made, form);
  NewsTally tally;
  CheckNewsText(news_path, screen, report, tally, {}, &preview);
  // Comes before the summary and the exit status, since it can still report errors.
  if (made) form.Conclude();
  report.PrintSummary(tally);
  report.Flush();
  return report.ExitStatus();
}

}  // namespace vornel
