#include "engine/alsa_messages.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "engine/log.h"

namespace engine {
namespace {

// ALSA's error handler: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void alsaMessageToLog(const char* file, int line, const char* function, int err, const char* format,
                      ...) {
  char text[512] = {};
  va_list args;
  va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::vsnprintf(text, sizeof text, format ? format : "", args);
#pragma GCC diagnostic pop
  va_end(args);
  char message[768] = {};
  std::snprintf(message, sizeof message, "audio: ALSA %s:%d (%s) %s [error %d]", file ? file : "?",
                line, function ? function : "?", text, err);
  log::plain(message);
}

}  // namespace

void RouteAlsaMessagesToLog() {
  // The same copy of the library that SDL loads for its ALSA driver; kept loaded for good so
  // the handler stays in place.
  static void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  if (auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
    set(&alsaMessageToLog);
}

}  // namespace engine
