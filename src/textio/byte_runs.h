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

}  // namespace byte_runs_internal

// The first byte of [at, end) outside ' ' to 7F, a control byte or one from 80 up;
// `end` when there is none.
inline const char* SkipPrintableAscii(const char* at, const char* end) {
  using namespace byte_runs_internal;
  while (end - at >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
    const Word word = LoadWord(at);
    // A byte below ' ' borrows in the subtraction; one from 80 up has its high bit.
    const Word found = ((word - kEachByte * ' ') | word) & kHighBits;
    if (found != 0) {
      if (const char* marked = FirstMarked(at, found)) return marked;
      break;
    }
    at += sizeof(Word);
  }
  while (at != end) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte < ' ' || byte >= 0x80) break;
    ++at;
  }
  return at;
}

// The first byte of [at, end) below ' ', a control byte; `end` when there is none.
inline const char* SkipToControl(const char* at, const char* end) {
  using namespace byte_runs_internal;
  while (end - at >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
    const Word word = LoadWord(at);
    // A byte below ' ' borrows; a byte from 80 up keeps its high bit out of the mark.
    const Word found = (word - kEachByte * ' ') & ~word & kHighBits;
    if (found != 0) {
      if (const char* marked = FirstMarked(at, found)) return marked;
      break;
    }
    at += sizeof(Word);
  }
  while (at != end && static_cast<unsigned char>(*at) >= ' ') ++at;
  return at;
}

// The first byte of [at, end) from 80 up; `end` when there is none.
inline const char* SkipAscii(const char* at, const char* end) {
  using namespace byte_runs_internal;
  while (end - at >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
    const Word found = LoadWord(at) & kHighBits;
    if (found != 0) {
      if (const char* marked = FirstMarked(at, found)) return marked;
      break;
    }
    at += sizeof(Word);
  }
  while (at != end && static_cast<unsigned char>(*at) < 0x80) ++at;
  return at;
}

// The first of the bytes `kBytes` in [at, end); `end` when there is none.
template <char... kBytes>
const char* FindAnyOf(const char* at, const char* end) {
  using namespace byte_runs_internal;
  while (end - at >= static_cast<std::ptrdiff_t>(sizeof(Word))) {
    const Word word = LoadWord(at);
    const Word found = (HasZeroByte(word ^ (kEachByte * static_cast<unsigned char>(kBytes))) | ...);
    if (found != 0) {
      if (const char* marked = FirstMarked(at, found)) return marked;
      break;
    }
    at += sizeof(Word);
  }
  while (at != end && ((*at != kBytes) && ...)) ++at;
  return at;
}

}  // namespace vornel

#endif  // VORNEL_TEXTIO_BYTE_RUNS_H_
