/*
 * Builds the Qt widget of one button window. It starts as a face button; the number label and edit
 * switch are added on the first edit layout and the edit panel on the first panel layout, and none
 * of them is destroyed later. User actions go to the ButtonWindow logic, which answers through
 * show_record and the set_ calls; filling_ and textEdited keep those fills from coming back as
 * edits. The window uses frameless tool-tip flags in use and tool flags in edit, and it gets a new
 * native window whenever the flags change. In use it hands showing, raising and moving to
 * WindowGroups when that is available. Positions reach the logic in twips: pixels() converts twips
 * to pixels, and pixels are multiplied by 15 on the way back.
 */
#include "ui/button_window_widget.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <tuple>

#include "platform/qt/code_page.h"
#include "ui/button_dialogs.h"
#include "ui/control_names.h"
#include "ui/twips.h"

namespace tavrin {

namespace {

// Use mode: on top, no frame, never the keyboard focus.
constexpr Qt::WindowFlags kUseFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
// Edit mode takes the focus for its fields and the move keys. It has no frame either, so
// opening and closing the edit panel never has the window manager frame the window again.
constexpr Qt::WindowFlags kEditFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
// A window just shown is taken as shown while the window system maps it.
constexpr qint64 kMappingMs = 1000;
// The edit layouts are never smaller than this, whatever the face size.
const QSize kSmallestEditWindow(40, 20);  // the number and the edit switch stay reachable

// Creates a line edit owned by parent, with its control name and accessible name set by
// name_control.
QLineEdit* field(QWidget* parent, const char* name, const QString& accessible) {
  auto* edit = new QLineEdit(parent);
  name_control(edit, name, accessible);
  return edit;
}

QPushButton* push(QWidget* parent, const char* name, const QString& caption,
                  const QString& tool_tip = QString()) {
  auto* button = new QPushButton(caption, parent);
  // The accessible name drops the & mnemonic marker, so "&Duplicate" reads as "Duplicate".
  name_control(button, name, QString(caption).remove('&'), tool_tip);
  return button;
}

}  // namespace

ButtonWindowWidget::ButtonWindowWidget(ButtonWindow& logic, WindowGroups& groups)
    : QWidget(nullptr, kUseFlags), logic_(logic), groups_(groups) {
  setObjectName("F_BUTTON");
  // Showing the window does not activate it, which matches the no-focus flags of use mode.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowTitle("NEW BUTTON");
  face_ = new QPushButton(this);
  name_control(face_, "B_ACTION", "Button");
  // Clicking the face never moves keyboard focus onto it.
  face_->setFocusPolicy(Qt::NoFocus);
  // The face's mouse events go through eventFilter for dragging, press and release, and the right
  // button.
  face_->installEventFilter(this);
  // Press and release come from the mouse events themselves: the button's own released()
  // also fires when the face is disabled while it is held (as it is while a text is sent).
  connect(face_, &QPushButton::clicked, this, [this] { logic_.face_clicked(); });
}

// Leaves WindowGroups while the widget is still whole.
ButtonWindowWidget::~ButtonWindowWidget() { groups_.leave(*this); }

// The number and the edit switch exist from the first edit layout on.
void ButtonWindowWidget::build_edit_controls() {
  number_frame_ = new QFrame(this);
  number_frame_->setObjectName("FR_B_NO");
  number_frame_->setFrameShape(QFrame::Box);
  number_frame_->setAutoFillBackground(true);
  number_ = new QLabel(number_frame_);
  name_control(number_, "AFF_B_NO", "Button number");
  number_->setAlignment(Qt::AlignCenter);
  // Shows a number that set_number stored before these controls existed.
  number_->setText(QString::number(number_value_));
  // A press on the number goes through eventFilter to number_clicked.
  number_->installEventFilter(this);
  edit_switch_ = new QCheckBox(this);
  name_control(edit_switch_, "SW_EDIT", "Edit Button", "Edit Button");
  // clicked is emitted only for user clicks, not for the setChecked calls in lay_out, so the
  // layout does not call the logic back.
  connect(edit_switch_, &QCheckBox::clicked, this, [this] { logic_.edit_switch_clicked(); });
}

void ButtonWindowWidget::build_edit_panel() {
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  edit_panel_ = panel;
  edit_panel_->setObjectName("PIC_BOTTOM");
  auto* grid = new QGridLayout(edit_panel_);
  grid->setContentsMargins(4, 4, 4, 4);

  auto* text_box = new QGroupBox("Button Text", edit_panel_);
  text_box->setObjectName("FR_B_TXT");
  text_ = field(text_box, "INP_B_TXT", "Button Text");
  (new QVBoxLayout(text_box))->addWidget(text_);
  // textEdited fires only for user edits, not for the setText calls in show_record, so filling the
  // fields never reaches the logic.
  connect(text_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // A typed comma is discarded: the list item separates with commas.
    if (text.contains(',')) {
      // The cursor moves back one place for the removed comma: typing "," at 3 leaves the cursor
      // at 4, which becomes 3.
      const int cursor = text_->cursorPosition();
      text_->setText(QString(text).remove(','));
      text_->setCursorPosition(std::max(0, cursor - 1));
    }
    // Sends the cleaned text read back from the field, because the signal's argument still holds
    // the comma.
    logic_.text_edited(from_unicode(text_->text()));
  });

