/*
 * The all-buttons control panel: a fixed-size tool window that lists the buttons with tick boxes
 * and forwards every click to a ButtonPanel. That ButtonPanel is attached after construction, and
 * until then clicks do nothing. The logic drives the list back through item_added, item_changed
 * and item_removed, and filling_ keeps those changes from being reported as user clicks. Colour,
 * font, file, text and question dialogs open without a parent and return nullopt or false on
 * cancel. The "User movable" box is bound both ways to a program setting. Closing the window only
 * hides it.
 */
#include "ui/buttons_panel_widget.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include "buttons/button_panel.h"
#include "platform/qt/code_page.h"
#include "ui/button_dialogs.h"
#include "ui/control_names.h"

namespace tavrin {

namespace {

// Shared by the import and export file dialogs.
constexpr const char* kDialogTitle = "Buttons (Import/Export) ...";

// Takes the keyboard for a window the window manager does not manage, once it is mapped: its
// first paint comes after that.
class FocusOnFirstPaint : public QObject {
 public:
  // The filter goes on at construction and takes itself off at the first paint, so it acts once;
  // the object must outlive that paint.
  explicit FocusOnFirstPaint(QWidget& window) : window_(window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::Paint) {
      window_.removeEventFilter(this);
      window_.raise();
      window_.activateWindow();
    }
    // Never consumes the event, so the paint that triggered the focus still happens.
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

ButtonsPanelWidget::ButtonsPanelWidget(SettingsModel& settings)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint), settings_(settings) {
  setObjectName("F_BUTTONS_PANEL");
  setWindowTitle("All Buttons control");
  setFixedSize(432, 330);

  auto* caption = new QLabel("Buttons", this);
  caption->setGeometry(8, 4, 200, 18);
  list_ = new QListWidget(this);
  name_control(list_, "LST_BUTTONS", "Buttons");
  // List rows are the indices used by item_clicked, item_changed and item_removed, so rows stay in
  // the logic's order.
  list_->setGeometry(8, 22, 200, 270);
  // The pointer coming over the list brings the panel above the buttons it may cover.
  list_->viewport()->installEventFilter(this);
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // setCheckState in item_added and item_changed emits itemChanged too; without filling_ the
    // logic would hear of ticks it set itself.
    if (filling_ || !logic_) return;
    logic_->item_clicked(list_->row(item), item->checkState() == Qt::Checked);
  });

  const int x = 216;
  auto* add = button("B_ADD", "Add", "Add a new Button", {x, 22, 96, 24});
  auto* remove = button("B_DELETE", "Delete", "Delete selected Buttons", {x + 100, 22, 96, 24});
  auto* view_config = new QCheckBox("View Config", this);
  name_control(view_config, "SW_VIEW_CFG", "View Config");
  view_config->setGeometry(x, 50, 96, 20);
  auto* view_numbers = new QCheckBox("View Numbers", this);
  name_control(view_numbers, "SW_VIEW_NO", "View Numbers");
  view_numbers->setChecked(true);
  view_numbers->setGeometry(x + 100, 50, 112, 20);

  auto* positions = new QGroupBox("Buttons Positions", this);
  positions->setGeometry(x, 72, 196, 76);
  auto* h = new QLabel("H:", positions);
  h->setGeometry(8, 22, 18, 20);
  auto* v = new QLabel("V:", positions);
  v->setGeometry(8, 48, 18, 20);
  // Each entry ties an accessible name and caption to a move direction and a place in the group
  // box; the lambda captures the move by value.
  const struct {
    const char* name;
    const char* caption;
    ButtonWindow::Move move;
    QRect at;
  } moves[] = {{"B_POS_H(0)", "+", ButtonWindow::Move::Right, {28, 20, 30, 22}},
               {"B_POS_H(1)", "-", ButtonWindow::Move::Left, {62, 20, 30, 22}},
               {"B_POS_V(1)", "+", ButtonWindow::Move::Down, {28, 46, 30, 22}},
               {"B_POS_V(0)", "-", ButtonWindow::Move::Up, {62, 46, 30, 22}}};
  for (const auto& m : moves) {
    auto* b = new QToolButton(positions);
    name_control(b, m.name, QString("Move ") + m.caption);
    b->setText(m.caption);
    b->setGeometry(m.at);
    connect(b, &QToolButton::clicked, this, [this, move = m.move] {
      if (logic_) logic_->position_clicked(move);
    });
  }
  speed_ = new QScrollBar(Qt::Vertical, positions);
  name_control(speed_, "SCRL_POS_SPEED", "Moving speed");
  // Speeds run 100 to 900 in steps of 100; each arrow click or page step moves one step.
  speed_->setRange(100, 900);
  speed_->setSingleStep(100);
  speed_->setPageStep(100);
  // Set before valueChanged is connected, so the logic is not told of this starting 900 and the
  // gauge is not placed by the lambda.
  speed_->setValue(900);
  speed_->setGeometry(110, 16, 16, 56);
  gauge_ = new QFrame(positions);
  gauge_->setObjectName("FR_SPEED_GAUGE");
  gauge_->setAutoFillBackground(true);
  QPalette red = gauge_->palette();
  red.setColor(QPalette::Window, Qt::red);
  gauge_->setPalette(red);
  speed_help_ = new QToolButton(positions);
  name_control(speed_help_, "B_HLP_POS", "Moving speed help", "Speed = 100");
  speed_help_->setText("?");
  speed_help_->setGeometry(140, 30, 24, 24);
  connect(speed_, &QScrollBar::valueChanged, this, [this](int value) {
    // The gauge slides over 48 pixels for 800 units: 100 puts it at y 16, 500 at 16 + 400*48/800 =
    // 40, 900 at 64.
    gauge_->setGeometry(128, 16 + (value - 100) * 48 / 800, 6, 8);
    if (logic_) logic_->speed_scrolled(value);
  });
  // Places the gauge by hand for the starting value 900, since the lambda above did not run for
  // it.
  gauge_->setGeometry(128, 16 + 48, 6, 8);
  connect(speed_help_, &QToolButton::clicked, this, [this] {
    if (logic_) logic_->speed_help_clicked();
  });

