/*
 * Runs a private Xvfb server as a child process and acts on its windows: it looks through an Xlib
 * connection of its own and types or clicks by running xdotool. The constructor forks the server,
 * reads the display number from a pipe and then opens display_. The methods that use display_ do
 * not check it, so ok() has to be true before they are called, and it is false again after Kill.
 * Requests that change a window end in XSync, so the server has handled them on return, though the
 * program that owns the window may not have reacted yet.
 */
#include "tests/window/xsession.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "tests/on_path.h"

namespace {

long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch())
      .count();
}

// Xvfb writes its display number to the pipe once it accepts clients.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  long long end = NowMs() + 10000;
  while (NowMs() < end) {
    // The wait is cut into 200 ms pieces so that the deadline is looked at even while the server
    // writes nothing.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char c;
    // End of file means the child ended before writing a whole line, as after a failed exec, so
    // the wait stops here and not after ten seconds.
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

// A window that went away meanwhile is no reason to end the test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// A shown window whose title starts with title: the library may make and
// drop others of the same name on the way.
unsigned long Search(Display* d, Window w, const std::string& title,
                     unsigned long except = 0) {
  // Goes depth first, a window before its children. A window manager may put a program's window
  // inside a frame, so looking at the root's own children would not be enough.
  char* name = nullptr;
  if (XFetchName(d, w, &name) && name) {
    bool match = std::string_view(name).starts_with(title);
    XFree(name);
    XWindowAttributes a;
    if (match && w != except && XGetWindowAttributes(d, w, &a) &&
        a.map_state == IsViewable)
      return w;
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  // A window that vanished during the walk counts as having no match; 0 is never a window's id.
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  unsigned long found = 0;
  for (unsigned i = 0; i < n && !found; ++i)
    found = Search(d, children[i], title, except);
  if (children) XFree(children);
  return found;
}

}  // namespace

std::string XSession::why() const {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (!OnPath(tool))
      return std::string(tool) + " is not installed (tools/deps.sh test)";
  return ok() ? "" : "Xvfb did not start";
}

XSession::XSession(int width, int height, bool managed) {
  if (!OnPath("Xvfb") || !OnPath("xdotool")) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  server_ = fork();
  if (server_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
    close(fds[0]);
    // The pipe has no close-on-exec flag, so its write end stays open in Xvfb under this same
    // number.
    std::string fd = std::to_string(fds[1]);
    std::string screen =
        std::to_string(width) + "x" + std::to_string(height) + "x24";
    // With -noreset the server keeps its state when its last client leaves.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
           screen.c_str(), "-nolisten", "tcp", "-noreset", (char*)nullptr);
    // Reached only when exec failed. _exit skips the exit handlers and stream buffers copied from
    // the test process.
    _exit(127);
  }
  // While the parent held a write end too, a dead child would not show as end of file in
  // ReadDisplayNumber.
  close(fds[1]);
  std::string number = server_ > 0 ? ReadDisplayNumber(fds[0]) : "";
  close(fds[0]);
  // server_ stays set here, so the destructor still ends and reaps a server that gave no number.
  if (number.empty()) return;
  name_ = ":" + number;
  display_ = XOpenDisplay(name_.c_str());
  // The handler holds for the whole process. Xlib's default one would exit on the first error,
  // such as a request for a window just closed.
  XSetErrorHandler(IgnoreErrors);
  if (display_ && managed) StartManager();
}

// A small window manager of the freedesktop kind, ready once it has put up
// its check window.
void XSession::StartManager() {
  manager_ = fork();
  if (manager_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("DISPLAY", name_.c_str(), 1);
    execlp("openbox", "openbox", (char*)nullptr);
    _exit(127);
  }
  if (manager_ < 0) return;
  Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
  for (long long end = NowMs() + 10000; NowMs() < end;) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    // A property that does not exist is also a Success, but with no items, so n tells whether the
    // manager has set it.
    bool ready = XGetWindowProperty(display_, DefaultRootWindow(display_),
                                    check, 0, 1, False, AnyPropertyType, &type,
                                    &format, &n, &after, &data) == Success &&
                 n > 0;
    if (data) XFree(data);
    if (ready) return;
    if (waitpid(manager_, nullptr, WNOHANG) == manager_) break;  // none
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // A result of 0 means it still runs but was not ready in time. If the loop has reaped it
  // already, this gives -1 and no signal goes to a pid that is no longer ours.
  if (waitpid(manager_, nullptr, WNOHANG) == 0) kill(manager_, SIGKILL);
  waitpid(manager_, nullptr, 0);
  manager_ = -1;
}

