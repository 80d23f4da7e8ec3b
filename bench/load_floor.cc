// The least that loading the fact file "varnek.dba" of the working directory
// can cost on this machine, for comparison with varnek's load: the file is
// mapped, split into lines, and every quoted name is hashed with the name
// table's hash; and KIB KiB of fresh memory, as much as the load keeps, is
// written once a page. Nothing is checked, interned or kept, and escapes are
// not read. With THREADS 2 each of two threads takes half of the lines and
// half of the memory. Prints the sum of the hashes, so that none is skipped.
//
// usage: load_floor THREADS KIB
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "kb/name_hash.h"

namespace {

constexpr std::size_t kPage = 4096;

// Hashes the quoted names of the lines in [begin, end), and writes a byte of
// each page of [memory, memory + bytes) as it goes, in step with the lines
// scanned, so that the page faults fall among the scanning as the load's do.
std::uint64_t scan(const char* begin, const char* end, char* memory, std::size_t bytes) {
  std::uint64_t sum = 0;
  std::size_t touched = 0;
  double memory_per_file_byte = static_cast<double>(bytes) / static_cast<double>(end - begin);
  for (const char* line = begin; line < end;) {
    const char* feed = static_cast<const char*>(std::memchr(line, '\n', end - line));
    if (feed == nullptr) feed = end;
    const char* quote = static_cast<const char*>(std::memchr(line, '"', feed - line));
    while (quote != nullptr) {
      const char* close = static_cast<const char*>(std::memchr(quote + 1, '"', feed - quote - 1));
      if (close == nullptr) break;
      sum += varnek::name_hash(std::string_view(quote + 1, close - quote - 1));
      // The next name follows a comma: `"a","b"`.
      quote = close + 2 < feed && close[2] == '"' ? close + 2 : nullptr;
    }
    line = feed + 1;
    for (auto due = static_cast<std::size_t>(static_cast<double>(line - begin) * memory_per_file_byte);
         touched < due && touched < bytes; touched += kPage) {
      memory[touched] = 1;
    }
  }
  for (; touched < bytes; touched += kPage) memory[touched] = 1;
  return sum;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::atoi(argv[1]) != 1 && std::atoi(argv[1]) != 2)) {
    std::fputs("usage: load_floor THREADS(1|2) KIB\n", stderr);
    return 2;
  }
  bool two = std::atoi(argv[1]) == 2;
  std::size_t bytes = static_cast<std::size_t>(std::atol(argv[2])) * 1024;
  int fd = open("varnek.dba", O_RDONLY);
  struct stat status;
  if (fd < 0 || fstat(fd, &status) != 0 || status.st_size == 0) {
    std::perror("load_floor: varnek.dba");
    return 1;
  }
  std::size_t size = static_cast<std::size_t>(status.st_size);
  void* file = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  void* memory =
      mmap(nullptr, bytes + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (file == MAP_FAILED || memory == MAP_FAILED) {
    std::perror("load_floor: mmap");
    return 1;
  }
  const char* begin = static_cast<const char*>(file);
  const char* end = begin + size;
  char* store = static_cast<char*>(memory);
  std::uint64_t sum = 0, second = 0;
  if (two) {
    const char* feed =
        static_cast<const char*>(std::memchr(begin + size / 2, '\n', size - size / 2));
    const char* middle = feed == nullptr ? end : feed + 1;
    std::size_t half = bytes / 2;
    std::thread other([&] { second = scan(middle, end, store + half, bytes - half); });
    sum = scan(begin, middle, store, half);
    other.join();
  } else {
    sum = scan(begin, end, store, bytes);
  }
  std::printf("%llu\n", static_cast<unsigned long long>(sum + second));
  return 0;
}
