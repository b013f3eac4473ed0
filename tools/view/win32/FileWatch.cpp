#include "FileWatch.h"

#include <windows.h>

#include <cstdint>
#include <system_error>

namespace view {

namespace {

HANDLE AsHandle(int fd) {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(fd));
}

// The file's last write time and size, or nothing when it is not there (mid-save). The time is
// the system's own, to 100 ns: the standard library's reading of it keeps whole seconds only here,
// and two saves of the same size within one second (a changed digit) would look alike.
bool Stamp(const std::filesystem::path& file, std::uint64_t& time, std::uintmax_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(file.wstring().c_str(), GetFileExInfoStandard, &data)) return false;
  time = (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
  size = (std::uintmax_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

}  // namespace

TFileWatch::TFileWatch(const std::filesystem::path& file)
    : name_(file.filename().string()), file_(file) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  // A save writes the file (its last write time), or renames or creates it (a name in the
  // directory).
  HANDLE change = FindFirstChangeNotificationW(
      dir.wstring().c_str(), FALSE, FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_FILE_NAME);
  if (change == INVALID_HANDLE_VALUE)
    throw std::system_error(int(GetLastError()), std::system_category(),
                            "cannot watch " + dir.string());
  // Kernel handles fit 32 bits (they are shared between 32- and 64-bit processes).
  fd_ = static_cast<int>(reinterpret_cast<std::intptr_t>(change));
  Stamp(file_, lastWrite_, lastSize_);
}

TFileWatch::~TFileWatch() {
  FindCloseChangeNotification(AsHandle(fd_));
}

bool TFileWatch::TakeSaves() {
  if (WaitForSingleObject(AsHandle(fd_), 0) != WAIT_OBJECT_0) return false;
  // Armed again before the look at the file, so that a save after the look signals anew.
  FindNextChangeNotification(AsHandle(fd_));
  std::uint64_t time = 0;
  std::uintmax_t size = 0;
  if (!Stamp(file_, time, size)) return false;
  const bool saved = time != lastWrite_ || size != lastSize_;
  lastWrite_ = time;
  lastSize_ = size;
  return saved;
}

}  // namespace view
