// Runs the real terminal backend in a pseudo-terminal and prints what it
// costs: CPU while waiting for a key, pause precision, peak memory and
// the bytes of one-cell frames and of chapter 2's drive.
// Usage: measure GAME_DIR PAUSE_BENCH
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each measurement starts a program on an 80 x 25 pseudo-terminal, reads its output from the
// master side and reaps it with Finish, which also closes the master. Where the program waits for
// keys, Send types them, and ReadQuiet after each key counts the bytes of the answer. The other
// figures come from /proc while the child lives, from the rusage that wait4 fills, or from a file
// the child writes. The measurements share no state and run one after another.
struct Child {
  pid_t pid = -1;
  int master = -1;
};

Child Start(const std::vector<std::string>& argv) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  Child c;
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails. _exit leaves the stdio buffers copied from the parent
    // unflushed, so nothing is printed twice.
    _exit(127);
  }
  if (c.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  return c;
}

// Reads until nothing arrives for quietMs; returns the bytes read.
size_t ReadQuiet(const Child& c, int quietMs) {
  size_t total = 0;
  for (;;) {
    pollfd fd{c.master, POLLIN, 0};
    // The quiet time starts anew after every chunk, so a child that keeps writing keeps this loop
    // going. A timeout and a poll error both end it.
    if (poll(&fd, 1, quietMs) <= 0) return total;
    char buf[4096];
    ssize_t n = read(c.master, buf, sizeof buf);
    if (n <= 0) return total;
    total += n;
  }
}

void Send(const Child& c, const char* bytes) {
  ssize_t r = write(c.master, bytes, std::strlen(bytes));
  (void)r;
}

// Keeps draining the terminal while it waits, because a child blocked on a full terminal buffer
// could never exit. Returns the wait status, or -1 if the child outlasted 500 rounds and was
// killed.
int Finish(Child& c, rusage* ru = nullptr) {
  int status = 0;
  for (int i = 0; i < 500; ++i) {
    ReadQuiet(c, 10);
    if (wait4(c.pid, &status, WNOHANG, ru) == c.pid) {
      close(c.master);
      return status;
    }
  }
  kill(c.pid, SIGKILL);
  wait4(c.pid, &status, 0, ru);
  close(c.master);
  return -1;
}

// CPU time used so far, in ns (-1 when the kernel does not tell).
long long CpuNs(pid_t pid) {
  std::string proc = "/proc/" + std::to_string(pid);
  // The scheduler's own sum, to the nanosecond where it is kept.
  std::ifstream sched(proc + "/sched");
  for (std::string line; std::getline(sched, line);) {
    // The value is in milliseconds with a fraction, so 12.5 becomes 12500000 ns.
    if (line.rfind("se.sum_exec_runtime", 0) == 0) {
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        return static_cast<long long>(std::atof(line.c_str() + colon + 1) *
                                      1e6);
      }
    }
  }
  // Otherwise user + system time in clock ticks.
  std::ifstream st(proc + "/stat");
  std::string all((std::istreambuf_iterator<char>(st)), {});
  // The command name stands in parentheses and may itself hold spaces or ')', so fields are
  // counted from the last ')'. Skipping two characters lands on the state field.
  size_t close = all.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(all.substr(close + 2));
  std::string skip;
  long long utime = 0, stime = 0;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  if (!(fields >> utime >> stime)) return -1;
  // At 100 ticks a second a tick is 10000000 ns, so 3 user and 2 system ticks give 50000000 ns.
  return (utime + stime) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

long long StatusKb(pid_t pid, const std::string& key) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(f, line)) {
    // The colon makes the whole key match, not just a prefix of a longer one. atoll skips the
    // blanks and stops before the unit.
    if (line.rfind(key + ":", 0) == 0)
      return std::atoll(line.c_str() + key.size() + 1);
  }
  return -1;
}

