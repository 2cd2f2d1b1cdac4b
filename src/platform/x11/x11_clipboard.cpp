#include "platform/x11/x11_clipboard.h"

#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>

#include "base/code_page.h"

namespace tavrin {
namespace {

// An owner busier than this is not answering.
constexpr std::chrono::seconds kAnswerTime{1};

}  // namespace

X11Clipboard::X11Clipboard(Display* display, X11Windows& windows, int xfixes_event_base,
                           Report report)
    : display_(display),
      windows_(windows),
      owner_change_event_(xfixes_event_base + XFixesSelectionNotify),
      report_(std::move(report)),
      atoms_(windows.atoms()),
      window_(XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                            CopyFromParent, 0, nullptr)) {
  XFixesSelectSelectionInput(display_, window_, atoms_.clipboard,
                             XFixesSetSelectionOwnerNotifyMask |
                                 XFixesSelectionWindowDestroyNotifyMask |
                                 XFixesSelectionClientCloseNotifyMask);
  if (const Window owner = XGetSelectionOwner(display_, atoms_.clipboard); owner != None) {
    ask_owner(CurrentTime);
  }
}

X11Clipboard::~X11Clipboard() { XDestroyWindow(display_, window_); }

bool X11Clipboard::handle(const XEvent& event) {
  if (event.type == owner_change_event_) {
    const auto& change = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    if (change.selection != atoms_.clipboard) return true;
    if (change.owner != window_) own_text_.reset();  // another program's text is the clipboard's
    if (change.owner == None) {
      read_ = Read::Nothing;
      other_text_.clear();
    } else if (change.owner != window_) {
      ask_owner(change.selection_timestamp);
    }
    return true;
  }
  switch (event.type) {
    case SelectionNotify:
      if (event.xselection.requestor != window_) return false;
      receive(event.xselection);
      return true;
    case SelectionRequest:
      answer(event.xselectionrequest);
      return true;
    case SelectionClear:
      if (event.xselectionclear.selection == atoms_.clipboard) own_text_.reset();
      return true;
    default:
      return false;
  }
}

// The answer comes as a SelectionNotify event to this client's window.
void X11Clipboard::ask_owner(Time time) {
  XDeleteProperty(display_, window_, atoms_.transfer);
  XConvertSelection(display_, atoms_.clipboard, atoms_.utf8_string, atoms_.transfer, window_, time);
  XFlush(display_);
  read_ = Read::Asked;
  asked_time_ = time;
  asked_at_ = std::chrono::steady_clock::now();
  other_text_.clear();
  reason_told_ = false;
}

void X11Clipboard::receive(const XSelectionEvent& answer) {
  if (read_ != Read::Asked || answer.time != asked_time_) return;  // to an earlier question
  read_ = Read::Arrived;
  if (answer.property == None) return;  // no text on the clipboard
  const auto value = windows_.property(window_, atoms_.transfer, AnyPropertyType);
  XDeleteProperty(display_, window_, atoms_.transfer);
  other_text_.assign(value.begin(), value.end());
}

void X11Clipboard::answer(const XSelectionRequestEvent& request) {
  XSelectionEvent answer{};
  answer.type = SelectionNotify;
  answer.requestor = request.requestor;
  answer.selection = request.selection;
  answer.target = request.target;
  answer.time = request.time;
  // Old clients name no property: the target is the property then.
  answer.property = request.property == None ? request.target : request.property;
  const long limit = XMaxRequestSize(display_) * 4 - 256;
  if (request.selection != atoms_.clipboard || !own_text_) {
    answer.property = None;
  } else if (request.target == atoms_.targets) {
    const Atom offered[] = {atoms_.targets, atoms_.utf8_string, XA_STRING, atoms_.text};
    XChangeProperty(display_, request.requestor, answer.property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offered), 4);
  } else if ((request.target == atoms_.utf8_string || request.target == atoms_.text ||
              request.target == XA_STRING) &&
             static_cast<long>(own_text_->size()) <= limit) {
    const bool latin1 = request.target == XA_STRING;
    const std::string value = latin1 ? utf8_to_cp1252(*own_text_) : *own_text_;
    XChangeProperty(display_, request.requestor, answer.property,
                    latin1 ? XA_STRING : atoms_.utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
  } else {
    answer.property = None;  // a target it does not offer, or a text too long for one reply
  }
  XEvent event{};
  event.xselection = answer;
  XSendEvent(display_, request.requestor, False, NoEventMask, &event);
  XFlush(display_);
}

std::string X11Clipboard::text() const {
  // The server knows who owns the clipboard now; its notice that another
  // program took it over may still be on its way.
  if (own_text_ && XGetSelectionOwner(display_, atoms_.clipboard) != window_) own_text_.reset();
  if (own_text_) return utf8_to_cp1252(*own_text_);
  if (read_ == Read::Asked && !reason_told_ && report_) {
    const bool late = std::chrono::steady_clock::now() - asked_at_ >= kAnswerTime;
    report_(late ? "the clipboard's owner did not hand over its text within a second"
                 : "the clipboard's owner has not handed over its text yet");
    reason_told_ = true;
  }
  return read_ == Read::Arrived ? utf8_to_cp1252(other_text_) : std::string();
}

// What the previous owner handed over is no longer the clipboard's, also
// once another program takes the clipboard from this one.
void X11Clipboard::set_text(const std::string& text) {
  read_ = Read::Nothing;
  other_text_.clear();
  own_text_ = cp1252_to_utf8(text);
  XSetSelectionOwner(display_, atoms_.clipboard, window_, CurrentTime);
  if (XGetSelectionOwner(display_, atoms_.clipboard) != window_) own_text_.reset();
  XFlush(display_);
}

}  // namespace tavrin
