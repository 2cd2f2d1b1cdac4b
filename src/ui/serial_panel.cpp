/*
 * Builds the serial port settings panel and keeps it in step with the serial and USB scale
 * channels. Each control is placed, named and tied to a setting of the same name through binder_,
 * so edits go to the SettingsModel and stored changes come back into the controls. Channel signals
 * call show_display, show_scale and show_cts_dsr, which repaint colours, tooltips and enablement
 * from the channels' current display state. Two frames share one area, the serial settings and the
 * USB scale, and show_display shows one of them by usb_scale_mode; an event filter runs typed keys
 * and left fields through the serial input filters.
 */
#include "ui/serial_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include "channels/serial/port_catalogue.h"
#include "channels/serial/serial_init_file.h"
#include "channels/serial/serial_input_filters.h"
#include "channels/serial/serial_subsystem.h"
#include "channels/usb/scale_log.h"
#include "channels/usb/usb_scale.h"
#include "platform/qt/code_page.h"
#include "ui/flow_pictures.h"
#include "ui/vector_icon.h"

namespace tavrin {

namespace {

// The port box: opening its list asks which ports and USB serial devices
// there are, each shown with its description; picking one makes it the
// serial port, a new device linked under a number first. A menu rather than
// the box's own items, since an item's text would become the port text.
class PortBox : public QComboBox {
 public:
  // serial may be null; the box then opens no list at all.
  PortBox(QWidget* parent, SerialSubsystem* serial) : QComboBox(parent), serial_(serial) {}
  // Replaces the combo's own popup; the port list is asked for anew at each opening, so it
  // reflects the ports present at that moment.
  void showPopup() override {
    if (serial_ == nullptr) return;
    auto* list = new QMenu(this);
    list->setObjectName("INP_COMMPORT_LIST");
    list->setAccessibleName("Serial ports");
    // Each menu deletes itself once closed, so repeated openings do not pile up menus under the
    // box.
    list->setAttribute(Qt::WA_DeleteOnClose);
    for (const PortEntry& entry : serial_->channel().list_ports()) {
      QAction* pick = list->addAction(to_unicode(port_entry_text(entry)));
      // entry is captured by copy, so the chosen PortEntry outlives the loop and the list it came
      // from.
      connect(pick, &QAction::triggered, this,
              [this, entry] { serial_->channel().choose_port(entry); });
    }
    // Opens the menu just under the box's bottom-left corner, converted to screen coordinates.
    list->popup(mapToGlobal(rect().bottomLeft()));
  }

