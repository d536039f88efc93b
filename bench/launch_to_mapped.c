// Starts a program and waits, on the X server's own events, until a window
// whose name contains a text is viewable: mapped, inside a mapped frame.
// bench/compare.sh times window starts with it.
//
//   launch_to_mapped TEXT PROGRAM [ARGUMENT]...
//
// Prints the program's process id and the microseconds from just before it
// was started to the window being viewable, and leaves the program running
// (its standard output and error going nowhere).
// Exits 1 if the program ends first or no such window shows within 30 s.
//
// It waits in the X event queue instead of asking the server over and over
// (xdotool search in a loop starts a process every few milliseconds, taking
// a processor from the program being timed on a small machine). Before the
// program starts it asks for the root window's substructure events (a window
// made, a frame mapped) and, for each top-level window made, that window's
// own map events; at each of these it looks at the window concerned.

#define _GNU_SOURCE

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMicroseconds(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Errors about windows that went away between an event and a question are
// expected; nothing else is asked that could fail.
static int IgnoreError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

// Whether one of the window's name properties contains the text.
static int NameContains(Display* display, Window window, Atom property, const char* text) {
  XTextProperty name;
  if (!XGetTextProperty(display, window, &name, property) || !name.value) return 0;
  const int found = name.nitems > 0 && memmem(name.value, name.nitems, text, strlen(text)) != NULL;
  XFree(name.value);
  return found;
}

// Whether the window, or a window under it, is a viewable one with the name.
static int ViewableWithName(Display* display, Window window, const char* text, Atom netWmName, int depth) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return 0;
  if (NameContains(display, window, XA_WM_NAME, text) || NameContains(display, window, netWmName, text)) return 1;
  if (depth == 0) return 0;
  Window root, parent, *children = NULL;
  unsigned int count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
  int found = 0;
  for (unsigned int i = 0; i < count && !found; ++i)
    found = ViewableWithName(display, children[i], text, netWmName, depth - 1);
  if (children) XFree(children);
  return found;
}

int main(int argc, char* argv[]) {
  if (argc < 3) {
    fprintf(stderr, "usage: launch_to_mapped TEXT PROGRAM [ARGUMENT]...\n");
    return 2;
  }
  const char* text = argv[1];
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "launch_to_mapped: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  const Window root = DefaultRootWindow(display);
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMicroseconds();
  const pid_t child = fork();
  if (child < 0) {
    perror("launch_to_mapped: fork");
    return 2;
  }
  if (child == 0) {
    close(ConnectionNumber(display));
    // The program's output is not wanted, and must not keep a pipe that the
    // caller reads this one's answer from open.
    const int nothing = open("/dev/null", O_RDWR);
    if (nothing >= 0) {
      dup2(nothing, STDOUT_FILENO);
      dup2(nothing, STDERR_FILENO);
      if (nothing > STDERR_FILENO) close(nothing);
    }
    execvp(argv[2], argv + 2);
    perror("launch_to_mapped: cannot start the program");
    _exit(127);
  }

  const int connection = ConnectionNumber(display);
  int shown = 0;
  while (!shown) {
    if (!XPending(display)) {
      // Nothing queued: wait for the server, waking now and then to see
      // whether the program has ended.
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(connection, &readable);
      struct timeval wait = {0, 100000};
      if (select(connection + 1, &readable, NULL, NULL, &wait) < 0 && errno != EINTR) break;
      int status;
      if (waitpid(child, &status, WNOHANG) == child) {
        fprintf(stderr, "launch_to_mapped: %s ended before its window showed\n", argv[2]);
        return 1;
      }
      if (NowMicroseconds() - start > 30e6) {
        fprintf(stderr, "launch_to_mapped: no window named '%s' within 30 s\n", text);
        kill(child, SIGTERM);
        return 1;
      }
      if (!XPending(display)) continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case CreateNotify:
        // A window made at the top (the program's, or a frame around it):
        // its own map events are wanted from now on, and it may have been
        // mapped before they were asked for.
        if (event.xcreatewindow.parent != root) break;
        XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
        XSync(display, False);
        shown = ViewableWithName(display, event.xcreatewindow.window, text, netWmName, 1);
        break;
      case MapNotify:
        // The window mapped last of the program's window and its frame makes
        // the window viewable; a frame is looked into.
        shown = ViewableWithName(display, event.xmap.window, text, netWmName, 1);
        break;
      case ReparentNotify:
        shown = ViewableWithName(display, event.xreparent.window, text, netWmName, 1);
        break;
      default: break;
    }
  }
  const double end = NowMicroseconds();
  printf("%d %.0f\n", (int)child, end - start);
  XCloseDisplay(display);
  return shown ? 0 : 1;
}