  auto* send_box = new QGroupBox("String to send if this button is push    ", edit_panel_);
  send_box->setObjectName("FR_STR2SEND");
  string_to_send_ = field(send_box, "INP_STR2SEND", "String to send");
  (new QVBoxLayout(send_box))->addWidget(string_to_send_);
  connect(string_to_send_, &QLineEdit::textEdited, this,
          [this](const QString& text) { logic_.string_to_send_edited(from_unicode(text)); });

  auto* title_box = new QGroupBox("Visible only if this window is present", edit_panel_);
  title_box->setObjectName("FR_WIN_PRE");
  auto* title_row = new QHBoxLayout(title_box);
  titles_ = field(title_box, "INP_WIN_PRE", "Window titles");
  snap_ = new QCheckBox("Snap to Window", title_box);
  name_control(snap_, "SW_GAP", "Snap to Window");
  auto* title_help = new QToolButton(title_box);
  name_control(title_help, "B_HLP_WIN_PRE", "Help", "Help");
  title_help->setText("?");
  title_row->addWidget(titles_, 1);
  title_row->addWidget(snap_);
  title_row->addWidget(title_help);
  connect(titles_, &QLineEdit::textEdited, this,
          [this](const QString& text) { logic_.titles_edited(from_unicode(text)); });
  connect(snap_, &QCheckBox::clicked, this, [this](bool on) { logic_.snap_clicked(on); });
  connect(title_help, &QToolButton::clicked, this, [this] { logic_.title_help_clicked(); });

  auto* size_box = new QGroupBox("Button Size", edit_panel_);
  size_box->setObjectName("FR_B_SIZE");
  auto* size_grid = new QGridLayout(size_box);
  size_x_bar_ = new QScrollBar(Qt::Horizontal, size_box);
  name_control(size_x_bar_, "SCRL_B_SIZE_X", "Button width");
  size_x_bar_->setRange(0, ButtonRecord::kMaxSizeX);
  size_y_bar_ = new QScrollBar(Qt::Horizontal, size_box);
  name_control(size_y_bar_, "SCRL_B_SIZE_Y", "Button height");
  size_y_bar_->setRange(0, ButtonRecord::kMaxSizeY);
  size_x_ = field(size_box, "INP_B_SIZE_X", "Button width");
  size_y_ = field(size_box, "INP_B_SIZE_Y", "Button height");
  size_grid->addWidget(size_x_bar_, 0, 0);
  size_grid->addWidget(size_x_, 0, 1);
  size_grid->addWidget(size_y_bar_, 1, 0);
  size_grid->addWidget(size_y_, 1, 1);
  // Each axis has a scroll bar and a field, and both feed size_edited; the bar also writes its
  // value into the field.
  for (auto [bar, edit, axis] : {std::tuple{size_x_bar_, size_x_, ButtonWindow::Axis::X},
                                 std::tuple{size_y_bar_, size_y_, ButtonWindow::Axis::Y}}) {
    connect(bar, &QScrollBar::valueChanged, this, [this, edit, axis](int value) {
      // Skipped while show_record sets the bar, because valueChanged also fires on setValue.
      if (filling_) return;
      edit->setText(QString::number(value));
      // The bar values are twips: show_record sets them from twips_of the record's size.
      logic_.size_edited(axis, std::to_string(value));
    });
    connect(edit, &QLineEdit::textEdited, this,
            [this, axis](const QString& text) { logic_.size_edited(axis, from_unicode(text)); });
  }

