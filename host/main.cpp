// vellum: the game client on Linux, headless by default.
#include <cstdio>

int main() {
    std::printf("vellum: the client's engine core builds; nothing is playable yet.\n");
    return 0;
}
