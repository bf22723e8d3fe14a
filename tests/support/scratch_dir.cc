/*
 * Makes a randomly named directory under the system's temporary directory that lives as long as
 * its object, and moves raw bytes in and out of files. Files are opened in binary mode, so line
 * ends pass through unchanged. A failed creation or write throws, while a failed removal is
 * ignored.
 */
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace vornel::test_support {

ScratchDir::ScratchDir() {
  // create_directory fails on a name that exists, so a name another test took is
  // never shared; a few tries find a free one.
  constexpr int kTries = 100;
  // Seeded once per process and shared by later objects, so each construction goes on to further
  // numbers.
  static std::mt19937_64 random{std::random_device{}()};
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int i = 0; i < kTries; ++i) {
    const std::filesystem::path candidate = temp / ("vornel-test-" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch directory in " + temp.string());
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the process.
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& path) {
  std::error_code error;
  // symlink_status does not follow a link, so a dangling link counts as existing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string Escaped(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
      out += "\\x";
      // High nibble first: byte 0x1B gives \x1B, and a quote gives \x22.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace vornel::test_support
