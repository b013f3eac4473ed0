// One measuring run of the program under an X server, from outside: starts it, watches its window
// for the first correct frame, measures its CPU time while idle and while each hover animation
// runs, samples its memory, closes it as a user would and reads the frames it presented.
//
// Usage: probe [OPTIONS] -- PROGRAM [ARG...]
//   --expect CX:CY:RRGGBB:TOL  a client pixel the finished scene shows (repeatable); the first
//                              frame is the first moment all of them show at once (and, with
//                              --reference, the whole client area equals the reference)
//   --reference FILE           raw client pixels (32 bits each) of the finished scene; written by
//                              this run when missing, compared against otherwise
//   --settle S                 seconds to wait after the first frame before measuring (default 1)
//   --idle S                   seconds of idle measurement (default 10)
//   --hover NAME:CX:CY:S       a shape to hover and its animation's length (repeatable, in order)
//   --away CX:CY               where the pointer rests between hovers, in client pixels; outside
//                              the window when not given
//   --frame-log FILE           where the program records its presents (BRINDLOW_FRAME_LOG)
//   --timeout S                give up on the window after S seconds (default 20)
//   --startup-only             end the program (SIGKILL) as soon as the first frame is seen and
//                              report the CPU time it took until then, from the kernel's account
//                              of the whole process (threads that already ended included)
//
// Prints "key value" lines on standard output. CPU time of a phase is the sum of every thread's
// time on a CPU from /proc/PID/task/*/schedstat (nanoseconds, not the 10 ms steps of utime/stime);
// a thread that ends within a phase would take its time with it, which is why the CPU time until
// the first frame (when a helper thread comes and goes) is measured by --startup-only runs instead.
// Times are on CLOCK_MONOTONIC, the clock the program's frame log uses too.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "probe: %s\n", message.c_str());
  std::exit(2);
}

// Seconds on the system's monotonic clock, the one the program's frame log uses.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepFor(double seconds) {
  if (seconds <= 0) return;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

struct TExpect {
  int x, y;
  unsigned rgb;
  int tolerance;
};

struct THover {
  std::string name;
  int x, y;
  double seconds;
};

struct TOptions {
  std::vector<TExpect> expects;
  std::string reference;
  double settle = 1;
  double idle = 10;
  std::vector<THover> hovers;
  std::optional<std::pair<int, int>> away;
  std::string frameLog;
  double timeout = 20;
  bool startupOnly = false;
  std::vector<char*> command;
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

TOptions ParseOptions(int argc, char** argv) {
  TOptions o;
  int i = 1;
  auto value = [&](const char* name) -> std::string {
    if (i + 1 >= argc) Fail(std::string(name) + " needs a value");
    return argv[++i];
  };
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      for (++i; i < argc; ++i) o.command.push_back(argv[i]);
      break;
    } else if (arg == "--expect") {
      const auto p = Split(value("--expect"), ':');
      if (p.size() != 4) Fail("--expect wants CX:CY:RRGGBB:TOL");
      o.expects.push_back({std::stoi(p[0]), std::stoi(p[1]),
                           unsigned(std::stoul(p[2], nullptr, 16)), std::stoi(p[3])});
    } else if (arg == "--reference") {
      o.reference = value("--reference");
    } else if (arg == "--settle") {
      o.settle = std::stod(value("--settle"));
    } else if (arg == "--idle") {
      o.idle = std::stod(value("--idle"));
    } else if (arg == "--hover") {
      const auto p = Split(value("--hover"), ':');
      if (p.size() != 4) Fail("--hover wants NAME:CX:CY:SECONDS");
      o.hovers.push_back({p[0], std::stoi(p[1]), std::stoi(p[2]), std::stod(p[3])});
    } else if (arg == "--away") {
      const auto p = Split(value("--away"), ':');
      if (p.size() != 2) Fail("--away wants CX:CY");
      o.away = std::make_pair(std::stoi(p[0]), std::stoi(p[1]));
    } else if (arg == "--frame-log") {
      o.frameLog = value("--frame-log");
    } else if (arg == "--timeout") {
      o.timeout = std::stod(value("--timeout"));
    } else if (arg == "--startup-only") {
      o.startupOnly = true;
    } else {
      Fail("unknown option " + arg);
    }
  }
  if (o.command.empty()) Fail("no program given (after --)");
  o.command.push_back(nullptr);
  return o;
}

