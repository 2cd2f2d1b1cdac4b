#include "platform/x11/x11_error_report.h"

#include <cstdio>
#include <cstdlib>

namespace tavrin {
namespace {

// Marks an entry of a display's extension data list as a report's; Xlib calls it when the
// display closes, and the report is not Xlib's to free.
int keep_report(XExtData*) { return 0; }

X11ErrorReport* report_of(Display* display) {
  XEDataObject object;
  object.display = display;
  for (XExtData* entry = *XEHeadOfExtensionList(object); entry; entry = entry->next) {
    if (entry->free_private == keep_report) {
      return reinterpret_cast<X11ErrorReport*>(entry->private_data);
    }
  }
  return nullptr;
}

std::string database_text(Display* display, const std::string& name) {
  char text[256] = {};
  XGetErrorDatabaseText(display, "XRequest", name.c_str(), "", text, sizeof text);
  return text;
}

}  // namespace

X11ErrorReport::X11ErrorReport(Display* display, Report report)
    : display_(display),
      report_(std::move(report)),
      entry_(static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)))) {
  XSetErrorHandler(handle);
  // The handler may not ask the server anything, so the extensions' names are learnt now.
  int count = 0;
  if (char** names = XListExtensions(display, &count)) {
    for (int i = 0; i < count; ++i) {
      int major = 0, event = 0, error = 0;
      if (XQueryExtension(display, names[i], &major, &event, &error)) {
        extension_names_[major] = names[i];
      }
    }
    XFreeExtensionList(names);
  }
  entry_->number = XAddExtension(display)->extension;
  entry_->free_private = keep_report;
  entry_->private_data = reinterpret_cast<XPointer>(this);
  XEDataObject object;
  object.display = display;
  XAddToExtensionList(XEHeadOfExtensionList(object), entry_);
}

X11ErrorReport::~X11ErrorReport() {
  // Once the display is closed its list, this entry included, is gone with it.
  if (display_ != nullptr) entry_->private_data = nullptr;
}

void X11ErrorReport::close_display() {
  XCloseDisplay(display_);
  display_ = nullptr;
}

int X11ErrorReport::handle(Display* display, XErrorEvent* error) {
  if (X11ErrorReport* report = report_of(display)) report->tell(*error);
  return 0;
}

void X11ErrorReport::tell(Display* display, const xcb_generic_error_t& error) {
  XErrorEvent event{};
  event.display = display;
  event.resourceid = error.resource_id;
  event.serial = error.full_sequence;
  event.error_code = error.error_code;
  event.request_code = error.major_code;
  event.minor_code = static_cast<unsigned char>(error.minor_code);
  handle(display, &event);
}

void X11ErrorReport::tell(const XErrorEvent& error) {
  const auto key = std::make_tuple(int{error.error_code}, int{error.request_code},
                                   int{error.minor_code}, error.resourceid);
  if (key == last_) return;
  last_ = key;
  if (report_) report_(describe(error));
}

std::string X11ErrorReport::request_name(int major, int minor) const {
  if (major < 128) {
    const std::string name = database_text(display_, std::to_string(major));
    return name.empty() ? "request " + std::to_string(major) : name;
  }
  const auto extension = extension_names_.find(major);
  if (extension == extension_names_.end()) return "extension request " + std::to_string(major);
  const std::string name = database_text(display_, extension->second + "." + std::to_string(minor));
  return name.empty() ? extension->second + " request " + std::to_string(minor) : name;
}

std::string X11ErrorReport::describe(const XErrorEvent& error) const {
  char text[256] = {};
  XGetErrorText(display_, error.error_code, text, sizeof text);
  char resource[32];
  std::snprintf(resource, sizeof resource, "0x%lx", error.resourceid);
  return std::string(text) + " from " + request_name(error.request_code, error.minor_code) +
         " (opcode " + std::to_string(error.request_code) + "." + std::to_string(error.minor_code) +
         ") on resource " + resource;
}

}  // namespace tavrin
