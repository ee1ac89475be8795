/*
 * Reads and writes a text file through one buffer, whose meaning follows the state. While reading,
 * start_ to end_ are the bytes not yet consumed, and peek calls fill when none are left. While
 * writing, the first end_ bytes have yet to reach the file; write flushes them when the buffer is
 * full, close flushes the rest.
 */
#include "os/text_channel.h"

#include <cstring>

namespace kv {

namespace {

constexpr int kNotOpen = 103;
constexpr int kNotForReading = 104;
constexpr int kNotForWriting = 105;

}  // namespace

int TextChannel::openForReading(const char* path) {
  // Flushes text still buffered for the previous file; if the open then fails, the channel stays
  // closed.
  close();
  if (!file_.open(path, sys::OpenMode::Existing, sys::Access::Read, sys::Share::ReadWrite)) return file_.lastError();
  state_ = State::Reading;
  start_ = end_ = 0;
  return 0;
}

int TextChannel::openForWriting(const char* path, bool append) {
  close();
  const sys::OpenMode mode = append ? sys::OpenMode::Existing : sys::OpenMode::CreateAlways;
  if (!file_.open(path, mode, sys::Access::Write, sys::Share::ReadWrite)) return file_.lastError();
  if (append) {
    const int64_t size = file_.size();
    if (size < 0 || !file_.seek(static_cast<uint64_t>(size))) {
      const int error = file_.lastError();
      file_.close();
      return error;
    }
  }
  state_ = State::Writing;
  start_ = end_ = 0;
  return 0;
}

int TextChannel::close() {
  if (state_ == State::Closed) return kNotOpen;
  const int error = flush();
  file_.close();
  state_ = State::Closed;
  return error;
}

int TextChannel::write(std::string_view text) {
  if (state_ == State::Closed) return kNotOpen;
  if (state_ != State::Writing) return kNotForWriting;
  while (!text.empty()) {
    // A text that just fills the buffer stays there until a later write or close, so a failure
    // shows only then.
    if (end_ == kBufferSize)
      if (int error = flush()) return error;
    const size_t n = text.size() < kBufferSize - end_ ? text.size() : kBufferSize - end_;
    std::memcpy(buffer_ + end_, text.data(), n);
    end_ += n;
    text.remove_prefix(n);
  }
  return 0;
}

int TextChannel::flush() {
  // Without the state test, closing a reading channel would write its input back.
  if (state_ != State::Writing || end_ == 0) return 0;
  const int64_t written = file_.write(buffer_, end_);
  end_ = 0;
  return written < 0 ? file_.lastError() : 0;
}

int TextChannel::mustRead() const {
  if (state_ == State::Closed) return kNotOpen;
  return state_ == State::Reading ? 0 : kNotForReading;
}

int TextChannel::fill() {
  const int64_t got = file_.read(buffer_, kBufferSize);
  start_ = 0;
  end_ = got > 0 ? static_cast<size_t>(got) : 0;
  return got < 0 ? file_.lastError() : 0;
}

int TextChannel::peek(int* error) {
  if (start_ == end_) {
    *error = fill();
    if (start_ == end_) return -1;
  }
  // The cast keeps byte 0xFF at 255, apart from the -1 for end or failure.
  return static_cast<unsigned char>(buffer_[start_]);
}

int TextChannel::next(int* error) {
  const int c = peek(error);
  if (c >= 0) ++start_;
  return c;
}

int TextChannel::readLine(KString& line) {
  line.clear();
  if (int error = mustRead()) return error;
  int error = 0;
  for (int c = next(&error); c >= 0; c = next(&error)) {
    if (c == '\n') break;
    if (c == '\r') {
      // The peek may refill the buffer, so a CR LF pair split between two fills still ends one
      // line.
      if (peek(&error) == '\n') ++start_;
      break;
    }
    // Characters beyond the limit are read and dropped, so the next call starts on the next line.
    if (line.size() < KString::kMax) line.append(static_cast<char>(c));
  }
  return error;
}

int TextChannel::atEnd(bool* end) {
  *end = true;
  if (int error = mustRead()) return error;
  int error = 0;
  *end = peek(&error) < 0;
  return error;
}

}  // namespace kv
