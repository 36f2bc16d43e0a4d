// Entry point of trainpuzzle.
#include <cstdio>

int main() {
  std::puts("trainpuzzle");
  return 0;
}
