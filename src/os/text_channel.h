// The text channel of a file slot: a text file opened for reading lines or for writing,
// buffered. It is shared for reading and writing by other handles, so that the slot's
// byte channel can be open on the same file. Every operation returns 0 or an error
// number: the system's, or 103 (not open), 104 (not open for reading), 105 (not open for
// writing).
#pragma once
#include <cstddef>
#include <string_view>

#include "core/kstring.h"
#include "sys/random_file.h"

namespace kv {

class TextChannel {
 public:
  enum class State { Closed, Reading, Writing };

  TextChannel() = default;
  ~TextChannel() { close(); }
  TextChannel(const TextChannel&) = delete;
  TextChannel& operator=(const TextChannel&) = delete;

  State state() const { return state_; }
  // Each closes what was open before.
  int openForReading(const char* path);
  // Creates or empties the file, or (append) goes to the end of an existing one.
  int openForWriting(const char* path, bool append);
  // Writes what is buffered and closes.
  int close();

  int write(std::string_view text);
  int flush();

  // The next line without its end (LF, CR LF or CR); at most 255 characters of it are
  // kept. At the end of the file the line is empty.
  int readLine(KString& line);
  int atEnd(bool* end);

 private:
  // Refills the read buffer; 0 with nothing read at the end of the file.
  int fill();
  // The next byte, or -1 at the end of the file.
  int next(int* error);
  int peek(int* error);
  int mustRead() const;

  static constexpr size_t kBufferSize = 1024;
  sys::RandomFile file_;
  State state_ = State::Closed;
  char buffer_[kBufferSize];
  size_t start_ = 0;  // reading: the next byte; writing: unused
  size_t end_ = 0;    // reading: the bytes held; writing: the bytes waiting
};

}  // namespace kv
