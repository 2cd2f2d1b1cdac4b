#pragma once

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

namespace tavrin {

// A detached, resizable window that mirrors a settings panel with more room.
// It opens on top of the other windows; its pin button toggles that: tag "0"
// and the upright pin (PIC_TOP) while on top, tag "1" and the lying pin
// (PIC_BACK) while it is an ordinary window. Closing it tells its owner.
class DetachedWindow : public QWidget {
 public:
  struct Names {
    const char* window;      // F_DATA_FILTERING
    QString title;           // "Data Filtering Configuration"
    const char* pin_button;  // B_MAX_DATA_FILTERING
    QString pin_tip;
  };

  DetachedWindow(const Names& names, QSize minimum_twips, std::function<void()> opened,
                 std::function<void()> closed);

  // Shown (again) on top of the other windows.
  void open();
  bool on_top() const;
  // The window's content, below the pin button.
  void set_content(QWidget* content);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void toggle_on_top();
  void set_on_top(bool on_top);

  QToolButton* pin_;
  QVBoxLayout* layout_;
  std::function<void()> opened_;
  std::function<void()> closed_;
};

}  // namespace tavrin
