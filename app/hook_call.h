#pragma once
// Calls a hook of the shell's tables when it is set; a null hook is a step
// whose folder is not there (the call gives fallback then).

template <typename Hook, typename... Args>
void callHook(Hook hook, Args... args) {
  if (hook) hook(args...);
}

template <typename Result, typename Hook, typename... Args>
Result callHookOr(Result fallback, Hook hook, Args... args) {
  return hook ? hook(args...) : fallback;
}
