/*
 * Starts a headless sway compositor with XWayland in a fresh temporary runtime folder for the
 * object's lifetime. The constructor goes step by step and returns early on any failure, leaving
 * display_ empty so started() reports it: make the folder, launch sway, wait for its IPC socket,
 * learn XWayland's display from sway and, as root, open that display to the current user.
 * as_session_user wraps each swaymsg or X command so it reaches this compositor, as nobody when
 * the test is root.
 */
#include "sway_session.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "shell_tools.h"

namespace tavrin::testing {
namespace {

constexpr uid_t kNobody = 65534;

bool run(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string user_name() {
  const passwd* entry = getpwuid(getuid());
  return entry ? entry->pw_name : "root";
}

}  // namespace

SwaySession::SwaySession() {
  char pattern[] = "/tmp/tavrin-sway-XXXXXX";
  if (!mkdtemp(pattern)) return;
  runtime_ = pattern;
  const bool root = getuid() == 0;
  // Sway runs as nobody under a root test, so nobody must own the folder it writes its sockets
  // into.
  if (root && chown(runtime_.c_str(), kNobody, kNobody) != 0) return;
  std::ofstream(runtime_ / "config") << "xwayland force\n";
  // sway's log goes nowhere.
  std::vector<std::string> argv{"sh", "-c", "exec \"$0\" \"$@\" 2>/dev/null"};
  if (root) {
    argv.insert(argv.end(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
  }
  for (const std::string& arg :
       {std::string("env"), std::string("-u"), std::string("DISPLAY"),
        "XDG_RUNTIME_DIR=" + runtime_.string(), "HOME=" + runtime_.string(),
        std::string("WLR_BACKENDS=headless"), std::string("WLR_LIBINPUT_NO_DEVICES=1"),
        std::string("WLR_RENDERER=pixman"), std::string("sway"), std::string("-c"),
        (runtime_ / "config").string()}) {
    argv.push_back(arg);
  }
  sway_ = std::make_unique<ChildProcess>(argv, "");
  // Sway is listening once a sway-ipc.* entry appears in the runtime folder; that path becomes
  // SWAYSOCK.
  const bool listening = wait_until([&] {
    for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
      if (entry.path().filename().string().starts_with("sway-ipc.")) {
        socket_ = entry.path();
        return true;
      }
    }
    return false;
  });
  if (!listening) return;
  const auto display_file = runtime_ / "display";
  // Only sway's own children see XWayland's DISPLAY, so sway runs an echo of it into a file.
  if (!run(as_session_user("swaymsg 'exec echo $DISPLAY > " + display_file.string() + "'"))) {
    return;
  }
  std::string display;
  wait_until([&] {
    display = file_bytes(display_file);
    // Waits for a whole line, e.g. ":0\n" is three bytes; a write still missing its newline keeps
    // waiting.
    return display.size() > 2 && display.back() == '\n';
  });
  if (display.size() <= 2) return;
  display.pop_back();
  // XWayland lets in only the user who runs it.
  if (root && !run(as_session_user("DISPLAY=" + display + " xhost +si:localuser:" + user_name()))) {
    return;
  }
  display_ = display;
}

SwaySession::~SwaySession() {
  sway_.reset();
  std::error_code ignored;
  // Errors are ignored here; runtime_ is empty when mkdtemp failed.
  if (!runtime_.empty()) std::filesystem::remove_all(runtime_, ignored);
}

std::string SwaySession::as_session_user(const std::string& command) const {
  const std::string environment =
      "XDG_RUNTIME_DIR=" + runtime_.string() + " SWAYSOCK=" + socket_.string() + " ";
  if (getuid() != 0) return "env " + environment + command;
  std::string quoted;  // for a double-quoted argument
  for (const char c : command) {
    if (c == '\\' || c == '"' || c == '$' || c == '`') quoted += '\\';
    quoted += c;
  }
  return "setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=" + runtime_.string() + " " +
         environment + "sh -c \"" + quoted + "\"";
}

std::string SwaySession::wayland_display() const {
  for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
    const std::string name = entry.path().filename().string();
    // Skips the .lock file; empty when no socket exists yet.
    if (name.starts_with("wayland-") && !name.ends_with(".lock")) return entry.path().string();
  }
  return "";
}

bool SwaySession::focus(const std::string& title) const {
  return run(as_session_user("swaymsg '[title=\"" + title + "\"] focus'"));
}

}  // namespace tavrin::testing