void XSession::HoldMaps(bool held) {
  Window root = DefaultRootWindow(display_);
  if (held) {
    // What a window manager asks for first: every map comes to it.
    XSelectInput(display_, root, SubstructureRedirectMask);
    XSync(display_, False);
    return;
  }
  // Brings the map requests made so far into the local queue, which the loop then empties.
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent e;
    XNextEvent(display_, &e);
    // The client that holds the redirection is not redirected itself, so this really maps the
    // window.
    if (e.type == MapRequest) XMapWindow(display_, e.xmaprequest.window);
  }
  XSelectInput(display_, root, NoEventMask);
  XSync(display_, False);
}

XSession::~XSession() {
  if (manager_ > 0) {
    kill(manager_, SIGCONT);  // a paused one would never end
    kill(manager_, SIGTERM);
    waitpid(manager_, nullptr, 0);
  }
  // Closed before the server ends, as in Kill, which leaves null here and -1 in server_ so that
  // neither is ended twice.
  if (display_) XCloseDisplay(display_);
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

void XSession::Kill() {
  // Our own connection goes first: Xlib would end this process too.
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (server_ > 0) {
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
  }
  server_ = -1;
}

unsigned long XSession::AnyWindow(int timeoutMs) {
  // A timeout of 0 returns without looking even once, unlike FindWindow, which looks before it
  // checks the time.
  for (long long end = NowMs() + timeoutMs; NowMs() < end;) {
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    unsigned long found = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent,
                   &children, &n)) {
      for (unsigned i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display_, children[i], &a) &&
            a.map_state == IsViewable)
          found = children[i];
      }
      if (children) XFree(children);
    }
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

// Looks once and does not wait.
unsigned long XSession::FindOtherWindow(const std::string& title,
                                        unsigned long except) {
  return Search(display_, DefaultRootWindow(display_), title, except);
}

unsigned long XSession::FindWindow(const std::string& title, int timeoutMs) {
  long long end = NowMs() + timeoutMs;
  for (;;) {
    unsigned long w = Search(display_, DefaultRootWindow(display_), title);
    if (w || NowMs() > end) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string XSession::Title(unsigned long window) {
  char* name = nullptr;
  std::string title;
  if (XFetchName(display_, window, &name) && name) title = name;
  if (name) XFree(name);
  return title;
}

std::vector<uint32_t> XSession::Capture(unsigned long window, int& width,
                                        int& height) {
  // What the screen shows where the window is (nothing where the window
  // reaches past the screen's edge).
  XWindowAttributes a;
  width = height = 0;
  if (!XGetWindowAttributes(display_, window, &a)) return {};
  // The picture is read from the root, so whatever covers the window is in it too.
  Window root = DefaultRootWindow(display_), child;
  int x, y;
  XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
  // XGetImage fails for an area past the screen's edge, so only the visible part is asked for. A
  // window 720 wide at x = -10 gives x1 = 0 and x2 = 710, and its first visible pixel lands in
  // column 10 below.
  int x1 = std::max(x, 0), y1 = std::max(y, 0);
  int x2 = std::min(x + a.width, DisplayWidth(display_, 0));
  int y2 = std::min(y + a.height, DisplayHeight(display_, 0));
  if (x2 <= x1 || y2 <= y1) return {};
  XImage* image =
      XGetImage(display_, root, x1, y1, x2 - x1, y2 - y1, AllPlanes, ZPixmap);
  if (!image) return {};
  // The full size of the window, not of the visible part; pixels off the screen stay 0.
  width = a.width;
  height = a.height;
  std::vector<uint32_t> pixels(size_t(width) * height, 0);
  // In this layout a pixel is already 0xRRGGBB and can be copied, which spares a call to XGetPixel
  // for each one.
  bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  for (int iy = 0; iy < y2 - y1; ++iy) {
    const char* row = image->data + size_t(iy) * image->bytes_per_line;
    for (int ix = 0; ix < x2 - x1; ++ix) {
      uint32_t p;
      if (direct) {
        std::memcpy(&p, row + ix * 4, 4);
      } else {
        p = XGetPixel(image, ix, iy);
      }
      // Drops the unused top byte, which would upset comparisons.
      pixels[size_t(y1 - y + iy) * width + (x1 - x + ix)] = p & 0xFFFFFF;
    }
  }
  XDestroyImage(image);
  return pixels;
}

bool XSession::Type(unsigned long window, const std::string& keys) {
  // Without a window manager the keyboard follows an explicit focus.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  // xdotool is another client with its own connection, so the focus must have reached the server
  // before it starts.
  XSync(display_, False);
  // The shell splits keys at spaces: "a Return" is two key presses.
  std::string command = "DISPLAY=" + name_ + " xdotool key --delay 30 " + keys;
  return std::system(command.c_str()) == 0;
}

bool XSession::Hold(unsigned long window, const std::string& key, bool down) {
  if (down) {
    // The X server's default, as most desktops keep it: 25 repeats a
    // second after 660 ms.
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, 660, 40);
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  std::string command =
      "DISPLAY=" + name_ + " xdotool " + (down ? "keydown " : "keyup ") + key;
  return std::system(command.c_str()) == 0;
}

pid_t XSession::Offer(const std::string& selection, const std::string& text) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(fds[0], 0);
    close(fds[0]);
    // Were this copy of the write end left open, xclip would never see the end of its input.
    close(fds[1]);
    setenv("DISPLAY", name_.c_str(), 1);
    // With -quiet xclip stays in the foreground, so the pid returned is that of the selection's
    // owner.
    execlp("xclip", "xclip", "-quiet", "-selection", selection.c_str(), "-i",
           (char*)nullptr);
    _exit(127);
  }
  close(fds[0]);
  ssize_t written = write(fds[1], text.data(), text.size());
  (void)written;
  close(fds[1]);
  // xclip owns the selection once it has read all of it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return pid;
}

