// A program with one deliberate fault of the kind named by its argument, built like every other
// program of the sanitizer build: the sanitizer test checks that each one stops it with a report.
//   gate_sanitizer_probe leak|overflow|heap
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "leak") == 0) {
    void* volatile lost = std::malloc(77);
    lost = nullptr;
    static_cast<void>(lost);
  } else if (std::strcmp(argv[1], "overflow") == 0) {
    volatile int n = INT_MAX;
    n = n + 1;
    std::printf("%d\n", n);
  } else if (std::strcmp(argv[1], "heap") == 0) {
    char* volatile bytes = static_cast<char*>(std::malloc(8));
    bytes[8] = 1;
    std::free(bytes);
  }
  return 0;
}
