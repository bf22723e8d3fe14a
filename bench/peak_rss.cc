// Runs a command and prints its peak resident set size in KiB. A small static
// launcher, so that the figure is the command's own and not that of a big parent
// whose memory the child inherited before exec. With --discard-output first, the
// command's standard output goes to /dev/null, so that only the figure is printed.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool discard = argc > 1 && std::strcmp(argv[1], "--discard-output") == 0;
  char** command = argv + (discard ? 2 : 1);
  if (command[0] == nullptr) return 2;
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    const int nowhere = discard ? open("/dev/null", O_WRONLY) : -1;
    if (nowhere >= 0) dup2(nowhere, STDOUT_FILENO);
    execv(command[0], command);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return 1;
  std::printf("%ld\n", usage.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
