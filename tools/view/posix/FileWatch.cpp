#include "FileWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace view {

TFileWatch::TFileWatch(const std::filesystem::path& file) : name_(file.filename().string()) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "cannot watch files");
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  // A file written in place closes after writing; one saved under another name and renamed over
  // it, or created anew, arrives by its move or its close. Deletion alone changes nothing shown.
  if (inotify_add_watch(fd_, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO) < 0) {
    const int error = errno;
    close(fd_);
    throw std::system_error(error, std::generic_category(), "cannot watch " + dir.string());
  }
}

TFileWatch::~TFileWatch() {
  if (fd_ >= 0) close(fd_);
}

bool TFileWatch::TakeSaves() {
  bool saved = false;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) break;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
      inotify_event event;
      std::memcpy(&event, buffer + at, sizeof event);
      const char* name = buffer + at + sizeof(inotify_event);
      if (event.len > 0 && std::string_view(name, strnlen(name, event.len)) == name_) saved = true;
      at += ssize_t(sizeof(inotify_event) + event.len);
    }
  }
  return saved;
}

}  // namespace view
