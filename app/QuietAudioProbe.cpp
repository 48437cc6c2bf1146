#include "QuietAudioProbe.h"

#include <dlfcn.h>

namespace {

// Of the shape of ALSA's snd_lib_error_handler_t.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaErrors() {
  // The same library SDL loads at run time; looked up here so the game does not link to it.
  void* alsa = ::dlopen("libasound.so.2", RTLD_LAZY);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
    set(&IgnoreAlsaError);
  // Kept open: the handler must stay in place while SDL uses the library.
}
