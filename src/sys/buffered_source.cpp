/*
 * Serves reads from one window of the inner source, refilled when the position leaves it; a seek
 * only moves the position and never touches the inner source.
 */
#include <cstring>

#include "sys/file.h"

namespace kv::sys {

size_t BufferedSource::read(void* into, size_t n) {
  uint8_t* out = static_cast<uint8_t*>(into);
  size_t done = 0;
  while (done < n) {
    if (position_ < bufferStart_ || position_ >= bufferStart_ + filled_) {
      if (!inner_.seek(position_)) break;
      bufferStart_ = position_;
      filled_ = inner_.read(buffer_, kSize);
      // End or failure leaves the window empty, so the next read tries again.
      if (filled_ == 0) break;
    }
    size_t offset = static_cast<size_t>(position_ - bufferStart_);
    size_t take = filled_ - offset;
    if (take > n - done) take = n - done;
    std::memcpy(out + done, buffer_ + offset, take);
    done += take;
    position_ += take;
  }
  return done;
}

bool BufferedSource::seek(uint64_t position) {
  position_ = position;
  return true;
}

}  // namespace kv::sys
