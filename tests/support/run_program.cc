#include "support/run_program.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/reachable_copy.h"

namespace vornel::test_support {
namespace {

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

using Clock = std::chrono::steady_clock;

// Reads a child's two pipes to their ends together, so that neither can fill up and
// stall the child: true when both are at their ends, false when `deadline` came first.
// A pipe read to its end is closed and its descriptor set to -1, which poll skips.
bool DrainUntil(pollfd (&fds)[2], std::string* const (&sinks)[2], Clock::time_point deadline) {
  char chunk[65536];
  while (fds[0].fd >= 0 || fds[1].fd >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    const int ready = poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll failed");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t count = read(fds[i].fd, chunk, sizeof chunk);
      if (count > 0) {
        sinks[i]->append(chunk, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
  }
  return true;
}

// Stops reading what is left, say from a program outside the killed group.
void Abandon(pollfd (&fds)[2]) {
  for (pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
    fd.fd = -1;
  }
}

// Kills the child and whatever it started, which share its process group.
void KillGroup(pid_t child) {
  if (kill(-child, SIGKILL) != 0) kill(child, SIGKILL);
}

// The ids of `nobody`, for runs that must not be root.
struct UserIds {
  uid_t user = 0;
  gid_t group = 0;
  bool found = false;
};

UserIds Nobody() {
  UserIds ids;
  if (const passwd* entry = getpwnam("nobody")) {
    ids.user = entry->pw_uid;
    ids.group = entry->pw_gid;
    ids.found = ids.user != 0;
  }
  return ids;
}

// The exit status of a child that could not become the user it was asked to be.
constexpr int kCannotDropPrivileges = 124;

}  // namespace

const char* CannotRunHere(const RunOptions&) { return nullptr; }

bool CanRunUnprivileged() { return geteuid() != 0 || Nobody().found; }

ProgramResult RunProgram(const std::string& built_program,
                         const std::vector<std::string>& arguments, const std::string& directory,
                         const RunOptions& options) {
  const bool drop_to_nobody = options.unprivileged && geteuid() == 0;
  const UserIds nobody = drop_to_nobody ? Nobody() : UserIds{};
  Check(!drop_to_nobody || nobody.found, "no unprivileged user to run as");
  const std::string program = drop_to_nobody ? ReachableCopy(built_program) : built_program;

  const StandardOutput output = options.output;
  int out_pipe[2];
  int err_pipe[2];
  Check(pipe(out_pipe) == 0 && pipe(err_pipe) == 0, "pipe failed");

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment_strings;
  for (char** entry = environ; *entry != nullptr; ++entry) environment_strings.emplace_back(*entry);
  environment_strings.insert(environment_strings.end(), options.environment.begin(),
                             options.environment.end());
  std::vector<char*> envp;
  for (std::string& entry : environment_strings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  if (output == StandardOutput::kBrokenPipe) {
    // Gone before the child starts, so that even its first write finds no reader.
    close(out_pipe[0]);
    out_pipe[0] = -1;
  }

  const pid_t child = fork();
  Check(child >= 0, "fork failed");
  if (child == 0) {
    // Only async-signal-safe calls from here on. A group of its own, so that a run
    // past its time is killed with everything it started.
    setpgid(0, 0);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    const int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, 0);
    dup2(err_pipe[1], 2);
    switch (output) {
      case StandardOutput::kCaptured:
        dup2(out_pipe[1], 1);
        break;
      case StandardOutput::kClosed:
        close(1);
        break;
      case StandardOutput::kFull:
        dup2(open("/dev/full", O_WRONLY), 1);
        break;
      case StandardOutput::kBrokenPipe:
        dup2(out_pipe[1], 1);
        break;
    }
    for (int fd = 3; fd < 1024; ++fd) close(fd);
    if (drop_to_nobody &&
        (setgroups(0, nullptr) != 0 || setresgid(nobody.group, nobody.group, nobody.group) != 0 ||
         setresuid(nobody.user, nobody.user, nobody.user) != 0)) {
      _exit(kCannotDropPrivileges);
    }
    if (chdir(directory.c_str()) != 0) _exit(126);
    if (options.standard_error_closed) close(2);
    if (options.standard_input_closed) close(0);
    if (options.open_file_limit >= 0) {
      // Takes every descriptor below the limit but the last.
      for (;;) {
        const int fd = open("/dev/null", O_RDONLY);
        if (fd < 0 || fd >= options.open_file_limit - 1) {
          if (fd >= 0) close(fd);
          break;
        }
      }
      rlimit limit{};
      getrlimit(RLIMIT_NOFILE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(options.open_file_limit);
      if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(125);
    }
    if (options.file_size_limit >= 0) {
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(options.file_size_limit);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }

  setpgid(child, child);  // either this or the child's own call comes first
  close(out_pipe[1]);
  close(err_pipe[1]);
  ProgramResult result;
  const auto deadline = Clock::now() + std::chrono::seconds(options.timeout_seconds);
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* const sinks[2] = {&result.standard_output, &result.standard_error};
  const auto kill_if_late = [&] {
    if (result.timed_out || Clock::now() < deadline) return;
    KillGroup(child);
    result.timed_out = true;
  };
  if (!DrainUntil(fds, sinks, deadline)) {
    kill_if_late();
    // A program that left the group may still hold a pipe: a few seconds for the
    // rest of what the killed ones wrote, and no more.
    if (!DrainUntil(fds, sinks, Clock::now() + std::chrono::seconds(5))) Abandon(fds);
  }

  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    Check(ended == 0 || errno == EINTR, "waitpid failed");
    kill_if_late();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (result.timed_out) {
    result.standard_error += "\nrun_program: " + program + " was still running after " +
                             std::to_string(options.timeout_seconds) + " seconds, and was killed\n";
  }
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  Check(result.exit_status != kCannotDropPrivileges || !drop_to_nobody,
        "the child could not drop to an unprivileged user");
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace vornel::test_support
