#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "support/run_program.h"

namespace vornel::test_support {
namespace {

constexpr int kStartAttempts = 5;
constexpr DWORD kStartRetryMilliseconds = 200;
// The exit code of a child ended for running past its time limit.

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Owns one Win32 handle.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE get() const { return handle_; }
  HANDLE* out() { return &handle_; }
  void Reset() {
    if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = nullptr;
  }

 private:
  HANDLE handle_ = nullptr;
};

// A pipe whose write end the child inherits.
struct ChildPipe {
  OwnedHandle read_end;
  OwnedHandle write_end;
  ChildPipe() {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Check(::CreatePipe(read_end.out(), write_end.out(), &inherit, 0) != 0, "CreatePipe failed");
    ::SetHandleInformation(read_end.get(), HANDLE_FLAG_INHERIT, 0);
  }
};

std::string ReadToEnd(HANDLE pipe) {
  std::string bytes;
  char chunk[65536];
  DWORD count = 0;
  while (::ReadFile(pipe, chunk, sizeof chunk, &count, nullptr) && count > 0) {
    bytes.append(chunk, count);
  }
  return bytes;
}

// One argument as the C runtime's command-line parser reads it back.
void AppendQuoted(std::string& line, const std::string& argument) {
  line += '"';
  std::size_t backslashes = 0;
  for (char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, '\\');
  line += '"';
}

// True when the NAME=value entries `a` and `b` set the same variable; Windows spells
// names in any letter case.
bool SameName(const char* a, const std::string& b) {
  const std::size_t length = b.find('=');
  return length != std::string::npos && _strnicmp(a, b.c_str(), length + 1) == 0;
}

// The parent's environment block with `additions` (NAME=value) in place of the
// parent's values of those names.
std::string EnvironmentBlock(const std::vector<std::string>& additions) {
  std::string block;
  char* strings = ::GetEnvironmentStringsA();
  for (const char* entry = strings; *entry != '\0'; entry += std::strlen(entry) + 1) {
    bool replaced = false;
    for (const std::string& addition : additions) replaced = replaced || SameName(entry, addition);
    if (!replaced) block.append(entry, std::strlen(entry) + 1);
  }
  ::FreeEnvironmentStringsA(strings);
  for (const std::string& entry : additions) block.append(entry.c_str(), entry.size() + 1);
  return block + '\0';
}

bool IsBatchFile(const std::string& program) {
  const std::size_t dot = program.rfind('.');
  if (dot == std::string::npos) return false;
  const std::string extension = program.substr(dot);
  return _stricmp(extension.c_str(), ".cmd") == 0 || _stricmp(extension.c_str(), ".bat") == 0;
}

std::string CommandInterpreter() {
  char directory[MAX_PATH];
  const UINT length = ::GetSystemDirectoryA(directory, sizeof directory);
  Check(length > 0 && length < sizeof directory, "GetSystemDirectory failed");
  return std::string(directory) + "\\cmd.exe";
}

}  // namespace

const char* CannotRunHere(const RunOptions& options) {
  if (options.output == StandardOutput::kFull) return "Linux only: the console is /dev/full";
  if (options.open_file_limit >= 0) return "Linux only: a limit of open file descriptors";
  if (options.file_size_limit >= 0) return "Linux only: a limit of file size";
  if (options.unprivileged) return "Linux only: a run as another user";
  return nullptr;
}

// Runs as another user need its password on Windows.
bool CanRunUnprivileged() { return false; }

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory, const RunOptions& options) {
  Check(CannotRunHere(options) == nullptr, CannotRunHere(options));
  std::string launched = program;
  std::string command_line;
  if (IsBatchFile(program)) {
    // Run by the command interpreter, as a job starts it. With /s it drops the
    // outermost quotes and runs the rest as written; it knows no backslash escapes.
    launched = CommandInterpreter();
    command_line = "cmd.exe /d /s /c \"\"" + program + "\"";
    for (const std::string& argument : arguments) command_line += " \"" + argument + "\"";
    command_line += "\"";
  } else {
    AppendQuoted(command_line, program);
    for (const std::string& argument : arguments) {
      command_line += ' ';
      AppendQuoted(command_line, argument);
    }
  }
  std::string environment = EnvironmentBlock(options.environment);

  ChildPipe out;
  ChildPipe err;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  OwnedHandle null_in(::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, OPEN_EXISTING, 0, nullptr));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = options.standard_input_closed ? nullptr : null_in.get();
  startup.hStdError = options.standard_error_closed ? nullptr : err.write_end.get();
  startup.hStdOutput = options.output == StandardOutput::kClosed ? nullptr : out.write_end.get();
  if (options.output == StandardOutput::kBrokenPipe) {
    // Gone before the child starts, so that even its first write finds no reader.
    out.read_end.Reset();
  }

  // A job holds the child and what it starts once it is in, so that a run past its
  // time ends with all of them. (Not started suspended: Wine starts a Unix program at
  // once, and it has no thread to resume.) Without a job, the child alone is ended.
  OwnedHandle job(::CreateJobObjectA(nullptr, nullptr));

  // Under Wine a start now and then fails for a moment while the server is busy with
  // another one; a few tries tell that from a program that cannot start at all.
  PROCESS_INFORMATION process{};
  bool started = false;
  for (int attempt = 0; attempt < kStartAttempts && !started; ++attempt) {
    if (attempt > 0) ::Sleep(kStartRetryMilliseconds);
    started = ::CreateProcessA(launched.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                               environment.data(), directory.c_str(), &startup, &process) != 0;
  }
  Check(started, "CreateProcess failed");
  OwnedHandle child(process.hProcess);
  OwnedHandle thread(process.hThread);
  const bool in_job =
      job.get() != nullptr && ::AssignProcessToJobObject(job.get(), child.get()) != 0;
  out.write_end.Reset();
  err.write_end.Reset();

  ProgramResult result;
  // Both pipes are read to their ends together, so that neither can fill up and stall
  // the child.
  std::thread error_reader([&] { result.standard_error = ReadToEnd(err.read_end.get()); });
  std::thread output_reader([&] {
    if (out.read_end.get() != nullptr) result.standard_output = ReadToEnd(out.read_end.get());
  });

  const DWORD limit = static_cast<DWORD>(options.timeout_seconds) * 1000;
  if (::WaitForSingleObject(child.get(), limit) == WAIT_TIMEOUT) {
    result.timed_out = true;
    if (!in_job || ::TerminateJobObject(job.get(), 1) == 0) ::TerminateProcess(child.get(), 1);
    ::WaitForSingleObject(child.get(), INFINITE);
  }
  output_reader.join();
  error_reader.join();

  DWORD code = 0;
  // Wine tells no exit status for a Unix program it started: that reads as a program
  // that did not exit normally.
  result.exit_status = ::GetExitCodeProcess(child.get(), &code) != 0 ? static_cast<int>(code) : -1;
  if (result.timed_out) {
    result.exit_status = -1;
    result.standard_error += "\nrun_program: " + program + " was still running after " +
                             std::to_string(options.timeout_seconds) + " seconds, and was killed\n";
  }
  return result;
}

}  // namespace vornel::test_support
