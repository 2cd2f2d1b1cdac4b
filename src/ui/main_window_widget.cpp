#include "ui/main_window_widget.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QUrl>

#include "platform/qt/code_page.h"
#include "platform/qt/window_raising.h"
#include "ui/configuration_set_list.h"
#include "ui/control_names.h"
#include "ui/data_flow_picture.h"
#include "ui/debugger_panel.h"
#include "ui/file_panel.h"
#include "ui/filtering_panel.h"
#include "ui/flow_pictures.h"
#include "ui/keyboard_panel.h"
#include "ui/serial_panel.h"
#include "ui/step_panel.h"
#include "ui/tcpip_panel.h"
#include "ui/twips.h"
#include "ui/vector_icon.h"

namespace tavrin {

namespace {

QToolButton* strip_button(QWidget* parent, const char* name, const QString& caption,
                          const QString& tip, Drawing drawing) {
  auto* button = new QToolButton(parent);
  name_control(button, name, caption.isEmpty() ? tip : caption, tip);
  button->setIcon(vector_icon(std::move(drawing)));
  button->setText(caption);
  button->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly
                                               : Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

}  // namespace

MainWindowWidget::MainWindowWidget(Application& app, LineCore& core, MainWindow& logic,
                                   ChannelRefs channels, ArrowBlink& blink, InputBox& input,
                                   MessageBox& messages, PanelTools tools)
    : app_(app),
      core_(core),
      logic_(logic),
      messages_(messages),
      input_(input),
      help_(std::make_unique<HelpWindow>(this)) {
  setObjectName("F_MAIN");
  setAccessibleName("Tavrin");
  setWindowTitle(to_unicode(app.window_title()));
  setFixedWidth(pixels(kWidthTwips));
  build_strip();

  main_frame_ = new DataFlowPicture(this, logic, app.settings(), channels, blink);
  main_frame_->move(0, pixels(kMainTopTwips));
  SettingsModel& settings = app.settings();
  panels_["FR_CFG_SERIAL"] = new SerialPanel(main_frame_, logic, settings, channels, app, messages);
  panels_["FR_CFG_TCPIP"] = new TcpipPanel(main_frame_, logic, settings, channels);
  panels_["FR_CFG_FILE"] =
      new FilePanel(main_frame_, logic, settings, channels, app.configuration().drive());
  panels_["FR_CFG_KB"] = keyboard_panel_ = new KeyboardPanel(main_frame_, logic, settings);
  panels_["FR_CFG_FILTERING"] =
      new FilteringPanel(main_frame_, logic, settings, tools.filter_editor);
  panels_["FR_CFG_DEBUGGER"] = new DebuggerPanel(main_frame_, logic, settings, tools.debugger);
  step_frame_ = new StepPanel(this, logic);
  use_tray(true);
  show_form(false);
}

MainWindowWidget::~MainWindowWidget() = default;

void MainWindowWidget::build_strip() {
  password_edit_ = new QLineEdit(this);
  name_control(password_edit_, "INP_PASS", "Password field", "Password field");
  password_edit_->setEchoMode(QLineEdit::Password);
  password_edit_->setStyleSheet("lineedit-password-character: 42");  // "*"
  password_edit_->setPlaceholderText("Password");
  password_edit_->setGeometry(twips_rect(120, kPasswordTopTwips, 2700, 330));
  password_edit_->installEventFilter(this);
  // Every change is evaluated, typed or set from outside (a screen reader, an automation
  // tool); only the logic's own emptying is not. The text is never traced or kept.
  connect(password_edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { logic_.password_edited(from_unicode(text)); });

  instance_label_ = new QLabel(this);
  instance_label_->setObjectName("AFF_INSTANCE");
  instance_label_->setGeometry(twips_rect(8400, kPasswordTopTwips, 2400, 330));
  instance_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  show_title();

  password_picture_ = new QLabel(this);
  name_control(password_picture_, "PIC_PASSWORD", "Password hint", "Click to close");
  password_picture_->setText(
      "\u25C0 Type the password here to open the configuration.\n"
      "At the first start it is: open.settings.panel.ok");
  password_picture_->setGeometry(twips_rect(4800, 30, 5100, 630));
  password_picture_->setFrameShape(QFrame::StyledPanel);
  password_picture_->setAutoFillBackground(true);
  password_picture_->setBackgroundRole(QPalette::ToolTipBase);
  password_picture_->setForegroundRole(QPalette::ToolTipText);
  password_picture_->installEventFilter(this);
  password_picture_->hide();

  password_edit_button_ = strip_button(this, "B_PASSWORD_EDIT", "", "Change Configuration Password",
                                       flow_pictures::key);
  password_edit_button_->setGeometry(twips_rect(2940, 60, 420, 390));
  connect(password_edit_button_, &QToolButton::clicked, this,
          [this] { logic_.change_passwords_clicked(input_, messages_); });

  // The locked window's way back to the hint and the help once the first-use panel is closed;
  // unlocked, the help picture of FR_MAIN does the same.
  locked_help_button_ = strip_button(this, "B_HLP(2)", "", "Help", flow_pictures::help);
  locked_help_button_->setGeometry(password_edit_button_->geometry());
  connect(locked_help_button_, &QToolButton::clicked, this, [this] { logic_.help_clicked(); });

  save_button_ =
      strip_button(this, "B_SAVE", "Save Configuration", "Save Configuration", flow_pictures::disk);
  save_button_->setGeometry(twips_rect(3450, 60, 2700, 390));
  connect(save_button_, &QToolButton::clicked, this, [this] { logic_.save_clicked(); });

  read_only_picture_ = strip_button(this, "PIC_READONLY", "Read only",
                                    "The configuration could not be saved", flow_pictures::lock);
  read_only_picture_->setGeometry(twips_rect(6300, 60, 1800, 390));
  read_only_picture_->hide();

  auto* set_list = new ConfigurationSetList(this);
  set_list->setGeometry(twips_rect(6300, 60, 3150, 390));
  read_only_picture_->raise();  // above the set list when both are shown

  auto* minimise =
      strip_button(this, "B_MIN", "", "Minimize to Tray Icon", flow_pictures::minimise);
  minimise->setGeometry(twips_rect(kWidthTwips - 600, 60, 450, 390));
  connect(minimise, &QToolButton::clicked, this, [this] { logic_.minimise_clicked(); });
}

void MainWindowWidget::show_title() {
  setWindowTitle(to_unicode(app_.window_title()));
  const QString instance = to_unicode(app_.settings().get(&ProgramSection::instance));
  instance_label_->setText(instance);
  instance_label_->setAccessibleName(instance);
  instance_label_->setVisible(!instance.isEmpty());
}

void MainWindowWidget::use_tray(bool tray) {
  tray_ = tray;
  // No close, minimise or maximise box; from the tray the window is a tool
  // window (off the task bar) kept on top.
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (tray) {
    flags |= Qt::Tool | Qt::WindowStaysOnTopHint;
  } else {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  const bool shown = isVisible();
  setWindowFlags(flags);
  if (shown) show();
}

void MainWindowWidget::show_window() {
  if (!placed_) {
    // The first time, near the top right corner where trays usually sit, but clear of the
    // tray itself so that its icon can still be clicked.
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(std::max(area.left(), area.right() - frameGeometry().width() - kTrayClearance),
           area.top() + kTrayClearance);
    }
  }
  bring_forward(*this);
}

void MainWindowWidget::place(const QPoint& position) {
  placed_ = true;
  move(position);
}

void MainWindowWidget::show_keyboard_backend(const std::string& backend) {
  keyboard_panel_->show_backend(QString::fromStdString(backend));
}

void MainWindowWidget::hide_window() { hide(); }

void MainWindowWidget::minimise_window() { showMinimized(); }

void MainWindowWidget::clear_password_field() {
  const QSignalBlocker not_evaluated(password_edit_);
  password_edit_->clear();
}

void MainWindowWidget::focus_password_field() { password_edit_->setFocus(Qt::OtherFocusReason); }

void MainWindowWidget::show_form(bool unlocked) {
  unlocked_ = unlocked;
  QPalette palette = password_edit_->palette();
  if (unlocked) {
    palette.setColor(QPalette::Base, flow_pictures::kLightGreen);  // &H80FF80: open
    palette.setColor(QPalette::Text, Qt::black);
  } else {
    palette = QPalette();
  }
  password_edit_->setPalette(palette);
  main_frame_->setVisible(unlocked);
  save_button_->setVisible(unlocked);
  password_edit_button_->setVisible(unlocked);
  locked_help_button_->setVisible(!unlocked);
  fit_height();
}

void MainWindowWidget::fit_height() {
  // From where the password field and FR_MAIN stand, which a skin may have moved.
  int height = unlocked_ ? main_frame_->y() + main_frame_->height() + pixels(kUnlockedExtraTwips)
                         : password_edit_->y() + pixels(kLockedExtraTwips);
  if (step_frame_->isVisibleTo(this))
    height = std::max(height, step_frame_->geometry().bottom() + 8);
  setFixedHeight(height);
}

void MainWindowWidget::place_help_below() {
  const QRect frame = frameGeometry();
  help_->move(frame.left(), frame.top() + frame.height());
  fit_on_screen(*help_);
}

void MainWindowWidget::show_password_hint(bool shown) { password_picture_->setVisible(shown); }

void MainWindowWidget::open_help(HelpPlacement placement) {
  help_->first_page();
  const Qt::WindowModality modality =
      placement == HelpPlacement::Modal ? Qt::ApplicationModal : Qt::NonModal;
  if (help_->windowModality() != modality) {
    help_->hide();  // a shown window keeps the modality it was shown with
    help_->setWindowModality(modality);
  }
  // Below the window in both cases, where it leaves the password field and the hint in view.
  place_help_below();
  bring_forward(*help_);
}

void MainWindowWidget::close_help() { help_->hide(); }

void MainWindowWidget::show_step_panel(bool shown) {
  step_frame_->setVisible(shown);
  step_frame_->raise();
  fit_height();
}

void MainWindowWidget::show_panel(const std::string& panel) {
  for (const auto& [name, widget] : panels_) {
    widget->setVisible(name == panel);
    if (name == panel) widget->raise();
  }
}

void MainWindowWidget::show_read_only(bool shown) { read_only_picture_->setVisible(shown); }

void MainWindowWidget::show_about(const std::string& text) {
  messages_.show(text, "About", MessageIcon::Information);
}

void MainWindowWidget::open_manual(const std::string& page) {
  if (!manual_) manual_ = std::make_unique<ManualWindow>(this);
  manual_->open(ManualWindow::page_url(to_unicode(page)));
}

void MainWindowWidget::open_address(const std::string& address) {
  QDesktopServices::openUrl(QUrl(to_unicode(address), QUrl::StrictMode));
}

bool MainWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == password_edit_) {
    // A second click soon after the first arrives as a double click; it is a click all the same.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      logic_.password_field_clicked();
    } else if (event->type() == QEvent::KeyPress && core_.ports.capture_suppression != nullptr) {
      // Keys typed here must never reach keyboard capture.
      core_.ports.capture_suppression->arm();
    }
  } else if (watched == password_picture_ && event->type() == QEvent::MouseButtonPress) {
    logic_.hint_clicked();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindowWidget::closeEvent(QCloseEvent* event) {
  // The window manager's close (its button, Alt+F4, a task bar's menu) hides the window: only
  // the exit password ends the program. The end of the session arrives as SIGTERM, or as a
  // close from Qt's session handling, and runs the normal exit.
  event->ignore();
  if (event->spontaneous()) {
    logic_.close_requested();
  } else {
    app_.exit();
  }
}

void MainWindowWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Only the window manager knows the frame before the window is shown; once it is framed,
  // a title bar above the screen's top edge is brought back.
  if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && isVisible()) {
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    if (frame.top() < area.top() || frame.left() < area.left()) {
      move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
      return;
    }
  }
  // The window manager may move the window after it is shown: the help follows it.
  if (help_->isVisible()) place_help_below();
}

void MainWindowWidget::resizeEvent(QResizeEvent* event) {
  if (help_->isVisible()) place_help_below();
  QWidget::resizeEvent(event);
}

void MainWindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  logic_.background_double_clicked();
  event->accept();
}

void MainWindowWidget::changeEvent(QEvent* event) {
  // The window returns to its normal state when it gets the focus.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
  QWidget::changeEvent(event);
}

}  // namespace tavrin
