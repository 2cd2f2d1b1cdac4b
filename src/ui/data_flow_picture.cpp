/*
 * Builds and paints the main data flow picture: six section rows, each with an input box on the
 * left and an output box on the right, and the line processor between them. The constructor
 * creates the rows, the processor controls, and the status chips and arrows. It then binds
 * settings so that section switches show or hide covers, and output settings set the direction
 * switches. Every channel signal and each blink change funnels into show_statuses, which repaints
 * the chips and arrows. paintEvent draws the boxes and flow arrows from the current settings.
 * Clicks are handed to MainWindow, except keyboard capture, which the picture writes into the
 * settings itself.
 */
#include "ui/data_flow_picture.h"

#include <QPainter>
#include <QPushButton>

#include "channels/file/file_channel.h"
#include "channels/network/plugin_link.h"
#include "channels/network/tcp_link.h"
#include "channels/serial/serial_subsystem.h"
#include "channels/usb/usb_scale.h"
#include "core/text_util.h"
#include "platform/qt/code_page.h"
#include "ui/control_names.h"
#include "ui/flow_pictures.h"
#include "ui/twips.h"
#include "ui/vector_icon.h"

namespace tavrin {

namespace {

constexpr int kTop = 30;  // below the column headings
// Row n starts at kTop + n * kRowPitch, for example row 5 at 30 + 360 = 390. A 64-pixel row height
// in a 72-pixel pitch leaves an 8-pixel gap between rows.
constexpr int kRowPitch = 72;
constexpr int kRowHeight = 64;
constexpr int kInputLeft = 8;
constexpr int kInputWidth = 176;  // clear of the settings panels' place
constexpr int kOutputWidth = 200;
// The processor spans x 300 to 477, and its vertical centre 388 places the processor buttons.
constexpr int kProcessorLeft = 300;
constexpr int kProcessorRight = 477;
constexpr int kOutputLeft = 569;

// Icon-only buttons use the tool tip as their accessible name and a 20-pixel icon. Captioned
// buttons show the text under a 28-pixel icon.
QToolButton* picture_button(QWidget* parent, const QString& name, const QString& caption,
                            const QString& tool_tip, Drawing drawing) {
  auto* button = new QToolButton(parent);
  name_control(button, name, caption.isEmpty() ? tool_tip : caption, tool_tip);
  button->setIcon(vector_icon(std::move(drawing)));
  button->setText(caption);
  button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextUnderIcon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::StrongFocus);
  button->setCursor(Qt::PointingHandCursor);
  button->setIconSize(caption.isEmpty() ? QSize(20, 20) : QSize(28, 28));
  return button;
}

// Colour codes 1 and 2 map to light green and light red. Any other code gives an invalid QColor,
// which paint_chip treats as "no status colour".
QColor status_colour(int colour) {
  switch (colour) {
    case 1:
      return flow_pictures::kLightGreen;
    case 2:
      return flow_pictures::kLightRed;
    default:
      return QColor();
  }
}

}  // namespace

// One row of the picture: a section with its input part and output part.
struct DataFlowPicture::Row {
  const char* caption;
  MainWindow::Section section;
  const char* enable_switch;
  const char* input_cover;
  const char* output_cover;  // may be the same cover as the input's
  // An empty string means the row has no config button, as for the Virtual KB row.
  const char* config_button;
  const char* panel;
};

namespace {

// These switch names are also the setting names passed to binder_ and stored_on. build_row
// compares against them to add each row's extra controls.
const char* const kSerial = "SW_ENABLE_SERIAL";
const char* const kFile = "SW_ENABLE_FILE";
const char* const kTcp = "SW_ENABLE_TCP";
const char* const kPlugin = "SW_ENABLE_PLUGIN";
const char* const kKeyboard = "SW_ENABLE_KB";
const char* const kButtons = "SW_ENABLE_VKB";

}  // namespace

