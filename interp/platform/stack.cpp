#include "interp/platform/stack.h"

#include <pthread.h>
#include <signal.h>

namespace kai::platform {

namespace {

struct Call {
  int (*fn)(void*);
  void* arg;
  int result;
};

void* trampoline(void* p) {
  Call* c = static_cast<Call*>(p);
  c->result = c->fn(c->arg);
  return nullptr;
}

}  // namespace

int run_with_stack(size_t bytes, int (*fn)(void*), void* arg) {
  Call call{fn, arg, 0};
  pthread_attr_t attr;
  pthread_t thread;
  if (pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, bytes) == 0 &&
      pthread_create(&thread, &attr, trampoline, &call) == 0) {
    pthread_attr_destroy(&attr);
    // The break key belongs to the interpreter's thread, where it interrupts
    // a wait for console input.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_join(thread, nullptr);
    return call.result;
  }
  return fn(arg);
}

}  // namespace kai::platform