 private:
  SerialSubsystem* serial_;
};

// Qt names a list box after its current value for screen readers; its caption reaches them as
// the label of the box (a labelled-by relation) and in its description.
void name_list(QComboBox* box, QLabel* caption) {
  caption->setBuddy(box);
  box->setAccessibleDescription(caption->text());
}

QToolButton* help_picture(QWidget* parent, const char* name, const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setAccessibleName(tip);
  button->setToolTip(tip);
  button->setIcon(vector_icon(flow_pictures::help));
  button->setAutoRaise(true);
  return button;
}

// Maps the channel's colour codes to the panel's colours; any other code gives an invalid QColor,
// which means the default look.
QColor port_colour(long colour) {
  if (colour == SerialDisplay::kOpenColour) return flow_pictures::kLightGreen;
  if (colour == SerialDisplay::kErrorColour) return flow_pictures::kLightRed;
  return QColor();
}

QColor scale_colour(long colour) {
  if (colour == UsbScaleDisplay::kFoundColour) return flow_pictures::kLightGreen;
  if (colour == UsbScaleDisplay::kErrorColour) return flow_pictures::kLightRed;
  return QColor();
}

// Starts from the parent's palette, so an invalid colour restores the inherited look; with a
// colour, the text role matching the background is set to black, Text for Base and WindowText
// otherwise.
void paint_background(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->parentWidget()->palette();
  if (colour.isValid()) {
    palette.setColor(role, colour);
    palette.setColor(role == QPalette::Base ? QPalette::Text : QPalette::WindowText, Qt::black);
  }
  widget->setPalette(palette);
}

}  // namespace

SerialPanel::SerialPanel(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                         ChannelRefs channels, Application& app, MessageBox& messages)
    : SettingsPanel(parent, "FR_CFG_SERIAL", "Serial Port", 0, logic, settings),
      channels_(channels),
      app_(app),
      messages_(messages) {
  port_caption_ = caption("Serial Port Number:", 14, 38, 130);
  port_box_ = place(new PortBox(this, channels_.serial), "INP_COMMPORT", "Serial Port Number", 146,
                    36, 110, 24, "Serial port number");
  // Editable so a port can be typed; the inner line edit gets this panel's filter, and eventFilter
  // looks it up by the combo's name INP_COMMPORT.
  port_box_->setEditable(true);
  // Needed for the Base colour set by show_display and show_scale to be painted.
  port_box_->setAutoFillBackground(true);
  port_box_->lineEdit()->installEventFilter(this);
  binder_.bind_combo(port_box_, "INP_COMMPORT");
  auto* usb = place(new QCheckBox("USB Scale Without Serial Port driver", this), "SW_USB_SCALE",
                    "USB Scale Without Serial Port driver", 14, 262, 300, 24);
  binder_.bind_check(usb, "SW_USB_SCALE");

  // Both frames take the same rectangle; show_display makes exactly one of them visible.
  serial_frame_ = place(new QFrame(this), "FR_SERIAL_IN", "Serial settings", 8, 64, 404, 190);
  scale_frame_ = place(new QFrame(this), "FR_USB_IN", "USB scale", 8, 64, 404, 190);
  scale_frame_->setFrameShape(QFrame::StyledPanel);
  build_scale_frame();
  scale_frame_->hide();

  // Only the baud list is editable so an unlisted rate can be typed; the other lists accept picks
  // only.
  combo("INP_COM_CFG_LST(0)", "Baud", 6, 6, 84,
        {"110", "300", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}, true);
  combo("INP_COM_CFG_LST(1)", "Parity", 96, 6, 76, {"None", "Even", "Mark", "Odd", "Space"}, false);
  combo("INP_COM_CFG_LST(2)", "Data bits", 178, 6, 60, {"5", "6", "7", "8"}, false);
  combo("INP_COM_CFG_LST(3)", "Stop bits", 244, 6, 60, {"1", "2"}, false);
  combo("LST_HANDSHAKING", "Handshaking", 310, 6, 90, {"None", "XonXoff", "Rts", "RtsXonXoff"},
        false);

  // Each field has its caption above and the edit 18 pixels lower, is bound to the setting of the
  // same name and goes through the key filter.
  auto field = [this](const char* name, const QString& label, const QString& tip, int left, int top,
                      int width) {
    auto* caption_label = new QLabel(label, serial_frame_);
    caption_label->setGeometry(left, top, width, 18);
    auto* edit = place(new QLineEdit(serial_frame_), name, label, left, top + 18, width, 24, tip);
    binder_.bind_text(edit, name);
    edit->installEventFilter(this);
    return edit;
  };
  field("INP_COM_CFG_TIMEOUT", "Timeout (s)",
        "Seconds of quiet that end a line; 999 suppresses repeats", 6, 56, 90);
  field("INP_COM_CFG_ETX", "End of text", "Character code 0..255 that ends a line; empty = none",
        102, 56, 90);
  dtr_switch_ = place(new QCheckBox("DTR", serial_frame_), "SW_DTR", "DTR", 210, 74, 60, 22);
  rts_switch_ = place(new QCheckBox("RTS", serial_frame_), "SW_RTS", "RTS", 276, 74, 60, 22);
  binder_.bind_check(dtr_switch_, "SW_DTR");
  binder_.bind_check(rts_switch_, "SW_RTS");

  auto* init = place(new QPushButton("Initialization ", serial_frame_), "B_INIT_SERIAL",
                     "Initialization", 6, 116, 110, 26, "Send INIT_SERIAL.TXT now");
  auto* interval = place(new QLineEdit(serial_frame_), "INP_INIT_DELAY", "Initialization interval",
                         122, 117, 60, 24, "Interval in seconds (0 = disable)");
  binder_.bind_text(interval, "INP_INIT_DELAY");
  auto* init_help = help_picture(serial_frame_, "B_HELP_INIT_SERIAL", "Serial Port Initialization");
  init_help->setGeometry(186, 116, 26, 26);
  connect(init_help, &QToolButton::clicked, this, [this] { show_initialisation_help(); });

  // "&&" shows a literal ampersand; a single one would mark a keyboard mnemonic.
  cts_dsr_button_ = place(new QPushButton("CTS && DSR", serial_frame_), "B_CTS_DSR", "CTS and DSR",
                          6, 150, 110, 26, "Actions for the CTS and DSR input lines");
  // Lets the Button colour from show_cts_dsr be painted.
  cts_dsr_button_->setAutoFillBackground(true);
  auto* cts_help = help_picture(serial_frame_, "B_HELP_CTS_DSR", "CTS and DSR input");
  cts_help->setGeometry(122, 150, 26, 26);
  connect(cts_help, &QToolButton::clicked, this, [this] { show_cts_dsr_help(); });

  // Without a serial channel the Initialization and CTS & DSR buttons get no handler and no
  // display signal arrives; show_display and show_cts_dsr then return at once.
  if (channels_.serial != nullptr) {
    connect(init, &QPushButton::clicked, this, [this] { channels_.serial->init_file().send(); });
    // The button and switches are redrawn right after configure, so the result shows without
    // waiting for a setting change.
    connect(cts_dsr_button_, &QPushButton::clicked, this, [this] {
      channels_.serial->cts_dsr_actions().configure();
      show_cts_dsr();
    });
    connections_.push_back(
        channels_.serial->channel().display_changed.connect([this] { show_display(); }));
    // The button and the interval are usable exactly while INIT_SERIAL.TXT exists.
    auto show_availability = [this, init, interval] {
      const bool available = channels_.serial->init_file().available();
      init->setEnabled(available);
      interval->setEnabled(available);
    };
    connections_.push_back(
        channels_.serial->init_file().availability_changed.connect(show_availability));
    // Run once now so the button and interval start in the right state before any availability
    // change.
    show_availability();
  }
  for (const char* name :
       {"AFF_CTS_ACT(0)", "AFF_CTS_ACT(1)", "AFF_DSR_ACT(0)", "AFF_DSR_ACT(1)"}) {
    // on_change also runs show_cts_dsr at once, so the button colour and the DTR and RTS switches
    // are set during construction.
    binder_.on_change(name, [this] { show_cts_dsr(); });
  }
  if (channels_.usb != nullptr) {
    connections_.push_back(channels_.usb->display_changed.connect([this] { show_scale(); }));
  }
  // The first paint; it also decides which of the two frames is visible.
  show_display();
}

void SerialPanel::build_scale_frame() {
  // status, manufacturer and model are filled in by show_scale.
  status = place(new QLabel(scale_frame_), "AFF_USBSCALE_STATUS", "Scale status", 6, 6, 392, 24);
  status->setAutoFillBackground(true);
  status->setFrameShape(QFrame::Panel);
  status->setFrameShadow(QFrame::Sunken);
  auto label = [this](const QString& text, int left, int top, int width) {
    auto* caption_label = new QLabel(text, scale_frame_);
    caption_label->setGeometry(left, top, width, 18);
    return caption_label;
  };
  label("Manufacturer:", 6, 36, 86);
  manufacturer =
      place(new QLabel("-----", scale_frame_), "AFF_MANUFAC", "Manufacturer", 98, 36, 114, 18);
  label("Model:", 218, 36, 44);
  model = place(new QLabel("-----", scale_frame_), "AFF_MODEL", "Model", 262, 36, 136, 18);

  // Like combo, but parented to the scale frame and without the key filter, so scale lists are not
  // filtered.
  auto list = [this, &label](const char* name, const QString& text, int left, int top, int width,
                             const QStringList& items, bool editable) {
    QLabel* caption_label = label(text, left, top, width);
    auto* box = place(new QComboBox(scale_frame_), name, text, left, top + 18, width, 24);
    name_list(box, caption_label);
    box->addItems(items);
    // A pick-only list refuses typed text.
    box->setEditable(editable);
    binder_.bind_combo(box, name);
    return box;
  };
  list("LST_USB_OUTPUT", "Output", 6, 60, 230,
       {"{lbs}{ENTER}", "{oz}{ENTER}", "{g}{ENTER}", "{kg}{ENTER}", "{lbs}{TAB}{oz}{ENTER}",
        "{lbs}{ENTER}{oz}{ENTER}", "{lbs}{TAB}", "{oz}{TAB}", "{g}{TAB}", "{kg}{TAB}",
        "{lbs}{TAB}{oz}{TAB}", "{lbs}{ENTER}{oz}{TAB}", "{lbs}", "{oz}", "{g}", "{kg}",
        "{lbs}{TAB}{oz}", "{lbs}{ENTER}{oz}"},
       true);
  list("LST_USB_OUTPUT_FORMAT", "Format", 242, 60, 110,
       {"#", "#.#", "#.##", "#.###", "#.####", "#.#####", "#.######", "#.#######", "#.########"},
       true);
  list("LST_USB_MODE", "Mode", 6, 106, 230,
       {"When it is stable", "Continuous", "On demand {USB_TX[REQWEIGHT]}"}, false);
  auto* log = place(new QCheckBox("Log USB Communication", scale_frame_), "SW_USB_LOG",
                    "Log USB Communication", 6, 156, 250, 24, ScaleLog::kFileName);
  binder_.bind_check(log, "SW_USB_LOG");
  auto* window = place(new QPushButton("Scale window...", scale_frame_), "B_USB_SCALE_WINDOW",
                       "Scale window", 262, 154, 136, 26, "Read, Continuous and the results list");
  // Disabled without a USB scale channel, which keeps the click handler from dereferencing a null
  // channels_.usb.
  window->setEnabled(channels_.usb != nullptr);
  connect(window, &QPushButton::clicked, this, [this] {
    // Created at the first click and kept; as the panel's child it is deleted with it, and later
    // clicks show and raise the same window.
    if (scale_window_ == nullptr) scale_window_ = new ScaleWindow(this, *channels_.usb);
    scale_window_->show();
    scale_window_->raise();
  });
}

void SerialPanel::show_scale() {
  // While there is no active USB scale, the status shows the serial channel's scale_status, red
  // when non-empty and default when empty; manufacturer and model keep their earlier text.
  if (channels_.usb == nullptr || !channels_.usb->active()) {
    // Until the scale takes over, the serial channel says that it searches.
    if (channels_.serial == nullptr) return;
    const SerialDisplay& display = channels_.serial->channel().display();
    status->setText(to_unicode(display.scale_status));
    status->setToolTip(QString());
    paint_background(status, QPalette::Window,
                     display.scale_status.empty() ? QColor() : flow_pictures::kLightRed);
    return;
  }
  const UsbScaleDisplay& display = channels_.usb->display();
  status->setText(to_unicode(display.status));
  status->setToolTip(to_unicode(display.status_tooltip));
  paint_background(status, QPalette::Window, scale_colour(display.status_colour));
  // An empty maker or model shows "-----", as at construction.
  manufacturer->setText(display.manufacturer.empty() ? QString("-----")
                                                     : to_unicode(display.manufacturer));
  model->setText(display.model.empty() ? QString("-----") : to_unicode(display.model));
  // show_display paints the serial colour first and then calls show_scale, so in scale mode this
  // scale colour is the one left on the port box.
  if (scale_frame_->isVisibleTo(this)) {
    paint_background(port_box_, QPalette::Base, scale_colour(display.port_colour));
  }
}

// Caption label 18 pixels tall at left and top, box just below; name_list links them for screen
// readers and editable boxes get the key filter.
QComboBox* SerialPanel::combo(const char* name, const QString& label, int left, int top, int width,
                              const QStringList& items, bool editable) {
  auto* caption_label = new QLabel(label, serial_frame_);
  caption_label->setGeometry(left, top, width, 18);
  auto* box = place(new QComboBox(serial_frame_), name, label, left, top + 18, width, 24);
  name_list(box, caption_label);
  box->addItems(items);
  box->setEditable(editable);
  if (editable) box->lineEdit()->installEventFilter(this);
  binder_.bind_combo(box, name);
  return box;
}

void SerialPanel::show_display() {
  if (channels_.serial == nullptr) return;
  const SerialDisplay& display = channels_.serial->channel().display();
  // Starts from the panel's palette so a port without a colour code returns to the default look.
  QPalette palette = this->palette();
  const QColor colour = port_colour(display.port_colour);
  if (colour.isValid()) {
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, Qt::black);
  }
  port_box_->setPalette(palette);
  QString tip = display.in_error() ? "Serial Port ERROR !" : "Serial port number";
  // Any problem text is added on its own line below the error or normal tip.
  if (!display.problem.empty()) tip += "\n" + to_unicode(display.problem);
  port_box_->setToolTip(tip);
  port_box_->setEnabled(display.port_enabled);
  // Scale mode swaps the frames and hides the port caption; the port box itself stays shown.
  serial_frame_->setVisible(!display.usb_scale_mode);
  port_caption_->setVisible(!display.usb_scale_mode);
  scale_frame_->setVisible(display.usb_scale_mode);
  if (display.usb_scale_mode) show_scale();
}