long long NowNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The game, waiting on its missing-file screen for a key.
void MeasureIdle(const std::string& gameDir) {
  std::string dir = fs::temp_directory_path() / "snorkade-bench-XXXXXX";
  if (!mkdtemp(dir.data())) std::exit(1);
  fs::copy_file(gameDir + "/snorkade", dir + "/snorkade");
  std::ofstream(dir + "/snorkade.ini", std::ios::binary)
      << std::string("\x71\xE2\x58\x17\xB7\x51", 6);
  std::ofstream(dir + "/SNORKADE.DAT", std::ios::binary) << "Grap.\r\n#\r\n";
  std::ofstream(dir + "/setup") << "";
  Child c = Start({dir + "/snorkade"});
  // Takes in the start-up output first, so that the work of starting stays out of the first CPU
  // reading.
  ReadQuiet(c, 1000);
  long long cpu0 = CpuNs(c.pid), t0 = NowNs();
  // Stray output would lengthen this wait, so the share is taken over the measured time: 20 ms of
  // CPU in 10 s is 0.2 %.
  ReadQuiet(c, 10000);  // no output expected; just 10 s of waiting
  long long cpu1 = CpuNs(c.pid), t1 = NowNs();
  // Must come before the key that ends the game, as an exited process no longer lists its memory
  // in /proc.
  long long hwm = StatusKb(c.pid, "VmHWM");
  Send(c, "x");
  rusage ru{};
  Finish(c, &ru);
  fs::remove_all(dir);
  if (cpu0 < 0 || cpu1 < 0) {
    std::printf("CPU while waiting for a key: not measurable here\n");
  } else {
    std::printf(
        "CPU while waiting %.1f s for a key: %.3f %% of a core (goal < 0.5)\n",
        (t1 - t0) / 1e9, 100.0 * (cpu1 - cpu0) / (t1 - t0));
  }
  double whole = ru.ru_utime.tv_sec + ru.ru_utime.tv_usec / 1e6 +
                 ru.ru_stime.tv_sec + ru.ru_stime.tv_usec / 1e6;
  std::printf("CPU of the whole run (start, 11 s of waiting, end): %.1f ms\n",
              whole * 1e3);
  // An unreadable VmHWM is -1, so the larger of the two values falls back to maxrss.
  std::printf(
      "Peak resident memory: %.1f MB (VmHWM %lld kB, maxrss %ld kB; goal < 10 "
      "MB)\n",
      std::max<long long>(hwm, ru.ru_maxrss) / 1024.0, hwm, ru.ru_maxrss);
}

void MeasurePause(const std::string& bench) {
  std::string out = fs::temp_directory_path() / "snorkade-pause.txt";
  Child c = Start({bench, "pause", out});
  Finish(c);
  std::ifstream f(out);
  std::vector<long long> over;
  for (long long v; f >> v;) over.push_back(v);
  fs::remove(out);
  if (over.empty()) {
    std::printf("PauseMs(100): no figures\n");
    return;
  }
  std::sort(over.begin(), over.end());
  std::printf(
      "PauseMs(100) overshoot over %zu calls: median %.3f ms, max %.3f ms, "
      "min %.3f ms (goal median < 1, max < 3)\n",
      over.size(), over[over.size() / 2] / 1e6, over.back() / 1e6,
      over.front() / 1e6);
}

void MeasureFrame(const std::string& bench) {
  Child c = Start({bench, "frame"});
  size_t first = ReadQuiet(c, 500);
  // The bytes of this cursor move are read and dropped, or they would count towards the next
  // frame. Then b, c and d each cause one cell change, and e releases the last key wait.
  Send(c, "a");  // cursor moves
  ReadQuiet(c, 300);
  Send(c, "b");
  size_t echo = ReadQuiet(c, 300);
  Send(c, "c");
  size_t elsewhere = ReadQuiet(c, 300);
  Send(c, "d");
  size_t beside = ReadQuiet(c, 300);
  Send(c, "e");
  Finish(c);
  std::printf("Bytes for the first full frame: %zu\n", first);
  std::printf(
      "Bytes for a frame that changes one cell: %zu (typed at the cursor), "
      "%zu (elsewhere, another colour; goal < 32)\n",
      echo, elsewhere);
  std::printf(
      "Bytes for a frame that changes the cell beside the cursor, another "
      "colour: %zu (goal <= 16)\n",
      beside);
}

// Chapter 2's car: the passage cleared, then 57 frames of 100 ms.
void MeasureDrive(const std::string& bench) {
  Child c = Start({bench, "drive"});
  ReadQuiet(c, 500);
  Send(c, "1");
  ReadQuiet(c, 300);
  Send(c, "x");
  // The 400 ms of quiet must stay well above the 100 ms between frames, or the count would stop in
  // the middle of the drive.
  size_t drive = ReadQuiet(c, 400);
  Send(c, "x");
  Finish(c);
  std::printf("Bytes for chapter 2's drive (passage cleared, 57 frames): %zu\n",
              drive);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: measure GAME_DIR PAUSE_BENCH\n");
    return 2;
  }
  MeasureIdle(argv[1]);
  MeasurePause(argv[2]);
  MeasureFrame(argv[2]);
  MeasureDrive(argv[2]);
}
