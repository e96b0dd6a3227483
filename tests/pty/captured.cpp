/*
 * Runs a program in a forked child and collects its output through pipes that the parent reads
 * until both are at their end. The environment is changed in the child, after the fork, so the
 * test's own stays as it was. A program that goes silent for too long is killed, which leaves the
 * exit code at -1.
 */
#include "tests/pty/captured.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

void ApplyEnv(const std::vector<std::string>& env) {
  for (const std::string& e : env) {
    size_t eq = e.find('=');
    if (eq == std::string::npos) {
      unsetenv(e.c_str());
    } else {
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
  }
}

Captured RunCaptured(const std::vector<std::string>& argv,
                     const std::vector<std::string>& env, StdoutTo stdoutTo) {
  Captured result;
  int out[2] = {-1, -1}, err[2];
  if ((stdoutTo == StdoutTo::Pipe && pipe(out) != 0) || pipe(err) != 0)
    return result;
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    switch (stdoutTo) {
      case StdoutTo::Pipe:
        dup2(out[1], 1);
        break;
      case StdoutTo::Full:
        dup2(open("/dev/full", O_WRONLY), 1);
        break;
      case StdoutTo::Closed:
        close(1);
        break;
    }
    dup2(err[1], 2);
    ApplyEnv(env);
    std::vector<char*> args;
    for (const std::string& a : argv)
      args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Not exit(): the child must not run the test process's exit handlers or flush its copied
    // buffers.
    _exit(127);
  }
  // End of file comes only when no write end is open, the parent's own included.
  if (out[1] >= 0) close(out[1]);
  close(err[1]);
  // poll passes over a negative fd: without the pipe only err is read.
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&result.out, &result.err};
  int open = out[0] >= 0 ? 2 : 1;
  // The ten seconds start again with each piece of output. Waiting on both pipes at once keeps a
  // program from blocking on the one nobody reads.
  while (open > 0 && poll(fds, 2, 10000) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !fds[i].revents) continue;
      char buf[4096];
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, n);
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  if (open > 0) kill(pid, SIGKILL);
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}
