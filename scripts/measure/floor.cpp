// What one animated frame costs on this machine before any drawing: a process that wakes up from
// a 10 ms wait on a socket and sends one 40-byte request to another process, which reads it, as
// the program does with the X server 100 times a second. On a virtual machine each wake-up and
// each hand-over may cost tens of microseconds of CPU time, which the program's own figures then
// carry too; measured beside them, at the same moments, it shows how much of them is the machine's.
//
// Usage: floor [SECONDS]  (default 2). Prints "floor_cpu_ms_per_s V" and "floor_wakes N".

#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The process's CPU time: it has one thread, and the peer is a process of its own.
double CpuMs() {
  return double(std::clock()) * 1e3 / CLOCKS_PER_SEC;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) {
    std::perror("floor: socketpair");
    return 1;
  }
  const pid_t peer = fork();
  if (peer < 0) {
    std::perror("floor: fork");
    return 1;
  }
  if (peer == 0) {  // the peer: reads until the other end closes
    close(fds[0]);
    char buffer[4096];
    while (read(fds[1], buffer, sizeof buffer) > 0) {
    }
    _exit(0);
  }
  close(fds[1]);
  const char request[40] = {};
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuMs();
  long wakes = 0;
  double elapsed = 0;
  while (elapsed < seconds) {
    pollfd p{fds[0], POLLIN, 0};
    poll(&p, 1, 10);
    if (write(fds[0], request, sizeof request) != ssize_t(sizeof request)) break;
    ++wakes;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double cpu = CpuMs() - cpuStart;
  close(fds[0]);
  waitpid(peer, nullptr, 0);
  std::printf("floor_cpu_ms_per_s %.2f\nfloor_wakes %ld\n", cpu / elapsed, wakes);
  return 0;
}
