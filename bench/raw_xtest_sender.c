/* The anchor of the typing and scan-latency benchmarks: the least a program
 * can do to type ASCII text into an X client (xtest_keys.h). It looks the
 * keys up once, says "READY", then reads the text from the file given as its
 * argument and sends its key events.
 * - By default the file is a named pipe holding the whole text: it is read to
 *   its end, sent, flushed once, and the program waits for the server (XSync)
 *   and says "SENT".
 * - With --each-read the file is a device (a pseudo-terminal): whatever one
 *   read returns is sent and flushed at once, until the device closes.
 * With --num-lock NumLock is turned around each send's keys (xtest_keys_type). */
#include <X11/Xlib.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "xtest_keys.h"

enum { kMaxText = 1 << 20 };

static char text[kMaxText];

int main(int argc, char** argv) {
  Bool each_read = False;
  Bool num_lock = False;
  int option = 1;
  for (; option < argc - 1; ++option) {
    if (strcmp(argv[option], "--each-read") == 0) {
      each_read = True;
    } else if (strcmp(argv[option], "--num-lock") == 0) {
      num_lock = True;
    } else {
      break;
    }
  }
  if (option != argc - 1) {
    fprintf(stderr, "usage: %s [--each-read] [--num-lock] TEXT_FILE\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) return 1;
  xtest_keys_look_up(display);
  printf("READY\n");
  fflush(stdout);

  const int file = open(argv[argc - 1], O_RDONLY);
  if (file < 0) return 1;
  if (each_read) {
    for (ssize_t n; (n = read(file, text, sizeof text)) > 0;)
      xtest_keys_type(display, text, (size_t)n, num_lock);
  } else {
    size_t length = 0;
    for (ssize_t n; (n = read(file, text + length, sizeof text - length)) > 0;) {
      length += (size_t)n;
    }
    xtest_keys_type(display, text, length, num_lock);
    XSync(display, False);
    printf("SENT\n");
    fflush(stdout);
  }
  close(file);
  XCloseDisplay(display);
  return 0;
}
