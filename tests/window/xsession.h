// A private X server (Xvfb) for tests of the window, and what a player does
// with a window: look at it, type into it, close it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

class XSession {
 public:
  // Starts Xvfb on a free display with a screen of width x height; ok()
  // tells whether it did, and why() why not. With managed, a window
  // manager runs on it too (when one is installed: managed() tells).
  explicit XSession(int width = 2400, int height = 1400, bool managed = false);
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;
  bool ok() const { return display_ != nullptr; }
  std::string why() const;
  bool managed() const { return manager_ > 0; }
  // As a busy window manager does: windows wait unmapped while held, and
  // are mapped once let go. Not with a window manager running.
  void HoldMaps(bool held);
  const std::string& name() const { return name_; }  // ":N" for DISPLAY

  // The top-level window whose title starts with title, or 0 after
  // timeoutMs.
  unsigned long FindWindow(const std::string& title, int timeoutMs = 5000);
  // A window whose title starts with title other than except, or 0.
  unsigned long FindOtherWindow(const std::string& title, unsigned long except);
  // The first top-level window shown, whatever its title, or 0 after
  // timeoutMs.
  unsigned long AnyWindow(int timeoutMs = 5000);
  // The window's title as the window manager shows it.
  std::string Title(unsigned long window);
  // The window's pixels as 0xRRGGBB, row after row; width and height set.
  std::vector<uint32_t> Capture(unsigned long window, int& width, int& height);
  // Types keys as xdotool names them ("a", "Return", "alt+j") into window.
  bool Type(unsigned long window, const std::string& keys);
  // Presses key (down) or lets it go, the server repeating it meanwhile
  // at 25 a second after 660 ms.
  bool Hold(unsigned long window, const std::string& key, bool down);
  // Offers text as the selection ("clipboard", "primary") as a desktop
  // program does; the pid of the one that offers it (end it after use).
  pid_t Offer(const std::string& selection, const std::string& text);
  // Clicks mouse button (1 left, 2 middle) inside the window.
  bool Click(unsigned long window, int button);
  // Resizing moves the window to the top-left corner as well.
  void Resize(unsigned long window, int width, int height);
  void Move(unsigned long window, int x, int y);
  // Where the window's top-left corner is on the screen.
  void Place(unsigned long window, int& x, int& y);
  // The window's class (WM_CLASS), as desktops match it with an entry.
  std::string ClassOf(unsigned long window);
  // The window's icon (_NET_WM_ICON) as 0xAARRGGBB; side set (0: none).
  std::vector<uint32_t> IconOf(unsigned long window, int& side);
  // As a window manager does when the player clicks the close button.
  void AskToClose(unsigned long window);
  // The X server dies, its clients cut off at once.
  void Kill();
  // What the player asks the window manager for with the maximise button,
  // and whether the window manager says the window is maximised.
  void Maximize(unsigned long window);
  bool Maximized(unsigned long window);

 private:
  void StartManager();
  pid_t server_ = -1;
  pid_t manager_ = -1;
  _XDisplay* display_ = nullptr;
  std::string name_;
};