DataFlowPicture::DataFlowPicture(QWidget* parent, MainWindow& logic, SettingsModel& settings,
                                 ChannelRefs channels, ArrowBlink& blink)
    : QWidget(parent),
      logic_(logic),
      settings_(settings),
      channels_(channels),
      blink_(blink),
      binder_(settings) {
  // The arrows blink only while the picture is on screen, not while the window waits in the tray.
  blink_.set_on_screen(false);
  setObjectName("FR_MAIN");
  setAccessibleName("Data flow");
  // The size is fixed and converted from twips, so the absolute geometry below stays in range.
  setFixedSize(pixels(kWidthTwips), pixels(kHeightTwips));
  // The array order gives the row index: serial 0, file 1, TCP 2, plugin 3, keyboard 4, buttons 5.
  // Status chips, arrows and the flows table in paintEvent assume these indices.
  const Row rows[] = {
      {"Serial Port", MainWindow::Section::Serial, kSerial, "BOX_CACHE(0)", "BOX_CACHE(1)",
       "B_CFG_SERIAL", "FR_CFG_SERIAL"},
      {"File", MainWindow::Section::File, kFile, "BOX_CACHE(6)", "BOX_CACHE(6)", "B_CFG_FILE",
       "FR_CFG_FILE"},
      {"TCP/IP", MainWindow::Section::Tcp, kTcp, "BOX_CACHE(2)", "BOX_CACHE(2)", "B_CFG_TCPIP",
       "FR_CFG_TCPIP"},
      // The plugin link is configured in the TCP/IP panel, next to the link it answers on.
      {"Plugin link", MainWindow::Section::Plugin, kPlugin, "BOX_CACHE(8)", "BOX_CACHE(10)",
       "B_CFG_PLUGIN", "FR_CFG_TCPIP"},
      {"Keyboard", MainWindow::Section::Keyboard, kKeyboard, "BOX_CACHE(4)", "BOX_CACHE(5)",
       "B_CFG_KB", "FR_CFG_KB"},
      {"Virtual KB", MainWindow::Section::Buttons, kButtons, "BOX_CACHE(11)", "BOX_CACHE(12)", "",
       ""},
  };
  for (int i = 0; i < 6; ++i) build_row(rows[i], i);
  build_processor();
  // This comes after build_row because show_statuses writes file_title_, which build_row creates.
  connect_statuses();
  for (const char* name : {kSerial, kFile, kTcp, kPlugin, kKeyboard, kButtons}) {
    // Any section switch change reapplies all covers, not only that section's.
    binder_.on_change(name, [this] { show_covers(); });
  }
  for (const char* name : {"SW_OUTPUT(0)", "SW_OUTPUT(1)", "SW_OUTPUT(2)", "SW_OUTPUT(3)",
                           "SW_OUTPUTKB", "VSP_IN_STATUS"}) {
    // Any of these settings refreshes every direction switch together. directions_[i] is paired
    // with kOutputs[i], indexed like the output number chosen in build_row.
    binder_.on_change(name, [this] {
      for (int i = 0; i < 4; ++i) {
        directions_[i]->set_on(settings_.get(kOutputs[i]));
      }
      // The plugin output shows as on only when the trimmed input_status setting is exactly "1".
      plugin_output_->set_on(trim_blanks(settings_.get(&PluginSection::input_status)) == "1");
      capture_->set_on(settings_.get(&TypingSection::capture));
      // The flow arrows depend on the same settings, so the picture repaints.
      update();
    });
  }
}

QRect DataFlowPicture::input_box(int row) const {
  // For example, row 2 gives the rectangle at (8, 174) sized 176 by 64.
  return QRect(kInputLeft, kTop + row * kRowPitch, kInputWidth, kRowHeight);
}

QRect DataFlowPicture::output_box(int row) const {
  // For example, row 2 gives the rectangle at (569, 174) sized 200 by 64.
  return QRect(kOutputLeft, kTop + row * kRowPitch, kOutputWidth, kRowHeight);
}

QLabel* DataFlowPicture::status_chip(int row, const char* name) {
  auto* chip = new QLabel(this);
  chip->setObjectName(name);
  // The chip sits under the row caption inside the input box, for example at (14, 72) for row 0.
  chip->setGeometry(input_box(row).left() + 6, input_box(row).top() + 42, 114, 18);
  chip->setAlignment(Qt::AlignCenter);
  chip->setAutoFillBackground(true);
  chip->setFrameShape(QFrame::StyledPanel);
  return chip;
}

