#pragma once
// Notices every save of one file, however the editor saves: written in place, written to another
// name and renamed over it, or deleted and created anew. It watches the file's directory rather
// than the file, whose watch would end with the first rename over it: with inotify on Linux, with
// a change notification on Windows (posix/ and win32/ hold the two).

#include <cstdint>
#include <filesystem>
#include <string>

namespace view {

class TFileWatch {
 public:
  // Throws std::system_error when the directory cannot be watched.
  explicit TFileWatch(const std::filesystem::path& file);
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;

  // Readable (on Windows: a handle, signalled) when the directory has changed; hand it to the
  // message loop.
  int Descriptor() const { return fd_; }
  // Reads every pending notification without waiting; true when one says that the file was
  // written and closed, or renamed into place.
  bool TakeSaves();

 private:
  int fd_ = -1;
  std::string name_;
  // Windows says only that something in the directory changed: the file's last write time (in the
  // system's own 100 ns units) and size as last seen tell whether it was saved.
  std::filesystem::path file_;
  std::uint64_t lastWrite_ = 0;
  std::uintmax_t lastSize_ = 0;
};

}  // namespace view