void SerialPanel::show_cts_dsr() {
  if (channels_.serial == nullptr) return;
  const CtsDsrActions& actions = channels_.serial->cts_dsr_actions();
  QPalette palette = this->palette();
  // Lit only when the actions say so; otherwise the panel palette resets the button colour.
  if (actions.button_lit()) palette.setColor(QPalette::Button, flow_pictures::kLightGreen);
  cts_dsr_button_->setPalette(palette);
  // DTR and RTS are both enabled or disabled by the same check.
  dtr_switch_->setEnabled(actions.control_switches_usable());
  rts_switch_->setEnabled(actions.control_switches_usable());
}

void SerialPanel::show_initialisation_help() {
  // The path shown is where the configuration resolves the initialisation file, so the message
  // names the real location.
  const std::string path = app_.configuration().file_path(SerialInitFile::kFileName);
  messages_.show("If the file:\n" + path +
                     "\nis present, then the contents of this file will be sent:\n"
                     "- At startup.\n- If you click to the button Initialization.\n"
                     "- At interval of X seconde(s) (0 = disable).\n"
                     "* Enter the interval in the field beside the button 'Initialization'.\n"
                     "To send special ASCII character use this sequence in the file:\n"
                     "{ASCII:XXX}\nExample: Hello{ASCII:13}{ASCII:10}",
                 "Serial Port Initialization", MessageIcon::Information);
}