  auto* title = button("B_WIN_TITLE", "Window Title", "Set option WINDOW TITLE of selected buttons",
                       {x, 154, 160, 24});
  auto* title_help = button("B_VISIBLE_ONLY_IF", "?", "Visible only if this window is present",
                            {x + 164, 154, 32, 24});
  auto* import = button("B_IMPORT", "Import ...", "Import buttons configuration", {x, 182, 96, 24});
  auto* export_ =
      button("B_EXPORT", "Export ...", "Export buttons configuration", {x + 100, 182, 96, 24});
  auto* colour = button("B_COLOR", "Color", "Color", {x, 210, 96, 24});
  auto* font = button("B_FONT", "Font", "Font", {x + 100, 210, 96, 24});
  auto* save = button("B_SAVE_CFG", "Save cfg", "Save current configuration", {x, 238, 96, 24});
  auto* run = button("B_RUN", "Run", "Switch to RUN mode", {x + 100, 238, 96, 24});
  auto* view_all = button("B_VIEW_ALL(0)", "View all", "View all buttons", {8, 298, 96, 24});
  auto* hide_all = button("B_VIEW_ALL(1)", "Hide all", "Hide all buttons", {112, 298, 96, 24});
  movable_ = new QCheckBox("User movable", this);
  name_control(movable_, "SW_BUTTONS_MOVE", "User movable",
               "Possibility for the user to move the buttons with the right mouse button.");
  movable_->setGeometry(x, 270, 196, 20);
  // Starts from the stored setting; the action registered next re-ticks the box whenever the
  // setting changes elsewhere.
  movable_->setChecked(settings_.get(&ProgramSection::buttons_movable));
  movable_binding_ = settings_.add_action(&ProgramSection::buttons_movable, [this] {
    movable_->setChecked(settings_.get(&ProgramSection::buttons_movable));
  });
  // toggled, not clicked: the accessibility service's toggle action changes the setting too.
  connect(movable_, &QCheckBox::toggled, this, [this](bool on) {
    // The comparison stops a loop: a change from the setting ticks the box, toggled fires with the
    // value already stored, and nothing is written back.
    if (on != settings_.get(&ProgramSection::buttons_movable))
      settings_.set(&ProgramSection::buttons_movable, on);
  });

  // Connects a button to a no-argument ButtonPanel member; the member pointer is captured by value
  // and called only once logic_ is set.
  auto act = [this](QAbstractButton* control, void (ButtonPanel::*operation)()) {
    connect(control, &QAbstractButton::clicked, this, [this, operation] {
      if (logic_) (logic_->*operation)();
    });
  };
  act(add, &ButtonPanel::add_clicked);
  act(remove, &ButtonPanel::delete_clicked);
  act(title, &ButtonPanel::window_title_clicked);
  act(title_help, &ButtonPanel::title_help_clicked);
  act(import, &ButtonPanel::import_clicked);
  act(export_, &ButtonPanel::export_clicked);
  act(colour, &ButtonPanel::colour_clicked);
  act(font, &ButtonPanel::font_clicked);
  act(save, &ButtonPanel::save_cfg_clicked);
  act(run, &ButtonPanel::run_clicked);
  connect(view_all, &QToolButton::clicked, this, [this] {
    if (logic_) logic_->view_all_clicked(true);
  });
  connect(hide_all, &QToolButton::clicked, this, [this] {
    if (logic_) logic_->view_all_clicked(false);
  });
  // clicked fires on user clicks only, with the new checked state, so programmatic changes to
  // these boxes are not reported.
  connect(view_config, &QCheckBox::clicked, this, [this](bool on) {
    if (logic_) logic_->view_config_clicked(on);
  });
  connect(view_numbers, &QCheckBox::clicked, this, [this](bool on) {
    if (logic_) logic_->view_numbers_clicked(on);
  });
}