  auto* position_box = new QGroupBox("Button Position", edit_panel_);
  position_box->setObjectName("FR_B_POS");
  auto* position_grid = new QGridLayout(position_box);
  pos_x_ = field(position_box, "INP_B_POS_X", "Position X");
  pos_y_ = field(position_box, "INP_B_POS_Y", "Position Y");
  // The move buttons form a keypad cross whose captions are the digits keyPressEvent also takes: 8
  // above, 4 and 6 at the sides, 2 below.
  const struct {
    const char* name;
    const char* caption;
    ButtonWindow::Move move;
    int row, column;
  } moves[] = {{"B_POS_X_M", "4", ButtonWindow::Move::Left, 1, 0},
               {"B_POS_X_P", "6", ButtonWindow::Move::Right, 1, 2},
               {"B_POS_Y_P", "8", ButtonWindow::Move::Up, 0, 1},
               {"B_POS_Y_M", "2", ButtonWindow::Move::Down, 2, 1}};
  for (const auto& m : moves) {
    auto* button = push(position_box, m.name, m.caption, "Change Position");
    button->setFixedWidth(26);
    position_grid->addWidget(button, m.row, m.column);
    connect(button, &QPushButton::clicked, this,
            [this, move = m.move] { logic_.move_clicked(move); });
  }
  // The X field sits beside the top row and the Y field beside the bottom row.
  position_grid->addWidget(pos_x_, 0, 3);
  position_grid->addWidget(pos_y_, 2, 3);
  for (auto [edit, axis] :
       {std::pair{pos_x_, ButtonWindow::Axis::X}, std::pair{pos_y_, ButtonWindow::Axis::Y}}) {
    connect(edit, &QLineEdit::textEdited, this, [this, axis](const QString& text) {
      logic_.position_edited(axis, from_unicode(text));
    });
  }

  auto* picture_box = new QGroupBox("Picture", edit_panel_);
  picture_box->setObjectName("FR_PICTURE");
  auto* picture_row = new QHBoxLayout(picture_box);
  auto* load = push(picture_box, "B_PIC_LOAD", "Load");
  auto* clear = push(picture_box, "B_PIC_CLEAR", "Clear");
  auto* paste = push(picture_box, "B_PIC_PASTE", "Paste");
  for (auto* b : {load, clear, paste}) picture_row->addWidget(b);
  connect(load, &QPushButton::clicked, this, [this] { logic_.picture_load_clicked(); });
  connect(clear, &QPushButton::clicked, this, [this] { logic_.picture_clear_clicked(); });
  connect(paste, &QPushButton::clicked, this, [this] { logic_.picture_paste_clicked(); });

  // The tooltip shows the packed colour integer; set_face_colour keeps it current.
  auto* colour = push(edit_panel_, "B_COLOR", "Color ...",
                      "Actual Color Value: " + QString::number(colour_value_));
  colour_button_ = colour;
  auto* font = push(edit_panel_, "B_FONT", "Font ...");
  auto* all = push(edit_panel_, "B_ALL_BUTTONS", "Control Buttons");
  auto* duplicate = push(edit_panel_, "B_DUPLICATE", "&Duplicate");
  auto* remove = push(edit_panel_, "B_DELETE", "Delete");
  auto* run = push(edit_panel_, "Command1", "Run");
  connect(colour, &QPushButton::clicked, this, [this] { logic_.colour_clicked(); });
  connect(font, &QPushButton::clicked, this, [this] { logic_.font_clicked(); });
  connect(all, &QPushButton::clicked, this, [this] { logic_.control_buttons_clicked(); });
  connect(duplicate, &QPushButton::clicked, this, [this] { logic_.duplicate_clicked(); });
  connect(remove, &QPushButton::clicked, this, [this] { logic_.delete_clicked(); });
  connect(run, &QPushButton::clicked, this, [this] { logic_.run_clicked(); });