void SerialPanel::show_cts_dsr_help() {
  messages_.show(
      "With the input pins CTS and DSR of your serial port you can generate action in your "
      "computer.\nFor example: If you put a hardware switch between the pin 7 and 8 of your "
      "serial port DB9.\nand in the configuration CTS (action push) you enter {F1}, then when you "
      "activate the hardware switch, F1 is simulated in your computer.",
      "CTS and DSR input", MessageIcon::Question);
}

bool SerialPanel::eventFilter(QObject* watched, QEvent* event) {
  // The input filters: commas stay out of the comma-separated settings.
  QWidget* control = qobject_cast<QWidget*>(watched);
  if (control != nullptr && qobject_cast<QLineEdit*>(control) != nullptr &&
      qobject_cast<QComboBox*>(control->parentWidget()) != nullptr) {
    control = control->parentWidget();
  }
  // Events from objects that are not widgets go straight to the base filter.
  if (control == nullptr) return SettingsPanel::eventFilter(watched, event);
  const std::string name = from_unicode(control->objectName());
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (event->type() == QEvent::KeyPress && edit != nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only single printable characters are filtered; Backspace, arrows and other editing keys pass
    // untouched.
    if (text.size() == 1 && text[0].isPrint()) {
      const std::optional<char> kept = filter_serial_key(name, from_unicode(text).front());
      // Returning true swallows the key, so a rejected character never reaches the field.
      if (!kept) return true;
      // When the filter gives another character, it is inserted by hand and textEdited emitted as
      // for a typed key, and the original key is swallowed.
      if (to_unicode(std::string(1, *kept)) != text) {
        edit->insert(to_unicode(std::string(1, *kept)));
        emit edit->textEdited(edit->text());
        return true;
      }
    }
  } else if (event->type() == QEvent::FocusOut && edit != nullptr) {
    // On leaving, the whole text is filtered again and stored only if it changed; the binder's
    // on_change then writes the filtered text back into the field.
    const std::string kept = filter_serial_field_on_leave(name, from_unicode(edit->text()));
    if (kept != from_unicode(edit->text())) binder_.model().store(name, kept);
  }
  // Every event still reaches the base filter, also after a key was handled here or a value
  // stored.
  return SettingsPanel::eventFilter(watched, event);
}

}  // namespace tavrin