void DataFlowPicture::paint_chip(QLabel* chip, const std::string& caption, int colour) {
  chip->setText(to_unicode(caption));
  chip->setAccessibleName(to_unicode(caption));
  QPalette palette = this->palette();
  const QColor background = status_colour(colour);
  if (background.isValid()) {
    palette.setColor(QPalette::Window, background);
    // The text is forced to black so it stays readable on the light status colours, even under a
    // dark palette.
    palette.setColor(QPalette::WindowText, Qt::black);  // status colours are light
  } else {
    // With no status, the chip takes the button colour from the current palette.
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  }
  chip->setPalette(palette);
}

void DataFlowPicture::build_row(const Row& row, int index) {
  const QRect in = input_box(index);
  const QRect out = output_box(index);

  // Covers first, so the enable switch stays above its cover.
  for (const char* cover_name : {row.input_cover, row.output_cover}) {
    // A row whose input and output cover share one name, such as file or TCP, creates that cover
    // only once.
    if (covers_.contains(cover_name)) continue;
    auto* cover = new SectionCover(this);
    cover->setObjectName(cover_name);
    const bool whole_row = std::string(row.input_cover) == row.output_cover;
    // A whole-row cover spans from the input box to the output box but is masked to the two boxes,
    // so the processor between them stays visible and clickable. For row 1 the cover is 761 pixels
    // wide, masked to (0, 0, 176, 64) plus (561, 0, 200, 64).
    if (whole_row) {
      cover->setGeometry(in.left(), in.top(), out.right() - in.left() + 1, in.height());
      QRegion mask(QRect(0, 0, in.width(), in.height()));
      mask += QRegion(QRect(out.left() - in.left(), 0, out.width(), out.height()));
      cover->setMask(mask);
    } else {
      cover->setGeometry(cover_name == row.input_cover ? in : out);
    }
    // Covers start hidden; show_covers decides which ones appear.
    cover->hide();
    covers_[cover_name] = cover;
  }

  auto* enable = new QCheckBox("Enable", this);
  name_control(enable, row.enable_switch, QString("Enable ") + row.caption,
               "Click to Enable or Disable");
  enable->setGeometry(in.left() + 6, in.top() + 3, 72, 20);
  const std::string enable_name = row.enable_switch;
  // The tick follows the stored setting whenever it changes.
  binder_.on_change(enable_name, [this, enable, enable_name] {
    enable->setChecked(settings_.stored_on(enable_name));
  });
  // Toggled from anywhere (a click, a screen reader, an automation tool), the switch switches
  // the section; the change shown from the setting itself is no new switch.
  connect(enable, &QCheckBox::toggled, this, [this, enable_name, section = row.section](bool on) {
    if (settings_.stored_on(enable_name) != on) logic_.enable_clicked(section, on);
  });

  auto* caption = new QLabel(row.caption, this);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  caption->setGeometry(in.left() + 6, in.top() + 22, 116, 20);
  // The file row's caption is kept so show_statuses can replace it with the file channel's title.
  if (enable_name == kFile) {
    file_title_ = caption;
    caption->setObjectName("FR_FILE");
  }

  // An empty config_button name means the row gets no config button.
  if (*row.config_button != '\0') {
    const std::string panel = row.panel;
    auto* config = picture_button(this, row.config_button, "Config",
                                  QString("Configure ") + row.caption, flow_pictures::wrench);
    config->setAccessibleName(config->toolTip());  // "Config" alone would not say which
    config->setGeometry(in.right() - 50, in.top() + 6, 46, 52);
    // Controls listed under a cover name are disabled while that cover shows.
    covered_[row.input_cover].push_back(config);
    connect(config, &QToolButton::clicked, this, [this, panel] { logic_.open_panel(panel); });
  }

  const int middle = out.top() + out.height() / 2;
  if (enable_name == kKeyboard) {
    // The capture switch sits where the other rows have a status chip. A click flips
    // TypingSection::capture, and the SW_OUTPUTKB binding then turns the switch on or off.
    capture_ = new DirectionSwitch(this);
    name_control(capture_, "SW_OUTPUTKB", "Keyboard capture", "Capture the keys typed");
    capture_->setGeometry(in.left() + 6, in.top() + 42, 64, 20);
    covered_[row.input_cover].push_back(capture_);
    connect(capture_, &DirectionSwitch::clicked, this, [this] {
      settings_.set(&TypingSection::capture, !settings_.get(&TypingSection::capture));
    });
  }
  // The buttons row has an input side only, so it returns before any output controls are built.
  if (enable_name == kButtons) {
    auto* add =
        picture_button(this, "IMG_ADD_BUTTON", "", "Add a new Button", flow_pictures::add_key);
    add->setGeometry(in.right() - 56, in.top() + 6, 26, 26);
    auto* edit = picture_button(this, "IMG_EDIT_BUTTON", "", "Edit Buttons configuration",
                                flow_pictures::wrench);
    edit->setGeometry(in.right() - 28, in.top() + 6, 26, 26);
    covered_[row.input_cover].push_back(add);
    covered_[row.input_cover].push_back(edit);
    connect(add, &QToolButton::clicked, this, [this] { logic_.add_button_clicked(); });
    connect(edit, &QToolButton::clicked, this, [this] { logic_.edit_buttons_clicked(); });
    return;  // the buttons only send
  }

  // kTips is indexed by the output number 0 to 3 computed below.
  static const char* const kTips[] = {"Redirect to Serial Port", "Redirect to File",
                                      "Redirect to TCP", "Redirect to Keyboard Buffer"};
  auto* label = new QLabel(enable_name == kKeyboard ? "Typing" : row.caption, this);
  label->setGeometry(out.left() + 8, out.top() + 4, out.width() - 16, 18);
  auto* direction = new DirectionSwitch(this);
  direction->setGeometry(out.left() + 8, middle - 4, 64, 24);
  covered_[row.output_cover].push_back(direction);
  // Without a plugin channel, the plugin output switch is shown but its clicks do nothing.
  if (enable_name == kPlugin) {
    plugin_output_ = direction;
    name_control(direction, "VSP_IN_STATUS", "Redirect to Plugin", "Redirect to Plugin");
    if (channels_.plugin != nullptr) {
      connect(direction, &DirectionSwitch::clicked, this,
              [this] { channels_.plugin->toggle_output(); });
    }
    return;
  }
  // Plugin and buttons have already returned, so 3 is reached only by the keyboard row.
  const int output = enable_name == kSerial ? 0
                     : enable_name == kFile ? 1
                     : enable_name == kTcp  ? 2
                                            : 3;
  directions_[output] = direction;
  // The picture's switches are named SW_OUTPUT_PIC(n), apart from the SW_OUTPUT(n) setting names
  // they show.
  const QString name = QString("SW_OUTPUT_PIC(%1)").arg(output);
  name_control(direction, name, kTips[output], kTips[output]);
  connect(direction, &DirectionSwitch::clicked, this,
          [this, output] { logic_.direction_clicked(output); });
}

