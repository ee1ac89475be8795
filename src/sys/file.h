// The operating-system file layer the portable code stands on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::sys {

// Sequential reading with positioning; files and memory buffers both provide it.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes; returns how many were read (0 at the end or on failure).
  virtual size_t read(void* into, size_t n) = 0;
  virtual bool seek(uint64_t position) = 0;
  virtual uint64_t position() const = 0;
};

// A file opened for reading, read as a byte source.
class FileSource final : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override { close(); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  bool open(const std::string& path);  // read-only, shared
  void close();
  bool isOpen() const { return handle_ != nullptr; }
  size_t read(void* into, size_t n) override;
  bool seek(uint64_t position) override;
  uint64_t position() const override { return position_; }

 private:
  void* handle_ = nullptr;
  uint64_t position_ = 0;
};

class MemorySource final : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t read(void* into, size_t n) override;
  bool seek(uint64_t position) override;
  uint64_t position() const override { return position_; }

 private:
  const uint8_t* data_;
  size_t size_;
  uint64_t position_ = 0;
};

// Reads another source through a buffer: few system calls for many small reads.
class BufferedSource final : public ByteSource {
 public:
  explicit BufferedSource(ByteSource& inner) : inner_(inner), position_(inner.position()) {}
  size_t read(void* into, size_t n) override;
  bool seek(uint64_t position) override;
  uint64_t position() const override { return position_; }

 private:
  static constexpr size_t kSize = 65536;
  ByteSource& inner_;
  uint64_t position_;
  uint64_t bufferStart_ = 0;  // file position of buffer_[0]
  size_t filled_ = 0;
  uint8_t buffer_[kSize];
};

}  // namespace kv::sys
