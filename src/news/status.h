// The outcome of a run, passed up by return values and finally used as the exit
// status.
#ifndef VORNEL_NEWS_STATUS_H_
#define VORNEL_NEWS_STATUS_H_

namespace vornel {

inline constexpr int kStatusOk = 0;
// Vornel.Ctl could not be opened or read; nothing else was touched.
inline constexpr int kStatusControlFileFailed = 1;
// Vornel.Txt is there but could not be opened (Vornel.Mec is then left alone), or
// could not be read to its end (the pages before the error were written).
inline constexpr int kStatusNewsTextUnreadable = 2;
// Vornel.Mec could not be created, or not every byte of it reached the disk.
inline constexpr int kStatusPageFileNotWritten = 3;

}  // namespace vornel

#endif  // VORNEL_NEWS_STATUS_H_