void DataFlowPicture::build_processor() {
  auto make_heading = [this](const QString& text, int left, int width) {
    auto* label = new QLabel(text, this);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(left, 6, width, 20);
  };
  make_heading("Inputs", kInputLeft, kInputWidth);
  make_heading("Line processor", kProcessorLeft, kProcessorRight - kProcessorLeft);
  make_heading("Outputs", kOutputLeft, kOutputWidth);

  // The centre is (300 + 477) / 2 = 388, so the 120-pixel buttons span 328 to 448.
  const int centre = (kProcessorLeft + kProcessorRight) / 2;
  auto* filtering =
      picture_button(this, "B_CFG_DATA_FILTERING", "Data Filtering",
                     "Search and replace table, prefix and suffix", flow_pictures::wrench);
  filtering->setGeometry(centre - 60, 60, 120, 64);
  connect(filtering, &QToolButton::clicked, this,
          [this] { logic_.open_panel("FR_CFG_FILTERING"); });

  auto* gear = new ActivityGear(this);
  name_control(gear, "PIC_GEAR_ani", "Activity");
  gear->setGeometry(centre - 32, 200, 64, 64);

  auto* debugger = picture_button(this, "B_CFG_DEBUGGER", "Debugger",
                                  "Every line received, executed and sent", flow_pictures::info);
  debugger->setGeometry(centre - 60, 340, 120, 64);
  connect(debugger, &QToolButton::clicked, this, [this] { logic_.open_panel("FR_CFG_DEBUGGER"); });

  // The links along the bottom edge.
  struct Link {
    const char* name;
    const char* caption;
    // A null member pointer marks a link that acts only on a skin address.
    void (MainWindow::*clicked)();
  };
  // "Web site" has no address until a skin gives it one: hidden till then.
  const Link links[] = {{"PIC_MAN", "Manual", &MainWindow::manual_clicked},
                        {"B_UPDATE", "Web site", nullptr},
                        {"URL_SUPPORT", "Support", &MainWindow::support_clicked}};
  int left = kInputLeft;
  for (const Link& link : links) {
    auto* button = new QPushButton(link.caption, this);
    name_control(button, link.name, link.caption);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(left, height() - 24, 80, 22);
    connect(button, &QPushButton::clicked, this, [this, button, clicked = link.clicked] {
      // A skin address in the dynamic property takes precedence over the built-in action.
      const QString address = button->property(kSkinUrlProperty).toString();
      if (!address.isEmpty()) {
        logic_.open_link(from_unicode(address));
      } else if (clicked != nullptr) {
        (logic_.*clicked)();
      }
    });
    // A hidden link does not advance left, so Support follows Manual: Manual at 8, Support at 92,
    // and the autostart box at 176 + 16 = 192.
    if (link.clicked == nullptr) {
      button->hide();
      continue;
    }
    left += 84;
  }

  autostart_ = new QCheckBox("Start with the session", this);
  name_control(autostart_, "CHK_AUTOSTART", "Start with the session",
               "Start Tavrin when you log in to the desktop");
  autostart_->setGeometry(left + 16, height() - 24, 200, 22);
  // The handler reacts only to user clicks. It rereads the real state afterwards, so the tick
  // reverts if the change did not take.
  connect(autostart_, &QCheckBox::clicked, this, [this](bool on) {
    logic_.start_with_session_clicked(on);
    show_autostart();
  });

  auto* help = picture_button(this, "B_HLP(0)", "", "Help", flow_pictures::help);
  // Help and About sit in the top-right corner, 28 pixels apart.
  help->setGeometry(width() - 60, 2, 26, 26);
  connect(help, &QToolButton::clicked, this, [this] { logic_.help_clicked(); });
  auto* about = picture_button(this, "B_ABOUT_ME", "", "About", flow_pictures::info);
  about->setGeometry(width() - 32, 2, 26, 26);
  connect(about, &QToolButton::clicked, this, [this] { logic_.about_clicked(); });
}

