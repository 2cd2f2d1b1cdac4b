#pragma once

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>
#include <optional>

#include "buttons/button_window.h"
#include "buttons/button_window_view.h"
#include "platform/qt/window_groups.h"

namespace tavrin {

// An on-screen button F_BUTTON: a window of its own that stays on top. In use
// mode it is a frameless tool window that never takes the keyboard focus, so
// the application the user works in keeps it; in edit mode it carries the
// number, the edit switch and, below the face, the edit panel (built the
// first time it is needed: hundreds of buttons cost only their faces).
// No mode has a window-manager frame: the user moves a button in edit mode by
// dragging it, and a window manager framing or releasing a window never
// moves a record.
class ButtonWindowWidget : public QWidget, public ButtonWindowView {
 public:
  // In use on X11 the window is one of `groups`, by its window titles.
  ButtonWindowWidget(ButtonWindow& logic, WindowGroups& groups);
  ~ButtonWindowWidget() override;

  void show_record(const ButtonRecord& record) override;
  void set_face_text(const std::string& text) override;
  void set_face_colour(int32_t colour) override;
  void set_face_font(const ButtonFont& font) override;
  void set_face_size(int width, int height) override;
  void set_face_enabled(bool enabled) override;
  void set_number(int number) override;
  void lay_out(ButtonLayout layout, bool number_shown) override;
  void move_to(int left, int top) override;
  void set_visible(bool visible) override;
  void set_title_rule(const std::string& titles) override;
  bool on_screen() const override;
  void raise_topmost() override;
  bool load_picture(const std::string& path) override;
  bool paste_picture() override;
  bool save_picture(const std::string& path) override;
  void clear_picture() override;
  bool has_picture() const override { return !picture_.isNull(); }
  std::optional<int32_t> choose_colour(int32_t current) override;
  std::optional<ButtonFont> choose_font(const ButtonFont& current) override;
  std::optional<std::string> choose_picture_file() override;
  void show_message(const std::string& text, const std::string& title) override;

  QPushButton* face() { return face_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build_edit_controls();
  void build_edit_panel();
  void place();
  void show_picture();
  void show_now();
  void renew_native_window();
  bool grouped() const;
  // The edit-mode drag, by the face or the window's background: true while the mouse event
  // belongs to it.
  bool drag(QEvent::Type type, const QMouseEvent& event);

  ButtonWindow& logic_;
  WindowGroups& groups_;
  QPushButton* face_;
  QFrame* number_frame_ = nullptr;
  QLabel* number_ = nullptr;
  QCheckBox* edit_switch_ = nullptr;
  int number_value_ = 0;
  QWidget* edit_panel_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLineEdit* string_to_send_ = nullptr;
  QLineEdit* titles_ = nullptr;
  QCheckBox* snap_ = nullptr;
  QLineEdit* size_x_ = nullptr;
  QLineEdit* size_y_ = nullptr;
  QScrollBar* size_x_bar_ = nullptr;
  QScrollBar* size_y_bar_ = nullptr;
  QLineEdit* pos_x_ = nullptr;
  QLineEdit* pos_y_ = nullptr;
  QPushButton* colour_button_ = nullptr;
  int32_t colour_value_ = 0;
  ButtonRecord shown_record_;
  QPixmap picture_;
  ButtonLayout layout_ = ButtonLayout::Use;
  // As last applied: Qt adds hints of its own to windowFlags().
  Qt::WindowFlags flags_ = Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus;
  bool number_shown_ = true;
  QString title_rule_;  // the group of the window in use
  bool visible_ = false;
  bool filling_ = false;             // fields filled from the record, not edited
  QElapsedTimer shown_at_;           // the last show: the window system is given time to map it
  bool left_down_ = false;           // the left button went down on the face
  std::optional<QPoint> drag_from_;  // the pointer where an edit-mode press started
  QPoint drag_origin_;               // the window there
  bool dragging_ = false;
  QSize face_size_{100, 67};
};

}  // namespace tavrin
