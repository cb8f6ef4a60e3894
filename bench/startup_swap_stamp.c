/* Preloaded into a program whose start-up bench_startup measures: the first
   glXSwapBuffers writes the monotonic clock's reading (nanoseconds) into the
   file named by MAREVIA_SWAP_STAMP, then every call goes on to the real one. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*SwapBuffers)(void* display, unsigned long drawable);

void glXSwapBuffers(void* display, unsigned long drawable) {
  static SwapBuffers real = 0;
  static int stamped = 0;
  if (!stamped) {
    stamped = 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = getenv("MAREVIA_SWAP_STAMP");
    FILE* file = path ? fopen(path, "w") : 0;
    if (file) {
      fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
      fclose(file);
    }
  }
  if (!real) real = (SwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
  if (real) real(display, drawable);
}