// ---- the process, from /proc

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Tasks(pid_t pid) {
  std::vector<std::string> tasks;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') tasks.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  return tasks;
}

struct TCpu {
  std::int64_t nanoseconds = 0;  // on a CPU, all threads
  std::int64_t switches = 0;     // voluntary and forced context switches, all threads
};

TCpu ReadCpu(pid_t pid) {
  TCpu cpu;
  for (const std::string& task : Tasks(pid)) {
    std::istringstream sched(ReadFile(task + "/schedstat"));
    std::int64_t onCpu = 0;
    if (sched >> onCpu) cpu.nanoseconds += onCpu;
    std::istringstream status(ReadFile(task + "/status"));
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        cpu.switches += std::stoll(line.substr(line.find(':') + 1));
    }
  }
  return cpu;
}

// A "Name:   123 kB" field of a /proc file, in KiB; -1 when missing.
long long FieldKiB(const std::string& text, const std::string& name) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.rfind(name + ":", 0) == 0) return std::atoll(line.c_str() + name.size() + 1);
  return -1;
}

struct TMemory {
  long long rss = -1, pss = -1;
  // Pages of this process alone (USS), which no other process's presence changes.
  long long own = -1;
};

TMemory ReadMemory(pid_t pid) {
  const std::string rollup = ReadFile("/proc/" + std::to_string(pid) + "/smaps_rollup");
  return {FieldKiB(rollup, "Rss"), FieldKiB(rollup, "Pss"),
          FieldKiB(rollup, "Private_Clean") + FieldKiB(rollup, "Private_Dirty")};
}

// ---- the X side