  grid->addWidget(text_box, 0, 0, 1, 3);
  grid->addWidget(send_box, 1, 0, 1, 3);
  grid->addWidget(title_box, 2, 0, 1, 3);
  grid->addWidget(size_box, 3, 0, 1, 2);
  grid->addWidget(position_box, 3, 2);
  grid->addWidget(picture_box, 4, 0, 1, 3);
  grid->addWidget(colour, 5, 0);
  grid->addWidget(font, 5, 1);
  grid->addWidget(all, 5, 2);
  grid->addWidget(duplicate, 6, 0);
  grid->addWidget(remove, 6, 1);
  grid->addWidget(run, 6, 2);
  // The panel is fixed at its size hint, at least 380 pixels wide; place() uses this size to size
  // the window.
  edit_panel_->setFixedSize(edit_panel_->sizeHint().expandedTo(QSize(380, 0)));
  // Fills the new fields with the record shown earlier, because show_record stops before filling
  // while there is no panel.
  show_record(shown_record_);
}

void ButtonWindowWidget::show_record(const ButtonRecord& record) {
  // The record is kept even without a panel, for build_edit_panel and for the twips kept in drag.
  shown_record_ = record;
  if (!edit_panel_) return;
  filling_ = true;
  auto fill = [](QLineEdit* edit, const std::string& text) {
    const QString value = to_unicode(text);
    // An unchanged field is not set again, so the cursor of a field the user is typing in stays
    // where it is.
    if (edit->text() != value) edit->setText(value);
  };
  fill(text_, record.text);
  fill(string_to_send_, record.string_to_send);
  fill(titles_, record.window_titles);
  fill(size_x_, record.size_x);
  fill(size_y_, record.size_y);
  fill(pos_x_, record.pos_x);
  fill(pos_y_, record.pos_y);
  snap_->setChecked(record.snap);
  // The bars clamp the twips to their ranges, so a size beyond kMaxSizeX puts the bar at its end
  // while the field keeps the value.
  size_x_bar_->setValue(std::clamp(twips_of(record.size_x), 0, ButtonRecord::kMaxSizeX));
  size_y_bar_->setValue(std::clamp(twips_of(record.size_y), 0, ButtonRecord::kMaxSizeY));
  filling_ = false;
}

void ButtonWindowWidget::set_face_text(const std::string& text) {
  face_->setText(to_unicode(text));
}

void ButtonWindowWidget::set_face_colour(int32_t colour) {
  const QColor c = button_colour(colour);
  // A valid colour styles only this face, through its object name; a negative system colour clears
  // the sheet so that the palette draws the face.
  face_->setStyleSheet(c.isValid()
                           ? QString("QPushButton#B_ACTION { background-color: %1; }").arg(c.name())
                           : QString());
  face_->setToolTip(QString());
  colour_value_ = colour;
  // The colour button exists only once the edit panel has been built.
  if (colour_button_) colour_button_->setToolTip("Actual Color Value: " + QString::number(colour));
}

void ButtonWindowWidget::set_face_font(const ButtonFont& font) {
  QFont f(to_unicode(font.name));
  f.setPointSizeF(font.size);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setStrikeOut(font.strikethrough);
  f.setUnderline(font.underline);
  face_->setFont(f);
}

void ButtonWindowWidget::set_face_size(int width, int height) {
  // Sizes come in twips and are turned into pixels, at least one each, so the face and window
  // never get a zero size.
  face_size_ = QSize(std::max(1, pixels(width)), std::max(1, pixels(height)));
  // The picture fills the whole face.
  face_->setIconSize(face_size_);
  place();
}

void ButtonWindowWidget::set_face_enabled(bool enabled) { face_->setEnabled(enabled); }

void ButtonWindowWidget::set_number(int number) {
  number_value_ = number;
  if (number_) number_->setText(QString::number(number));
}