bool XSession::Click(unsigned long window, int button) {
  // The point is 200, 200 from the window's top-left corner, so the window must be larger than
  // that.
  std::string command = "DISPLAY=" + name_ + " xdotool mousemove --window " +
                        std::to_string(window) + " 200 200 click " +
                        std::to_string(button);
  return std::system(command.c_str()) == 0;
}

std::string XSession::ClassOf(unsigned long window) {
  XClassHint hint{};
  if (!XGetClassHint(display_, window, &hint)) return "";
  std::string name = hint.res_class ? hint.res_class : "";
  XFree(hint.res_name);
  XFree(hint.res_class);
  return name;
}

std::vector<uint32_t> XSession::IconOf(unsigned long window, int& side) {
  side = 0;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  Atom icon = XInternAtom(display_, "_NET_WM_ICON", False);
  // The length counts 32-bit items. A window without an icon gives Success with null data.
  if (XGetWindowProperty(display_, window, icon, 0, 1 << 22, False,
                         AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success ||
      !data)
    return {};
  // Xlib hands 32-bit items as longs: width, height, then the pixels.
  const auto* items = reinterpret_cast<const unsigned long*>(data);
  std::vector<uint32_t> pixels;
  // Only the first image is read, and only if it is square and complete: 48 x 48 needs 2 + 2304 =
  // 2306 items.
  if (format == 32 && count >= 2 && items[0] == items[1] &&
      count >= 2 + items[0] * items[1]) {
    side = static_cast<int>(items[0]);
    pixels.assign(items + 2, items + 2 + items[0] * items[1]);
  }
  XFree(data);
  return pixels;
}

void XSession::AskToClose(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window. The window
  // stays until that program acts on it.
  XSendEvent(display_, window, False, NoEventMask, &e);
  XSync(display_, False);
}

void XSession::Resize(unsigned long window, int width, int height) {
  XMoveResizeWindow(display_, window, 0, 0, width, height);
  XSync(display_, False);
}

void XSession::Place(unsigned long window, int& x, int& y) {
  Window child;
  // Gives the corner of the window itself, not of a frame around it.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x,
                        &y, &child);
}

void XSession::Move(unsigned long window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XSync(display_, False);
}

void XSession::Maximize(unsigned long window) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 1;  // add
  e.xclient.data.l[1] =
      XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  e.xclient.data.l[2] =
      XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  e.xclient.data.l[3] = 1;  // from an application
  // Sent to the root with these masks, where a window manager listens; without one nothing
  // happens.
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(display_, False);
}

bool XSession::Maximized(unsigned long window) {
  Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
  Atom vert = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
  Atom horz = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
  Atom type;
  int format;
  unsigned long n = 0, after;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, window, state, 0, 64, False, XA_ATOM, &type,
                         &format, &n, &after, &data) != Success)
    return false;
  bool v = false, h = false;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < n; ++i) {
    v |= atoms[i] == vert;
    h |= atoms[i] == horz;
  }
  if (data) XFree(data);
  // A window maximised in one direction only does not count, nor does one without the property,
  // where n is 0.
  return v && h;
}