void DataFlowPicture::connect_statuses() {
  auto arrow = [this](const char* name, const char* tip, int row) {
    auto* widget = new ErrorArrow(this);
    name_control(widget, name, tip, tip);
    // The arrow sits at x 214, in the gap between an input box's right edge at 183 and the
    // processor at 300.
    widget->setGeometry(kInputLeft + kInputWidth + 30, kTop + row * kRowPitch + 20, 40, 26);
    widget->hide();
    return widget;
  };
  // Only serial, TCP and plugin get an error arrow, on rows 0, 2 and 3.
  serial_arrow_widget_ = arrow("FLECHE_SERIAL", "Serial Port ERROR !", 0);
  tcp_arrow_widget_ = arrow("FLECHE_TCP", "TCP no connection !", 2);
  plugin_arrow_widget_ = arrow("VSP_OUT_STATUS", "Plugin no communication !", 3);
  serial_chip_ = status_chip(0, "STATUS_SERIAL");
  file_chip_ = status_chip(1, "STATUS_FILE");
  tcp_chip_ = status_chip(2, "STATUS_TCP");
  plugin_chip_ = status_chip(3, "STATUS_PLUGIN");

  // Every status source below calls show_statuses, which redraws all chips and arrows.
  auto show = [this] { show_statuses(); };
  if (channels_.serial != nullptr) {
    connections_.push_back(channels_.serial->channel().display_changed.connect(show));
  }
  if (channels_.usb != nullptr) {
    connections_.push_back(channels_.usb->display_changed.connect(show));
  }
  if (channels_.tcp != nullptr) {
    connections_.push_back(channels_.tcp->status_changed().connect(show));
    // The returned id is what blink_.visible is later asked about for this arrow.
    tcp_arrow_ = blink_.add_arrow(channels_.tcp->status_changed(),
                                  [tcp = channels_.tcp] { return tcp->status().arrow_blinking; });
  }
  if (channels_.plugin != nullptr) {
    connections_.push_back(channels_.plugin->status_changed.connect(show));
    // The plugin arrow blinks only while the plugin section is enabled.
    plugin_arrow_ = blink_.add_arrow(channels_.plugin->status_changed, [this] {
      return channels_.plugin->arrow_blinking() && settings_.get(&PluginSection::enabled);
    });
  }
  if (channels_.file != nullptr) {
    connections_.push_back(channels_.file->status_changed.connect(show));
  }
  // Each blink change reruns show_statuses, which toggles the arrows' visibility.
  connections_.push_back(blink_.changed.connect(show));
  // A port change alters the serial chip's caption.
  binder_.on_change("INP_COMMPORT", show);
  // The first call gives the chips and arrows their state before any signal fires.
  show_statuses();
}

