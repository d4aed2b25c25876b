// The browser build's strerror. musl's holds the text of every error code there is, some 2 KB of
// the wasm; in the browser the game's only calls that fail with an errno are those on its files
// (the save store, the session file, their damaged copies), which Emscripten's file systems
// answer with the codes below. Their texts are musl's own; any other code reads "Error <n>".
// Every symbol of libc's strerror object is defined here, so that object stays out of the link.
#include <locale.h>

#include <cerrno>

#include "engine/core/number_text.h"

extern "C" {

char* __strerror_l(int code, locale_t);

char* strerror(int code) { return __strerror_l(code, nullptr); }

char* strerror_l(int code, locale_t locale) { return __strerror_l(code, locale); }

char* __strerror_l(int code, locale_t) {
  struct Known {
    int code;
    const char* text;
  };
  static constexpr Known kKnown[] = {
      {0, "No error information"},
      {EPERM, "Operation not permitted"},
      {ENOENT, "No such file or directory"},
      {EINTR, "Interrupted system call"},
      {EIO, "I/O error"},
      {ENXIO, "No such device or address"},
      {EBADF, "Bad file descriptor"},
      {EAGAIN, "Resource temporarily unavailable"},
      {ENOMEM, "Out of memory"},
      {EACCES, "Permission denied"},
      {EBUSY, "Resource busy"},
      {EEXIST, "File exists"},
      {EXDEV, "Cross-device link"},
      {ENODEV, "No such device"},
      {ENOTDIR, "Not a directory"},
      {EISDIR, "Is a directory"},
      {EINVAL, "Invalid argument"},
      {ENFILE, "Too many open files in system"},
      {EMFILE, "No file descriptors available"},
      {ENOTTY, "Not a tty"},
      {ETXTBSY, "Text file busy"},
      {EFBIG, "File too large"},
      {ENOSPC, "No space left on device"},
      {ESPIPE, "Invalid seek"},
      {EROFS, "Read-only file system"},
      {EMLINK, "Too many links"},
      {ENAMETOOLONG, "Filename too long"},
      {ENOSYS, "Function not implemented"},
      {ENOTEMPTY, "Directory not empty"},
      {ELOOP, "Symbolic link loop"},
      {EOVERFLOW, "Value too large for data type"},
      {ENOTSUP, "Not supported"},
      {EDQUOT, "Quota exceeded"},
  };
  for (const Known& k : kKnown)
    if (k.code == code) return const_cast<char*>(k.text);
  // strerror's buffer may be overwritten by the next call, as the standard allows.
  static char text[24] = "Error ";
  char digits[16];
  char* const end = digits + sizeof digits;
  const auto magnitude = static_cast<unsigned>(code);
  char* begin = engine::DigitsBefore(end, code < 0 ? 0u - magnitude : magnitude);
  if (code < 0) *--begin = '-';
  char* out = text + 6;  // after "Error "
  while (begin != end) *out++ = *begin++;
  *out = '\0';
  return text;
}

}  // extern "C"
