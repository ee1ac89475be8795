// Random-access files for reading and writing, and the few path operations that go with
// them. Positions are byte offsets. Failures leave an operating-system error number in
// Windows numbering (2 file not found, 3 path not found, 5 access denied, ...); the POSIX
// implementation maps errno onto it so that both builds report the same numbers.
#pragma once
#include <cstdint>
#include <string>

namespace kv::sys {

enum class OpenMode {
  Existing,      // the file must exist; read/write, read-only when writing is denied
  CreateAlways,  // creates the file or truncates an existing one
  CreateNew,     // creates the file; fails when it exists already
};

// What this handle may do, and what other handles on the file may do meanwhile. The POSIX
// build has no sharing modes: other processes may always read and write.
enum class Access { Read, Write, ReadWrite };
enum class Share { None, Read, Write, ReadWrite };

class RandomFile {
 public:
  RandomFile() = default;
  ~RandomFile() { close(); }
  RandomFile(const RandomFile&) = delete;
  RandomFile& operator=(const RandomFile&) = delete;

  // Opens `path` shared for reading and writing by others. Closes a file opened before.
  bool open(const std::string& path, OpenMode mode);
  // Opens `path` with exactly this access and sharing; no read-only fallback.
  bool open(const char* path, OpenMode mode, Access access, Share share);
  void close();
  bool isOpen() const { return handle_ != kNoHandle; }
  bool readOnly() const { return readOnly_; }

  bool seek(uint64_t position);
  uint64_t position() const { return position_; }
  // Reads up to n bytes at the current position and moves past them. Returns the count
  // (short at the end of the file), or -1 on failure.
  int64_t read(void* into, size_t n);
  // Writes n bytes at the current position and moves past them. Returns the count, or -1.
  int64_t write(const void* from, size_t n);
  // The file size in bytes, or -1 on failure.
  int64_t size();
  // Cuts the file at the current position.
  bool truncate();

  // The error number of the latest failed operation.
  int lastError() const { return error_; }

 private:
  static constexpr intptr_t kNoHandle = -1;
  intptr_t handle_ = kNoHandle;
  uint64_t position_ = 0;
  int error_ = 0;
  bool readOnly_ = false;
  Access access_ = Access::ReadWrite;
};

bool FileExists(const std::string& path);
// Each returns false on failure and leaves the error number in *error when given.
bool RemoveFile(const std::string& path, int* error = nullptr);
// Renames within one volume. With replaceExisting an existing `to` is replaced in one
// step, so that there is no moment in which neither file exists.
bool RenameFile(const std::string& from, const std::string& to, bool replaceExisting, int* error = nullptr);

}  // namespace kv::sys
