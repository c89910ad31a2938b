#include <cstdio>

int main() {
  std::puts("crosswheel");
  return 0;
}