void ButtonWindowWidget::lay_out(ButtonLayout layout, bool number_shown) {
  if (number_frame_ && layout == layout_ && layout != ButtonLayout::Use) {
    // Only the number changes its visibility: a "VIEW_NO" to every window.
    number_shown_ = number_shown;
    // Nothing is rebuilt or placed again, so the window keeps its native window and position.
    number_frame_->setVisible(number_shown);
    return;
  }
  layout_ = layout;
  number_shown_ = number_shown;
  const Qt::WindowFlags flags = layout == ButtonLayout::Use ? kUseFlags : kEditFlags;
  // The flags differ only between use and the edit layouts; moving between the two edit layouts
  // keeps the native window.
  const bool renewed = flags_ != flags;
  if (renewed) {
    flags_ = flags;
    // The position is saved first, because a change of flags hides the widget and it may reappear
    // elsewhere.
    const QPoint at = geometry().topLeft();
    // A new native window of the new kind: the window manager may still be letting go of the
    // old one, and a window it is releasing must not be mapped again as an unmanaged one.
    renew_native_window();
    // After renew_native_window, the new flags apply to a native window created later.
    setWindowFlags(flags);
    move(at);
  }
  setWindowTitle(layout == ButtonLayout::Use ? "RUN" : "EDIT THIS BUTTON");
  // The edit controls are built on the first edit layout and the panel on the first panel layout;
  // later layouts only hide or show them.
  if (layout != ButtonLayout::Use && !number_frame_) build_edit_controls();
  if (layout == ButtonLayout::EditPanel && !edit_panel_) build_edit_panel();
  if (edit_panel_) edit_panel_->setVisible(layout == ButtonLayout::EditPanel);
  // An edit panel that opens comes above the other buttons it would lie under.
  if (layout == ButtonLayout::EditPanel && isVisible()) raise();
  if (number_frame_) {
    number_frame_->setVisible(layout != ButtonLayout::Use && number_shown);
    edit_switch_->setVisible(layout != ButtonLayout::Use);
    // setChecked emits no clicked, so the logic is not called again.
    edit_switch_->setChecked(layout == ButtonLayout::EditPanel);
  }
  // A renewed window was hidden by setWindowFlags, so once it has its size, set_visible shows it
  // again if it is wanted.
  place();
  // Shown again once it has its size: a window in use then joins its group as it stays.
  if (renewed && visible_) set_visible(true);
}

void ButtonWindowWidget::place() {
  // The face always fills the top left of the window at its own size.
  face_->setGeometry(QRect(QPoint(0, 0), face_size_));
  QSize window = face_size_;
  if (layout_ != ButtonLayout::Use) window = window.expandedTo(kSmallestEditWindow);
  if (layout_ == ButtonLayout::EditPanel && edit_panel_) {
    edit_panel_->move(0, face_size_.height() + 4);
    // The panel layout pads the window by pixels(300) across and pixels(400) down beyond the face
    // and panel; e.g. a face 100 pixels wide and a panel 380 wide give 380 plus pixels(300).
    window = QSize(std::max(face_size_.width(), edit_panel_->width()) + pixels(300),
                   edit_panel_->height() + face_size_.height() + pixels(400));
  }
  if (number_frame_) {
    number_frame_->setGeometry(0, 0, 30, 16);
    number_->setGeometry(1, 1, 28, 14);
    // The edit switch sits 18 pixels in from the window's right edge.
    edit_switch_->setGeometry(window.width() - 18, 1, 16, 16);
  }
  setFixedSize(window);
  // The groups learn the new size.
  groups_.resized(*this);
  // Passes the current pixel position as twips, at 15 per pixel, so that move_to clamps it onto
  // the screen again.
  if (layout_ == ButtonLayout::EditPanel) move_to(x() * 15, y() * 15);  // kept on the screen
}