void DataFlowPicture::show_statuses() {
  if (channels_.serial != nullptr) {
    const SerialDisplay& display = channels_.serial->channel().display();
    // The serial port colour is mapped onto status_colour's codes: open gives 1, error gives 2,
    // anything else gives 0.
    int colour = display.port_colour == SerialDisplay::kOpenColour    ? 1
                 : display.port_colour == SerialDisplay::kErrorColour ? 2
                                                                      : 0;
    bool arrow = display.arrow_visible;
    // In scale mode the scale tells whether it is found.
    if (display.usb_scale_mode && channels_.usb != nullptr && channels_.usb->active()) {
      const UsbScaleDisplay& scale = channels_.usb->display();
      // A found scale shows green; any other scale state shows red.
      colour = scale.status_colour == UsbScaleDisplay::kFoundColour ? 1 : 2;
      arrow = scale.arrow_visible;
    }
    const std::string port = trim_blanks(settings_.get(&SerialSection::port));
    // A port setting of " 3 " is trimmed and shown as "Port 3".
    paint_chip(serial_chip_, display.usb_scale_mode ? "USB scale" : "Port " + port, colour);
    // The problem text is offered as a tool tip only in port mode.
    serial_chip_->setToolTip(display.usb_scale_mode ? QString() : to_unicode(display.problem));
    serial_arrow_widget_->setVisible(arrow);
  }
  if (channels_.tcp != nullptr) {
    const TcpStatus& status = channels_.tcp->status();
    paint_chip(tcp_chip_, status.caption(), static_cast<int>(status.colour));
    tcp_chip_->setToolTip(to_unicode(status.tooltip));
    tcp_arrow_widget_->setVisible(blink_.visible(tcp_arrow_));
  }
  if (channels_.plugin != nullptr) {
    const LinkState state = channels_.plugin->state();
    // State None is shown with the NoAddress caption. Only Connected gets a colour; every other
    // state is plain.
    paint_chip(plugin_chip_, link_caption(state == LinkState::None ? LinkState::NoAddress : state),
               state == LinkState::Connected ? 1 : 0);
    plugin_chip_->setToolTip(to_unicode(channels_.plugin->tooltip()));
    plugin_arrow_widget_->setVisible(blink_.visible(plugin_arrow_));
  }
  if (channels_.file != nullptr) {
    paint_chip(file_chip_, channels_.file->status(),
               static_cast<int>(channels_.file->status_colour()));
    file_title_->setText(to_unicode(channels_.file->title()));
  }
}

void DataFlowPicture::show_covers() {
  // A covered control can be reached neither by the mouse nor by the keyboard.
  auto cover = [this](const char* name, bool shown) {
    covers_.at(name)->setVisible(shown);
    // Disabled controls drop out of the focus chain as well as ignoring clicks.
    for (QWidget* control : covered_[name]) control->setEnabled(!shown);
  };
  const bool serial = settings_.get(&SerialSection::enabled);
  cover("BOX_CACHE(0)", !serial);
  cover("BOX_CACHE(1)", !serial);
  cover("BOX_CACHE(2)", !settings_.get(&TcpSection::enabled));
  cover("BOX_CACHE(6)", !settings_.get(&FileSection::enabled));
  const bool plugin = settings_.get(&PluginSection::enabled);
  cover("BOX_CACHE(8)", !plugin);
  cover("BOX_CACHE(10)", !plugin);
  const bool keyboard = settings_.get(&TypingSection::enabled);
  cover("BOX_CACHE(4)", !keyboard);
  cover("BOX_CACHE(5)", !keyboard);
  const bool buttons = settings_.get(&ProgramSection::buttons_enabled);
  cover("BOX_CACHE(11)", !buttons);
  cover("BOX_CACHE(12)", !buttons);
  // The plugin arrow's blink test reads PluginSection::enabled, and toggling that setting fires no
  // plugin signal, so its visibility is rechecked here. show_covers checks plugin_arrow_ >= 0
  // before using it.
  if (plugin_arrow_ >= 0) plugin_arrow_widget_->setVisible(blink_.visible(plugin_arrow_));
  update();
}

