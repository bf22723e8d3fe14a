// Runs of bytes that need no closer look, crossed eight bytes at a time: a text is
// mostly such runs, and readers that look at every byte spend their time there.
#ifndef VORNEL_TEXTIO_BYTE_RUNS_H_
#define VORNEL_TEXTIO_BYTE_RUNS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vornel {
namespace byte_runs_internal {

using Word = std::uint64_t;
inline constexpr Word kEachByte = 0x0101'0101'0101'0101;
inline constexpr Word kHighBits = 0x8080'8080'8080'8080;

// From this many bytes on, searching for a few bytes is quicker done by the C
// library, which reads a text many bytes at a time, once for each of them.
inline constexpr std::ptrdiff_t kLongSearch = 32;

inline Word LoadWord(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Not 0 when some byte of `word` is 0. The lowest bit set is the first such byte's
// high bit: a borrow changes no byte below it.
inline Word HasZeroByte(Word word) { return (word - kEachByte) & ~word & kHighBits; }

// Where the first byte that `found`, made as above, marks stands in the word loaded
// from `at`; null when the host's byte order leaves that to a look at each byte.
inline const char* FirstMarked(const char* at, Word found) {
  if constexpr (std::endian::native == std::endian::little) {
    return at + std::countr_zero(found) / 8;
  } else {
    return nullptr;
  }
}

// The first byte of [at, end) that `stops`, found a word at a time by `mark`, which
// marks the high bit of each byte of a word that stops it, the lowest mark exact: no
// byte below the first that stops is marked. Where fewer bytes than a word are left
// after whole words, the word that ends with them is looked at again: the bytes it
// shares with the words before stop nothing, so the first mark in it is the first stop.
template <class Mark, class Stops>
const char* FindStop(const char* at, const char* end, Mark mark, Stops stops) {
  const char* const start = at;
  while (end - at >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
    const Word found = mark(LoadWord(at));
    if (found != 0) {
      if (const char* marked = FirstMarked(at, found)) return marked;
      break;
    }
    at += sizeof(Word);
  }
  if constexpr (std::endian::native == std::endian::little) {
    if (at != end && end - start >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
      const char* const last = end - sizeof(Word);
      const Word found = mark(LoadWord(last));
      return found != 0 ? FirstMarked(last, found) : end;
    }
  }
  while (at != end && !stops(static_cast<unsigned char>(*at))) ++at;
  return at;
}

}  // namespace byte_runs_internal

// The first byte of [at, end) outside ' ' to 7F, a control byte or one from 80 up;
// `end` when there is none.
inline const char* SkipPrintableAscii(const char* at, const char* end) {
  using namespace byte_runs_internal;
  return FindStop(
      at, end,
      // A byte below ' ' borrows in the subtraction; one from 80 up has its high bit.
      [](Word word) { return ((word - kEachByte * ' ') | word) & kHighBits; },
      [](unsigned char byte) { return byte < ' ' || byte >= 0x80; });
}

// The first byte of [at, end) outside ' ' to '~': a control byte, DEL or one from 80
// up; `end` when there is none.
inline const char* SkipVisibleAscii(const char* at, const char* end) {
  using namespace byte_runs_internal;
  return FindStop(
      at, end,
      // As SkipPrintableAscii's, and a byte that DEL turns to 0.
      [](Word word) {
        return (((word - kEachByte * ' ') | word) & kHighBits) |
               HasZeroByte(word ^ (kEachByte * 0x7F));
      },
      [](unsigned char byte) { return byte < ' ' || byte >= 0x7F; });
}

// The first byte of [at, end) below ' ', a control byte; `end` when there is none.
inline const char* SkipToControl(const char* at, const char* end) {
  using namespace byte_runs_internal;
  return FindStop(
      at, end,
      // A byte below ' ' borrows; a byte from 80 up keeps its high bit out of the mark.
      [](Word word) { return (word - kEachByte * ' ') & ~word & kHighBits; },
      [](unsigned char byte) { return byte < ' '; });
}

// The first byte of [at, end) from 80 up; `end` when there is none.
inline const char* SkipAscii(const char* at, const char* end) {
  using namespace byte_runs_internal;
  return FindStop(
      at, end, [](Word word) { return word & kHighBits; },
      [](unsigned char byte) { return byte >= 0x80; });
}

// The first of the bytes `kBytes` in [at, end); `end` when there is none.
template <char... kBytes>
const char* FindAnyOf(const char* at, const char* end) {
  using namespace byte_runs_internal;
  if (end - at >= kLongSearch) {
    // The C library's search for each byte in turn, each up to the first found yet.
    const auto search = [at, &end](char byte) {
      if (const void* found = std::memchr(at, byte, static_cast<std::size_t>(end - at))) {
        end = static_cast<const char*>(found);
      }
    };
    (search(kBytes), ...);
    return end;
  }
  return FindStop(
      at, end,
      [](Word word) {
        return (HasZeroByte(word ^ (kEachByte * static_cast<unsigned char>(kBytes))) | ...);
      },
      [](unsigned char byte) { return ((byte == static_cast<unsigned char>(kBytes)) || ...); });
}

}  // namespace vornel

#endif  // VORNEL_TEXTIO_BYTE_RUNS_H_