void ButtonsPanelWidget::attach(ButtonPanel& logic) { logic_ = &logic; }

QToolButton* ButtonsPanelWidget::button(const char* name, const QString& caption,
                                        const QString& tool_tip, QRect at) {
  auto* b = new QToolButton(this);
  // A "?" caption tells a screen reader nothing, so such buttons get their tool tip as accessible
  // name.
  name_control(b, name, caption == "?" ? tool_tip : caption, tool_tip);
  b->setText(caption);
  b->setGeometry(at);
  return b;
}

void ButtonsPanelWidget::show_panel() { show(); }

void ButtonsPanelWidget::make_topmost() {
  show();
  raise();
}

void ButtonsPanelWidget::item_added(const std::string& text, bool ticked) {
  filling_ = true;
  // Always appended at the end, matching the logic's next index.
  auto* item = new QListWidgetItem(to_unicode(text), list_);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

void ButtonsPanelWidget::item_changed(int index, const std::string& text, bool ticked) {
  QListWidgetItem* item = list_->item(index);
  // An index with no row is ignored.
  if (!item) return;
  filling_ = true;
  item->setText(to_unicode(text));
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  filling_ = false;
}

// takeItem gives null for a row that does not exist, and deleting null does nothing.
void ButtonsPanelWidget::item_removed(int index) { delete list_->takeItem(index); }

void ButtonsPanelWidget::speed_changed(int speed) {
  speed_help_->setToolTip("Moving Speed = " + QString::number(speed));
}

std::optional<int32_t> ButtonsPanelWidget::choose_colour() {
  // The dialog opens on the last colour chosen here; a cancel leaves that colour as it was.
  const std::optional<int32_t> chosen = ask_button_colour(nullptr, last_colour_);
  if (chosen) last_colour_ = *chosen;
  return chosen;
}

std::optional<ButtonFont> ButtonsPanelWidget::choose_font(const ButtonFont& preset) {
  return ask_button_font(nullptr, preset);
}

std::optional<std::string> ButtonsPanelWidget::choose_export_file(const std::string& directory) {
  // Proposes CONFIG.BUT in the given directory; the dialog returns an empty string on cancel,
  // which becomes nullopt.
  const QString file = QFileDialog::getSaveFileName(
      nullptr, kDialogTitle, to_unicode(directory) + "/CONFIG.BUT", "Buttons (*.BUT *.but)");
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

std::optional<std::string> ButtonsPanelWidget::choose_import_file(const std::string& directory) {
  const QString file = QFileDialog::getOpenFileName(nullptr, kDialogTitle, to_unicode(directory),
                                                    "Buttons (*.BUT *.but)");
  if (file.isEmpty()) return std::nullopt;
  return file.toStdString();
}

std::optional<std::string> ButtonsPanelWidget::ask_text(const std::string& prompt) {
  bool ok = false;
  const QString text = QInputDialog::getText(nullptr, "Window Title", to_unicode(prompt),
                                             QLineEdit::Normal, "", &ok);
  // Only a cancel gives nullopt; OK with an empty field gives an empty string.
  if (!ok) return std::nullopt;
  return from_unicode(text);
}

bool ButtonsPanelWidget::ask_yes_no(const std::string& question, const std::string& title) {
  return QMessageBox::question(nullptr, to_unicode(title), to_unicode(question),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool ButtonsPanelWidget::eventFilter(QObject* watched, QEvent* event) {
  // Enter on the viewport, not the list itself, so the panel rises as soon as the pointer reaches
  // the items; the event still goes on to the base class.
  if (watched == list_->viewport() && event->type() == QEvent::Enter) raise();
  return QWidget::eventFilter(watched, event);
}

void ButtonsPanelWidget::show_error(const std::string& text) {
  // The buttons in use are unmanaged windows above every managed one, so a managed message box
  // would open behind them; this one is unmanaged too, opened after them, and takes the focus
  // itself. The buttons asked for so far are shown before it.
  window_groups_.settle();
  // Parented to the panel but given its own flags below, which replace the default dialog flags.
  QMessageBox box(QMessageBox::Critical, "Tavrin", to_unicode(text), QMessageBox::Ok, this);
  box.setObjectName("MSG_BUTTONS_ERROR");
  box.setWindowFlags(Qt::Dialog | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint);
  box.adjustSize();
  // With no primary screen the box keeps the place Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    box.move(screen->availableGeometry().center() - box.rect().center());
  }
  // Installed before exec so the filter is in place for the box's first paint; it lives on the
  // stack until exec returns.
  FocusOnFirstPaint focus(box);
  box.exec();
}

void ButtonsPanelWidget::closeEvent(QCloseEvent* event) {
  // The panel is kept with its list and state, and show_panel or make_topmost shows it again.
  event->ignore();
  hide();
}

}  // namespace tavrin