// The entry may have been added or removed by hand since the window was last shown.
void DataFlowPicture::show_autostart() {
  // The box is hidden wherever the logic reports that session start cannot be set.
  autostart_->setVisible(logic_.can_start_with_session());
  autostart_->setChecked(logic_.starts_with_session());
}

void DataFlowPicture::showEvent(QShowEvent* event) {
  show_autostart();
  // Blinking resumes once the picture is on screen again.
  blink_.set_on_screen(true);
  QWidget::showEvent(event);
}

void DataFlowPicture::hideEvent(QHideEvent* event) {
  blink_.set_on_screen(false);
  QWidget::hideEvent(event);
}

// The processor rectangle is 5 * 72 + 64 = 424 pixels high, running from y 30 to 454 to cover all
// six rows.
void DataFlowPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();
  QColor frame = colours.color(QPalette::Mid);

  // The line processor in the middle.
  const QRect processor(kProcessorLeft, kTop, kProcessorRight - kProcessorLeft,
                        5 * kRowPitch + kRowHeight);
  painter.setPen(QPen(frame, 2));
  painter.setBrush(colours.color(QPalette::AlternateBase));
  painter.drawRoundedRect(processor, 10, 10);
  painter.setPen(colours.color(QPalette::WindowText));
  // The text fills y 276 to 336, between the gear (200 to 264) and the Debugger button (340 to
  // 404).
  painter.drawText(QRect(processor.left(), 276, processor.width(), 60), Qt::AlignCenter,
                   "search and replace\ncommands\nprefix and suffix");

  struct Flow {
    const char* section;
    bool in;
    bool out;
  };
  // The file row either reads or writes: with file output on, only its outgoing arrow shows,
  // otherwise only its incoming one.
  const bool file_writes = settings_.get(&OutputSection::file);
  // The entries follow the row order of the constructor's rows table.
  const Flow flows[] = {
      {kSerial, true, settings_.get(&OutputSection::serial)},
      {kFile, !file_writes, file_writes},
      {kTcp, true, settings_.get(&OutputSection::tcp)},
      {kPlugin, true, trim_blanks(settings_.get(&PluginSection::input_status)) == "1"},
      {kKeyboard, settings_.get(&TypingSection::capture), settings_.get(&OutputSection::keyboard)},
      {kButtons, true, false},
  };
  const QColor active = colours.color(QPalette::Highlight);
  for (int row = 0; row < 6; ++row) {
    const QRect in = input_box(row);
    const QRect out = output_box(row);
    // A disabled section still gets its boxes but no arrows.
    const bool enabled = settings_.stored_on(flows[row].section);
    painter.setPen(QPen(frame, 1));
    painter.setBrush(colours.color(QPalette::Base));
    painter.drawRoundedRect(in, 6, 6);
    // Row 5, the Virtual KB row, has no output box.
    if (row != 5) painter.drawRoundedRect(out, 6, 6);
    if (!enabled) continue;
    // Both arrows run at the vertical centre of the row's input box.
    const qreal y = in.center().y() + 0.5;
    if (flows[row].in) {
      flow_pictures::flow_arrow(painter, QPointF(in.right() + 4, y), QPointF(kProcessorLeft - 2, y),
                                active);
    }
    // The outgoing arrow runs from the processor's right edge to the output box's left edge.
    if (flows[row].out) {  // PIC_FLECHES(n)
      flow_pictures::flow_arrow(painter, QPointF(kProcessorRight + 2, y),
                                QPointF(out.left() - 4, y), active);
    }
  }
}

}  // namespace tavrin