void ButtonWindowWidget::move_to(int left, int top) {
  // Kept on the screens: a position from a file or from the window it snaps
  // to may lie far outside them.
  QScreen* screen = QGuiApplication::primaryScreen();
  // Positions arrive in twips and are converted to pixels here.
  QPoint at(pixels(left), pixels(top));
  if (screen) {
    // The virtual geometry covers all screens of the primary screen's virtual desktop as one
    // rectangle.
    const QRect area = screen->virtualGeometry();
    // With the frame, when there is one. A window in use has none, but Qt takes the container
    // of its group (WindowGroups) for one.
    const QSize outer = layout_ == ButtonLayout::Use ? size() : frameGeometry().size();
    // QRect::right() is the last pixel, hence the +1; the max keeps a wider window at the left
    // edge. E.g. area 0 to 1919 and width 300 allow x from 0 to 1620.
    at.setX(
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
  }
  // A grouped window is moved by its group, which then returns true; otherwise an unchanged
  // position skips the move.
  if (groups_.move(*this, at) || at == geometry().topLeft()) return;
  move(at);
}

bool ButtonWindowWidget::grouped() const {
  // Only windows in use are grouped, and only where WindowGroups is available.
  return layout_ == ButtonLayout::Use && WindowGroups::available();
}

void ButtonWindowWidget::set_visible(bool visible) {
  // The wanted visibility is kept so that lay_out can show the window again after renewing it, and
  // raise_topmost can skip hidden windows.
  visible_ = visible;
  // Buttons in a group are shown and hidden through the group under their title rule.
  if (grouped()) {
    // Buttons of one rule are shown and hidden together.
    groups_.set_shown(*this, title_rule_, visible);
    return;
  }
  if (!visible) {
    hide();
    return;
  }
  // Shown for Qt but not by the window system: the native window was lost; a new one is shown.
  if (isVisible() && !on_screen()) renew_native_window();
  // Qt then shows the widget again with a new native window.
  if (!isVisible()) show_now();
}

void ButtonWindowWidget::set_title_rule(const std::string& titles) {
  title_rule_ = to_unicode(titles);
}

bool ButtonWindowWidget::on_screen() const {
  // For a grouped window, the group's state counts, not Qt's.
  if (grouped()) return groups_.shown(*this);
  if (!isVisible()) return false;
  const QWindow* window = windowHandle();
  if (window && window->isExposed()) return true;
  // For kMappingMs after show_now, a window not yet exposed still counts as on the screen, so
  // set_visible does not renew a window the system is still mapping.
  return shown_at_.isValid() && shown_at_.elapsed() < kMappingMs;
}

void ButtonWindowWidget::show_now() {
  show();  // on top: the window stays there by its flags
  // Starts the mapping grace period read by on_screen.
  shown_at_.start();
}

void ButtonWindowWidget::renew_native_window() {
  // Leaves its group first; a widget that never got a native window needs nothing more.
  groups_.leave(*this);
  if (!testAttribute(Qt::WA_WState_Created)) return;
  hide();
  // destroy() drops the native window; the next show creates a new one with the current flags.
  destroy();
}

void ButtonWindowWidget::raise_topmost() {
  // Hidden windows are not raised.
  if (!visible_) return;
  if (grouped()) {
    groups_.raise(*this);
  } else {
    raise();
  }
}

bool ButtonWindowWidget::load_picture(const std::string& path) {
  QPixmap picture;
  // The current picture stays when the file does not load.
  if (!picture.load(QString::fromStdString(path))) return false;
  picture_ = picture;
  show_picture();
  return true;
}

bool ButtonWindowWidget::paste_picture() {
  const QPixmap picture = QGuiApplication::clipboard()->pixmap();
  // The current picture stays when the clipboard holds none.
  if (picture.isNull()) return false;
  picture_ = picture;
  show_picture();
  return true;
}

bool ButtonWindowWidget::save_picture(const std::string& path) {
  // Nothing is written without a picture; with one, it is saved as BMP whatever the path's
  // extension.
  return !picture_.isNull() && picture_.save(QString::fromStdString(path), "BMP");
}

void ButtonWindowWidget::clear_picture() {
  picture_ = QPixmap();
  show_picture();
}

void ButtonWindowWidget::show_picture() {
  // A null picture removes the face's icon.
  face_->setIcon(picture_.isNull() ? QIcon() : QIcon(picture_));
  face_->setIconSize(face_size_);
}

std::optional<int32_t> ButtonWindowWidget::choose_colour(int32_t current) {
  return ask_button_colour(this, current);
}

std::optional<ButtonFont> ButtonWindowWidget::choose_font(const ButtonFont& current) {
  return ask_button_font(this, current);
}

std::optional<std::string> ButtonWindowWidget::choose_picture_file() {
  const QString file =
      QFileDialog::getOpenFileName(this, "Picture", "*.BMP", "Pictures (*.BMP *.bmp)");
  // A cancelled dialog returns an empty name.
  if (file.isEmpty()) return std::nullopt;
  // UTF-8, matching the fromStdString used by load_picture.
  return file.toStdString();
}

void ButtonWindowWidget::show_message(const std::string& text, const std::string& title) {
  QMessageBox::information(this, to_unicode(title), to_unicode(text));
}

bool ButtonWindowWidget::drag(QEvent::Type type, const QMouseEvent& event) {
  // Windows can be dragged only in the edit layouts.
  if (layout_ == ButtonLayout::Use) return false;
  const QPoint pointer = event.globalPosition().toPoint();
  // A left press records where the pointer and window were but is not consumed, so the face still
  // sees its press.
  if (type == QEvent::MouseButtonPress && event.button() == Qt::LeftButton) {
    drag_from_ = pointer;
    drag_origin_ = pos();
    dragging_ = false;
    return false;
  }
  // Without a recorded press there is no drag to continue.
  if (!drag_from_) return false;
  if (type == QEvent::MouseMove) {
    // A move under 4 pixels, measured as a Manhattan length, is not yet a drag, e.g. 2 right and 1
    // down is 3.
    if (!dragging_ && (pointer - *drag_from_).manhattanLength() < 4) return false;
    dragging_ = true;
    // The window follows the pointer, keeping its offset from the press.
    move(drag_origin_ + pointer - *drag_from_);
    return true;
  }
  // Releases of other buttons leave the drag running.
  if (type != QEvent::MouseButtonRelease || event.button() != Qt::LeftButton) return false;
  drag_from_.reset();
  // A press and release without a drag go on along the normal click path.
  if (!dragging_) return false;
  dragging_ = false;
  // An axis the drag left at its pixel keeps its twips.
  const auto twips = [](int pixel, const std::string& recorded) {
    const int kept = twips_of(recorded);
    // E.g. a recorded 1000 twips stays 1000 if pixels(1000) equals the current pixel; otherwise
    // pixel times 15 replaces it.
    return pixel == pixels(kept) ? kept : pixel * 15;
  };
  // The logic receives the new position in twips.
  logic_.window_moved(twips(x(), shown_record_.pos_x), twips(y(), shown_record_.pos_y));
  return true;
}

void ButtonWindowWidget::mousePressEvent(QMouseEvent* event) {
  // Events that drag does not consume get QWidget's default handling.
  if (!drag(event->type(), *event)) QWidget::mousePressEvent(event);
}

void ButtonWindowWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!drag(event->type(), *event)) QWidget::mouseMoveEvent(event);
}

void ButtonWindowWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag(event->type(), *event)) QWidget::mouseReleaseEvent(event);
}

void ButtonWindowWidget::keyPressEvent(QKeyEvent* event) {
  // Keys 4, 6, 8 and 2 act like the move buttons of the same captions; other keys go to QWidget.
  switch (event->key()) {
    case Qt::Key_4:
      return logic_.move_clicked(ButtonWindow::Move::Left);
    case Qt::Key_6:
      return logic_.move_clicked(ButtonWindow::Move::Right);
    case Qt::Key_8:
      return logic_.move_clicked(ButtonWindow::Move::Up);
    case Qt::Key_2:
      return logic_.move_clicked(ButtonWindow::Move::Down);
    default:
      QWidget::keyPressEvent(event);
  }
}

bool ButtonWindowWidget::eventFilter(QObject* watched, QEvent* event) {
  // A press on the number is consumed and goes to the logic.
  if (watched == number_ && number_ && event->type() == QEvent::MouseButtonPress) {
    logic_.number_clicked();
    return true;
  }
  // Events of other watched objects pass on unchanged.
  if (watched != face_) return false;
  const auto type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (drag(type, *mouse)) {
    // Clearing the pressed look and consuming the event keep the button from reporting this as a
    // click.
    face_->setDown(false);  // a drag is no click
    return true;
  }
  if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonPress) {
    // left_down_ pairs a release with a press seen here, so a release alone never calls
    // face_released.
    left_down_ = true;
    logic_.face_pressed();
  }
  if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonRelease && left_down_) {
    left_down_ = false;
    logic_.face_released();
  }
  // A right-button move counts while the right button is held.
  const bool right = mouse->button() == Qt::RightButton ||
                     (type == QEvent::MouseMove && (mouse->buttons() & Qt::RightButton));
  if (!right) return false;
  // Global pixels times 15 give twips, e.g. (100, 40) goes to the logic as (1500, 600).
  const QPoint at = mouse->globalPosition().toPoint() * 15;
  if (type == QEvent::MouseButtonPress) logic_.face_right_pressed(at.x(), at.y());
  if (type == QEvent::MouseMove) logic_.face_right_moved(at.x(), at.y());
  if (type == QEvent::MouseButtonRelease) logic_.face_right_released(at.x(), at.y());
  // Right-button events are consumed, while left ones go on to the button so that its clicked
  // still fires.
  return true;
}

// A close from the window system leaves the button open.
void ButtonWindowWidget::closeEvent(QCloseEvent* event) {
  // Only the program closes a button (Delete, a reload, the end).
  event->ignore();
}

}  // namespace tavrin