class TScreen {
 public:
  TScreen() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) Fail("cannot open the X display (is DISPLAY set?)");
    root_ = DefaultRootWindow(display_);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    XSync(display_, False);
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
  }
  ~TScreen() { XCloseDisplay(display_); }

  Display* Get() const { return display_; }

  void WarpRoot(int x, int y) {
    XWarpPointer(display_, None, root_, 0, 0, 0, 0, x, y);
    XSync(display_, False);
  }
  void WarpClient(Window w, int x, int y) {
    XWarpPointer(display_, None, w, 0, 0, 0, 0, x, y);
    XSync(display_, False);
  }

  // The viewable top-level window of process `pid` with the given size, or 0 while there is none.
  // Windows are learnt from the creation events of the root window, so that none is missed and
  // the tree need not be walked.
  Window FindClient(pid_t pid, int width, int height) {
    while (XPending(display_)) {
      XEvent e;
      XNextEvent(display_, &e);
      if (e.type == CreateNotify) candidates_.insert(e.xcreatewindow.window);
    }
    for (Window w : candidates_) {
      if (PidOf(w) != pid) continue;
      XWindowAttributes a;
      if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable && a.width == width &&
          a.height == height)
        return w;
    }
    return 0;
  }

  std::optional<unsigned> Pixel(Window w, int x, int y) {
    XImage* image = XGetImage(display_, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    const unsigned rgb = unsigned(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return rgb;
  }

  std::optional<std::vector<std::uint32_t>> Pixels(Window w, int width, int height) {
    XImage* image =
        XGetImage(display_, w, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
            std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixels;
  }

  // What a window manager's close button or `wmctrl -c` does: ask the window manager to close it.
  void Close(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2;  // a request from a pager or script, not an application
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(display_, False);
  }

 private:
  pid_t PidOf(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display_, w, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1 && format == 32)
      pid = pid_t(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }

  Display* display_;
  Window root_;
  Atom pidAtom_;
  std::set<Window> candidates_;
};

int IgnoreXErrors(Display*, XErrorEvent*) {
  // Windows come and go while they are looked at (the window manager's, the program's at exit).
  return 0;
}

bool Near(unsigned a, unsigned b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
    if (std::abs(d) > tolerance) return false;
  }
  return true;
}

std::vector<std::int64_t> ReadFrameLog(const std::string& path) {
  std::vector<std::int64_t> times;
  std::ifstream in(path);
  std::int64_t ns = 0, pixels = 0;
  while (in >> ns >> pixels) times.push_back(ns);
  return times;
}

int CountFrames(const std::vector<std::int64_t>& frames, double from, double to) {
  return int(std::count_if(frames.begin(), frames.end(), [&](std::int64_t ns) {
    const double t = double(ns) * 1e-9;
    return t >= from && t < to;
  }));
}

struct TPhase {
  std::string key;
  double start = 0, end = 0, seconds = 0;
  std::int64_t cpu = 0;
  std::int64_t switches = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const TOptions options = ParseOptions(argc, argv);
  XSetErrorHandler(&IgnoreXErrors);
  TScreen screen;
  constexpr int kWidth = 640, kHeight = 480;

  // No shape may be under the pointer when the window appears.
  screen.WarpRoot(DisplayWidth(screen.Get(), 0) - 1, DisplayHeight(screen.Get(), 0) - 1);
  if (!options.frameLog.empty()) {
    std::remove(options.frameLog.c_str());
    setenv("BRINDLOW_FRAME_LOG", options.frameLog.c_str(), 1);
  }

  const double start = Now();
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    execvp(options.command[0], options.command.data());
    std::fprintf(stderr, "probe: cannot run %s: %s\n", options.command[0], std::strerror(errno));
    _exit(127);
  }
  auto giveUp = [&](const std::string& why) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    Fail(why);
  };

  // The first correct frame: polled about every half millisecond, a few single-pixel reads each.
  std::vector<std::uint32_t> reference;
  if (!options.reference.empty()) {
    std::ifstream in(options.reference, std::ios::binary);
    if (in) {
      reference.resize(std::size_t(kWidth) * kHeight);
      in.read(reinterpret_cast<char*>(reference.data()),
              std::streamsize(reference.size() * sizeof(std::uint32_t)));
      if (!in)
        Fail("reference " + options.reference + " is not a " + std::to_string(kWidth) + "x" +
             std::to_string(kHeight) + " image");
    }
  }
  Window window = 0;
  double mapped = 0, firstFrame = 0;
  int mismatches = 0;
  while (!firstFrame) {
    if (Now() - start > options.timeout) giveUp("no correct frame within the time-out");
    if (waitpid(pid, nullptr, WNOHANG) == pid) Fail("the program ended during start-up");
    if (!window) {
      window = screen.FindClient(pid, kWidth, kHeight);
      if (window) mapped = Now();
    }
    if (window) {
      bool all = true;
      for (const TExpect& e : options.expects) {
        const std::optional<unsigned> rgb = screen.Pixel(window, e.x, e.y);
        if (!rgb || !Near(*rgb, e.rgb, e.tolerance)) {
          all = false;
          break;
        }
      }
      if (all) {
        const double seen = Now();
        if (!reference.empty()) {
          // The sample points can agree while some other part is still missing.
          const auto pixels = screen.Pixels(window, kWidth, kHeight);
          if (pixels && *pixels == reference)
            firstFrame = seen;
          else
            ++mismatches;
        } else {
          firstFrame = seen;
        }
      }
    }
    if (!firstFrame) SleepFor(0.0005);
  }
  std::printf("first_frame_ms %.2f\n", (firstFrame - start) * 1e3);
  std::printf("window_mapped_ms %.2f\n", (mapped - start) * 1e3);
  std::printf("startup_partial_frames %d\n", mismatches);
  if (options.startupOnly) {
    kill(pid, SIGKILL);
    rusage usage{};
    int wstatus = 0;
    if (wait4(pid, &wstatus, 0, &usage) != pid) Fail("lost the program");
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    std::printf("startup_cpu_ms %.2f\n", cpu);
    return 0;
  }
  TMemory peak = ReadMemory(pid);
  auto sampleMemory = [&] {
    const TMemory m = ReadMemory(pid);
    peak.rss = std::max(peak.rss, m.rss);
    peak.pss = std::max(peak.pss, m.pss);
    peak.own = std::max(peak.own, m.own);
  };

  SleepFor(options.settle);
  sampleMemory();
  if (!options.reference.empty() && reference.empty()) {
    const auto pixels = screen.Pixels(window, kWidth, kHeight);
    if (!pixels) giveUp("cannot read the window for the reference");
    std::ofstream out(options.reference, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pixels->data()),
              std::streamsize(pixels->size() * sizeof(std::uint32_t)));
    if (!out) giveUp("cannot write " + options.reference);
  }

  std::vector<TPhase> phases;
  auto measure = [&](const std::string& key, double seconds, double margin, auto&& action) {
    TPhase phase{key};
    const TCpu before = ReadCpu(pid);
    phase.start = Now();
    action();
    // Halfway through, when an animation is at its largest.
    SleepFor(seconds / 2);
    sampleMemory();
    SleepFor(phase.start + seconds + margin - Now());
    const TCpu after = ReadCpu(pid);
    phase.end = Now();
    phase.seconds = seconds;
    phase.cpu = after.nanoseconds - before.nanoseconds;
    phase.switches = after.switches - before.switches;
    phases.push_back(phase);
  };

  measure("idle", options.idle, 0, [] {});
  auto moveAway = [&] {
    if (options.away)
      screen.WarpClient(window, options.away->first, options.away->second);
    else
      screen.WarpRoot(DisplayWidth(screen.Get(), 0) - 1, DisplayHeight(screen.Get(), 0) - 1);
  };
  // The last tick lands up to one period after the end, and the loop then stops the timer.
  constexpr double kMargin = 0.1;
  for (const THover& h : options.hovers) {
    measure(h.name, h.seconds, kMargin, [&] { screen.WarpClient(window, h.x, h.y); });
    // Back to rest: the leave animation, measured too, then a pause so that nothing runs on.
    measure(h.name + "_leave", h.seconds, kMargin, moveAway);
    SleepFor(0.3);
  }
  sampleMemory();
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const std::string statusText((std::istreambuf_iterator<char>(status)),
                               std::istreambuf_iterator<char>());
  const long long hwm = FieldKiB(statusText, "VmHWM");

  screen.Close(window);
  int wstatus = 0;
  rusage usage{};
  const double closeAsked = Now();
  while (wait4(pid, &wstatus, WNOHANG, &usage) == 0) {
    if (Now() - closeAsked > options.timeout) giveUp("the program did not end after the close");
    SleepFor(0.01);
  }
  const int exitCode = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  std::printf("total_cpu_ms %.2f\n",
              double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3);

  const std::vector<std::int64_t> frames =
      options.frameLog.empty() ? std::vector<std::int64_t>{} : ReadFrameLog(options.frameLog);
  if (!frames.empty())
    std::printf("first_present_ms %.2f\n", (double(frames.front()) * 1e-9 - start) * 1e3);
  for (const TPhase& p : phases) {
    std::printf("%s_cpu_ms_per_s %.3f\n", p.key.c_str(), double(p.cpu) * 1e-6 / p.seconds);
    std::printf("%s_cpu_ms %.3f\n", p.key.c_str(), double(p.cpu) * 1e-6);
    std::printf("%s_switches %lld\n", p.key.c_str(), static_cast<long long>(p.switches));
    // Without a record (a program that does not keep one) there is no figure, rather than 0.
    if (!frames.empty())
      std::printf("%s_fps %.2f\n", p.key.c_str(), CountFrames(frames, p.start, p.end) / p.seconds);
  }
  std::printf("rss_peak_kib %lld\n", std::max(hwm, peak.rss));
  std::printf("pss_peak_kib %lld\n", peak.pss);
  std::printf("uss_peak_kib %lld\n", peak.own);
  std::printf("frames_total %zu\n", frames.size());
  std::printf("exit_code %d\n", exitCode);
  return 0;
}
